// The hub: player data, limits, offline events, initial load and sync, home page, jar and reward centre.
#include "net/GameApp.h"

#include "net/GameAppFields.h"

#include "engine/Log.h"

using namespace engine;

// Without fields, send writes nothing into the new body before dispatching it, so the action ID
// carries the whole request.
void GameApp::send_HeadLine_Data() {
    send(10100);
}

void GameApp::send_Refresh_Level() {
    send(10102);
}

void GameApp::send_Refresh_CombatValue() {
    send(10103);
}

void GameApp::send_Refresh_GoldCoins() {
    send(10104);
}

void GameApp::send_Refresh_GameCoins() {
    send(10105);
}

void GameApp::send_Refresh_ReputationValue() {
    send(10106);
}

void GameApp::send_Refresh_phy() {
    send(10107);
}

void GameApp::send_Refresh_Exp() {
    send(10108);
}

void GameApp::send_Refresh_Vip() {
    send(10109);
}

void GameApp::send_Add_Phy() {
    send(10110);
}

void GameApp::send_Add_GoldCoins() {
    send(10111);
}

void GameApp::send_DownLine_Data() {
    send(10120);
}

void GameApp::send_DownLine_Data_Mod_CopyFB(int id) {
    send(10121, id);
}

void GameApp::send_DownLine_Data_Mod_Athletics(int id) {
    send(10122, id);
}

void GameApp::send_Data_Variable_Const() {
    send(10130);
}

void GameApp::send_Data_Variable_Const_Mod(char value) {
    // Shares the ID of the full request; the server tells them apart by the byte.
    send(10130, value);
}

// Here the chapter is a single byte, so it is limited to 127, whereas the campaign requests send
// it as four bytes.
void GameApp::send_Data_Variable_Const_Guide(char flag, char chapter) {
    send(10132, flag, chapter);
}

// The char is promoted to int in the log call, which is why %d prints its number and not a
// character.
void GameApp::send_Request_Res_Data(char kind) {
    send(11000, kind);
    log("----------send_Request_Res_Data-----------:%d", kind);
}

// The argument is unnamed and stays out of the body; this request and the two after it differ by
// action ID alone, while send_Request_Res_Data passes its kind on.
void GameApp::send_Request_Res_Skill(char) {
    send(11001);
}

void GameApp::send_Request_Res_Goods(char) {
    send(11002);
}

void GameApp::send_Request_Res_Card(char) {
    send(11003);
}

// 50000 is above 32767, so the ID would not fit a signed 16-bit type.
void GameApp::send_Sync_Updata() {
    send(50000);
}

void GameApp::send_Text() {
    send(8888);
}

void GameApp::send_Data_HomePage() {
    send(10140);
}

void GameApp::send_Data_Jar() {
    send(10141);
}

void GameApp::send_Data_Jar_Kick() {
    send(10142);
}

void GameApp::send_Data_Jar_Refresh() {
    send(10143);
}

void GameApp::send_Data_Announcement() {
    send(10145);
}

void GameApp::send_Data_RewardCentre() {
    send(10146);
}

// Names one entry by rid in four bytes; the one-key request further down sends no rid and has its
// own ID.
void GameApp::send_Data_RewardCentre_Get(int rid) {
    send(10148, rid);
}

void GameApp::send_Data_RewardCentre_OneKeyAuto() {
    send(10149);
}
