// The battle modes: dungeon copies, plunder, arena and lineup view, underground palace and world boss.
#include "net/GameApp.h"

#include "net/GameAppFields.h"

void GameApp::send_Data_CopyFB_Open() {
    send(10251);
}

void GameApp::send_Data_CopyFB_Fight(int id, char channel, char difficulty) {
    // The copy fights are the only ones whose channel is not the first field.
    send(10252, id, channel, difficulty);
}

// Keeps the field order of the copy fight, a four-byte number and then two single bytes, so a
// change to one layout should be checked against the other.
void GameApp::send_Data_CopyFB_Claring(int chapter, char channel, char difficulty) {
    send(10253, chapter, channel, difficulty);
}

void GameApp::send_Rob_Open() {
    send(10720);
}

void GameApp::send_Rob_Escape() {
    send(10721);
}

void GameApp::send_Rob_Compound(int id) {
    send(10722, id);
}

void GameApp::send_Rob_Defier(int id) {
    send(10723, id);
}

void GameApp::send_Rob_Refresh(int id) {
    send(10724, id);
}

// Opponent and fragment are both four-byte integers, so a call that swaps them compiles and sends
// the wrong pair.
void GameApp::send_Rob_Fight(char channel, int opponent, int fragment) {
    send(10725, channel, opponent, fragment);
}

void GameApp::send_Rob_Clearing(char channel) {
    send(10726, channel);
}

void GameApp::send_Staircase_Open() {
    send(10730);
}

void GameApp::send_Staircase_Fight(char channel, int opponent) {
    send(10731, channel, opponent);
}

void GameApp::send_Staircase_Luckiness() {
    send(10732);
}

void GameApp::send_Staircase_Clearing(char channel) {
    send(10733, channel);
}

// Takes its ID from a different range than the arena requests around it; the body is the player
// number alone.
void GameApp::send_Troops_View(int player) {
    send(10820, player);
}

void GameApp::send_UndergroundPalace_Open() {
    send(10740);
}

void GameApp::send_UndergroundPalace_Renew(int id) {
    send(10741, id);
}

void GameApp::send_UndergroundPalace_Reset() {
    send(10742);
}

void GameApp::send_UndergroundPalace_Wipe_Out(char mode) {
    send(10743, mode);
}

// The channel byte precedes the floor, while the clearing request below sends the channel without
// a floor.
void GameApp::send_UndergroundPalace_Fight(char channel, int floor) {
    send(10744, channel, floor);
}

void GameApp::send_UndergroundPalace_Clearing(char channel) {
    send(10745, channel);
}

// Type comes first here, but in send_Bcampaign_Fight the channel goes in front of it.
void GameApp::send_BCampaign_Open(char type, int key) {
    send(10750, type, key);
}

void GameApp::send_BCampaign_Harm() {
    send(10751);
}

void GameApp::send_BCampaign_Stimulate(char currency, int key) {
    send(10752, currency, key);
}

// on is a char because writeField rejects bool at compile time; it takes one byte on the wire.
void GameApp::send_Bcampaign_Fight_Auto(char on, int key) {
    send(10753, on, key);
}

void GameApp::send_Bcampaign_Fight(char channel, char type, int key) {
    send(10754, channel, type, key);
}

// Result and fight differ after the channel: this one sends difficulty and chapter, the fight
// sends type and key. Both bodies are six bytes long, so the size does not reveal a mix-up.
void GameApp::send_Bcampaign_Clearing(char channel, char difficulty, int chapter) {
    send(10755, channel, difficulty, chapter);
}

void GameApp::send_Bcampaign_Ranking(int key) {
    send(10756, key);
}

// The body matches the ranking request above; the action ID alone separates them.
void GameApp::send_Bcampaign_RankingCur(int key) {
    send(10757, key);
}
