#pragma once
// What the tutorial asks of a battle screen it made for a scripted battle: play a fight record written
// locally, as if the server had sent it, after a delay of its own. The battle screen implements it.

#include "net/ActionId.h"

class ByteArray;

class FightRecordPlayer {
public:
    virtual ~FightRecordPlayer() = default;
    virtual void recv_Data_Battle_Fight(ByteArray* body, ActionId actionId, float startDelay) = 0;
};
