// Campaign, mercenary, formation, battle and dungeon copy requests.
#include "net/GameApp.h"

#include "net/ByteArray.h"

#include <cstdint>

void GameApp::send_Data_WorldCopyFB(char difficulty) {
    ByteArray* body = newBody();
    body->write_byte(difficulty);
    dispatch(10200, body);
}

void GameApp::send_Data_WorldCopyFB_Mod(char difficulty, int chapter, int section) {
    ByteArray* body = newBody();
    body->write_byte(difficulty);
    body->write_int(chapter);
    body->write_int(section);
    dispatch(10201, body);
}

void GameApp::send_Data_WorldCopyFB_Get_Reward(char difficulty, int chapter, char chest) {
    ByteArray* body = newBody();
    body->write_byte(difficulty);
    body->write_int(chapter);
    body->write_byte(chest);
    dispatch(10202, body);
}

void GameApp::send_Data_WorldCopyFB_WipeOut(char difficulty, int chapter, int section) {
    ByteArray* body = newBody();
    body->write_byte(difficulty);
    body->write_int(chapter);
    body->write_int(section);
    dispatch(10203, body);
}

void GameApp::send_Data_WorldCopyFB_Buy(char difficulty, int chapter, int section) {
    ByteArray* body = newBody();
    body->write_byte(difficulty);
    body->write_int(chapter);
    body->write_int(section);
    dispatch(10204, body);
}

void GameApp::send_Data_Lansquenet() {
    dispatch(10220, newBody());
}

void GameApp::send_Data_Refresh_Lansquenet() {
    dispatch(10221, newBody());
}

void GameApp::send_Data_Lansquenet_Hire(int id) {
    ByteArray* body = newBody();
    body->write_int(id);
    dispatch(10222, body);
}

void GameApp::send_Data_Pray(int value) {
    ByteArray* body = newBody();
    body->write_byte(static_cast<std::int8_t>(value));
    dispatch(10230, body);
}

void GameApp::send_Data_Battle_Init(char channel, char difficulty, int chapter, int section,
                                    const std::vector<int>& values, const std::vector<int>& cards) {
    ByteArray* body = newBody();
    body->write_byte(channel);
    body->write_byte(difficulty);
    body->write_int(chapter);
    body->write_int(section);
    writePairs(body, values, cards);
    dispatch(10240, body);
}

void GameApp::send_Data_Battle_Goon(char turn) {
    ByteArray* body = newBody();
    body->write_byte(turn);
    dispatch(10241, body);
}

void GameApp::send_Data_Battle_Fight(const std::vector<int>& accounts, const std::vector<int>& cards) {
    ByteArray* body = newBody();
    writePairs(body, accounts, cards);
    dispatch(10242, body);
}

void GameApp::send_Data_Battle_Revive(int card) {
    ByteArray* body = newBody();
    body->write_int(card);
    dispatch(10243, body);
}

void GameApp::send_Data_Battle_Claring(char channel, char difficulty, int chapter, int section) {
    ByteArray* body = newBody();
    body->write_byte(channel);
    body->write_byte(difficulty);
    body->write_int(chapter);
    body->write_int(section);
    dispatch(10260, body);
}

void GameApp::send_Data_CopyFB_Open() {
    dispatch(10251, newBody());
}

void GameApp::send_Data_CopyFB_Fight(int id, char channel, char difficulty) {
    ByteArray* body = newBody();
    // The copy fights are the only ones whose channel is not the first field.
    body->write_int(id);
    body->write_byte(channel);
    body->write_byte(difficulty);
    dispatch(10252, body);
}

void GameApp::send_Data_CopyFB_Claring(int chapter, char channel, char difficulty) {
    ByteArray* body = newBody();
    body->write_int(chapter);
    body->write_byte(channel);
    body->write_byte(difficulty);
    dispatch(10253, body);
}
