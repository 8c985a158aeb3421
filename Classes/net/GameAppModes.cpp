// Plunder, arena, underground palace, world boss, lineup view, question and drop query requests.
#include "net/GameApp.h"

#include "net/ByteArray.h"

void GameApp::send_Rob_Open() {
    dispatch(10720, newBody());
}

void GameApp::send_Rob_Escape() {
    dispatch(10721, newBody());
}

void GameApp::send_Rob_Compound(int id) {
    ByteArray* body = newBody();
    body->write_int(id);
    dispatch(10722, body);
}

void GameApp::send_Rob_Defier(int id) {
    ByteArray* body = newBody();
    body->write_int(id);
    dispatch(10723, body);
}

void GameApp::send_Rob_Refresh(int id) {
    ByteArray* body = newBody();
    body->write_int(id);
    dispatch(10724, body);
}

void GameApp::send_Rob_Fight(char channel, int opponent, int fragment) {
    ByteArray* body = newBody();
    body->write_byte(channel);
    body->write_int(opponent);
    body->write_int(fragment);
    dispatch(10725, body);
}

void GameApp::send_Rob_Clearing(char channel) {
    ByteArray* body = newBody();
    body->write_byte(channel);
    dispatch(10726, body);
}

void GameApp::send_Staircase_Open() {
    dispatch(10730, newBody());
}

void GameApp::send_Staircase_Fight(char channel, int opponent) {
    ByteArray* body = newBody();
    body->write_byte(channel);
    body->write_int(opponent);
    dispatch(10731, body);
}

void GameApp::send_Staircase_Luckiness() {
    dispatch(10732, newBody());
}

void GameApp::send_Staircase_Clearing(char channel) {
    ByteArray* body = newBody();
    body->write_byte(channel);
    dispatch(10733, body);
}

void GameApp::send_Troops_View(int player) {
    ByteArray* body = newBody();
    body->write_int(player);
    dispatch(10820, body);
}

void GameApp::send_UndergroundPalace_Open() {
    dispatch(10740, newBody());
}

void GameApp::send_UndergroundPalace_Renew(int id) {
    ByteArray* body = newBody();
    body->write_int(id);
    dispatch(10741, body);
}

void GameApp::send_UndergroundPalace_Reset() {
    dispatch(10742, newBody());
}

void GameApp::send_UndergroundPalace_Wipe_Out(char mode) {
    ByteArray* body = newBody();
    body->write_byte(mode);
    dispatch(10743, body);
}

void GameApp::send_UndergroundPalace_Fight(char channel, int floor) {
    ByteArray* body = newBody();
    body->write_byte(channel);
    body->write_int(floor);
    dispatch(10744, body);
}

void GameApp::send_UndergroundPalace_Clearing(char channel) {
    ByteArray* body = newBody();
    body->write_byte(channel);
    dispatch(10745, body);
}

void GameApp::send_BCampaign_Open(char type, int key) {
    ByteArray* body = newBody();
    body->write_byte(type);
    body->write_int(key);
    dispatch(10750, body);
}

void GameApp::send_BCampaign_Harm() {
    dispatch(10751, newBody());
}

void GameApp::send_BCampaign_Stimulate(char currency, int key) {
    ByteArray* body = newBody();
    body->write_byte(currency);
    body->write_int(key);
    dispatch(10752, body);
}

void GameApp::send_Bcampaign_Fight_Auto(char on, int key) {
    ByteArray* body = newBody();
    body->write_byte(on);
    body->write_int(key);
    dispatch(10753, body);
}

void GameApp::send_Bcampaign_Fight(char channel, char type, int key) {
    ByteArray* body = newBody();
    body->write_byte(channel);
    body->write_byte(type);
    body->write_int(key);
    dispatch(10754, body);
}

void GameApp::send_Bcampaign_Clearing(char channel, char difficulty, int chapter) {
    ByteArray* body = newBody();
    body->write_byte(channel);
    body->write_byte(difficulty);
    body->write_int(chapter);
    dispatch(10755, body);
}

void GameApp::send_Bcampaign_Ranking(int key) {
    ByteArray* body = newBody();
    body->write_int(key);
    dispatch(10756, body);
}

void GameApp::send_Bcampaign_RankingCur(int key) {
    ByteArray* body = newBody();
    body->write_int(key);
    dispatch(10757, body);
}

void GameApp::send_Question_Ask(const std::string& text) {
    ByteArray* body = newBody();
    body->write_string(text);
    dispatch(10900, body);
}

void GameApp::send_Question_Ask(const char* data, int length) {
    ByteArray* body = newBody();
    // The server reads the block up to the end of the body, so no length goes in front.
    body->write_stream(data, length);
    dispatch(10900, body);
}

void GameApp::send_Query_Drop(char kind, int id) {
    ByteArray* body = newBody();
    body->write_byte(kind);
    body->write_int(id);
    dispatch(10910, body);
}
