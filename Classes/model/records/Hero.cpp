/*
 * Saves each current value with its maximum as the remembered pair, so a call must come before the
 * new numbers are written.
 */
#include "model/records/Hero.h"

void Hero::rememberPhy() {
    prePhy = phy;
    prePhyMax = phyMax;
}

void Hero::rememberExp() {
    preExp = exp;
    preExpNext = expNext;
}
