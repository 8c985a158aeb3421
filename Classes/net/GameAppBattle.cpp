// Campaign and battle: chapter map, mercenaries, prayer, battle set-up, waves and the campaign result.
#include "net/GameApp.h"

#include "net/GameAppFields.h"

#include <cstdint>

using namespace game_app_fields;

void GameApp::send_Data_WorldCopyFB(char difficulty) {
    send(10200, difficulty);
}

// Both numbers go out as four-byte integers after the one-byte difficulty, nine bytes in all;
// chapter and section share a type, so a swapped pair would compile and be sent unnoticed.
void GameApp::send_Data_WorldCopyFB_Mod(char difficulty, int chapter, int section) {
    send(10201, difficulty, chapter, section);
}

void GameApp::send_Data_WorldCopyFB_Get_Reward(char difficulty, int chapter, char chest) {
    send(10202, difficulty, chapter, chest);
}

void GameApp::send_Data_WorldCopyFB_WipeOut(char difficulty, int chapter, int section) {
    send(10203, difficulty, chapter, section);
}

void GameApp::send_Data_WorldCopyFB_Buy(char difficulty, int chapter, int section) {
    send(10204, difficulty, chapter, section);
}

void GameApp::send_Data_Lansquenet() {
    send(10220);
}

void GameApp::send_Data_Refresh_Lansquenet() {
    send(10221);
}

void GameApp::send_Data_Lansquenet_Hire(int id) {
    send(10222, id);
}

// The cast makes this a one-byte field, so value has to lie in -128 to 127: 300 would go out as
// 44.
void GameApp::send_Data_Pray(int value) {
    send(10230, static_cast<std::int8_t>(value));
}

// The list takes its length from values, up to 127 pairs. With values {5, 6} and cards {9} it goes
// out as 2, 5, 9, 6, 0, and cards beyond the length of values are left out.
void GameApp::send_Data_Battle_Init(char channel, char difficulty, int chapter, int section,
                                    const std::vector<int>& values, const std::vector<int>& cards) {
    send(10240, channel, difficulty, chapter, section, intPairs(values, cards));
}

void GameApp::send_Data_Battle_Goon(char turn) {
    send(10241, turn);
}

// Uses the same pair layout as the battle set-up, but the count byte is the first field here;
// accounts decides the length.
void GameApp::send_Data_Battle_Fight(const std::vector<int>& accounts, const std::vector<int>& cards) {
    send(10242, intPairs(accounts, cards));
}

void GameApp::send_Data_Battle_Revive(int card) {
    send(10243, card);
}

void GameApp::send_Data_Battle_Claring(char channel, char difficulty, int chapter, int section) {
    send(10260, channel, difficulty, chapter, section);
}
