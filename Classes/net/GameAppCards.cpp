// Lineup, card strengthening and evolving, and the tavern.
#include "net/GameApp.h"

#include "net/GameAppFields.h"

#include <cstdint>

namespace {

// Seat lists mark an empty seat with -1, equipment lists an empty slot with 0.
constexpr int kEmptySeat = -1;
// Handed to firstInts as the padding for equipment lists, so a short list fills up with 0 where a
// seat list gets -1.
constexpr int kEmptySlot = 0;

} // namespace

using namespace game_app_fields;

void GameApp::send_Data_Troops() {
    send(10160);
}

// The card sits between two one-byte fields, so the order of arguments is the order on the wire.
void GameApp::send_Data_Troops_Enrollment(char seat, int card, char operation) {
    send(10162, seat, card, operation);
}

void GameApp::send_Data_Troops_Mod_Member(int id) {
    send(10163, id);
}

void GameApp::send_Data_Troops_Set_Suit(int card, char suit) {
    send(10164, card, suit);
}

// The count byte comes from count, not from the list: {7, 8} with count 4 goes out as 4, 7, 8, -1,
// -1. A longer list is cut at count.
void GameApp::send_Data_Troops_Seat_ReSet(const std::vector<int>& list, char count) {
    send(10165, firstInts(list, count, kEmptySeat));
}

// Six bytes of card, seat and suit come before the slot list, which is padded or cut to count like
// the seat list.
void GameApp::send_Data_Troops_Auto_Intensify(int card, char seat, char suit, const std::vector<int>& list,
                                              char count) {
    send(10166, card, seat, suit, firstInts(list, count, kEmptySlot));
}

void GameApp::send_Data_Troops_Auto_Dress(int card, char seat, char suit) {
    send(10167, card, seat, suit);
}

// The second argument is accepted but not sent; the body holds the card alone.
void GameApp::send_Card_Intensify_Open(int card, char) {
    send(10600, card);
}

// An empty list still sends its count byte, 0; beyond 127 materials the rest are dropped.
void GameApp::send_Card_Intensify_Add(int card, const std::vector<int>& materials) {
    send(10601, card, countedInts<std::int8_t>(materials));
}

void GameApp::send_Card_Intensify_ADD_Auto(int card) {
    send(10602, card);
}

// Has the same body as the add request, so the action ID is what tells the two apart.
void GameApp::send_Card_Intensify_Sure(int card, const std::vector<int>& materials) {
    send(10603, card, countedInts<std::int8_t>(materials));
}

void GameApp::send_Card_Evolve_Open(int card, char channel) {
    send(10610, card, channel);
}

void GameApp::send_Card_Evolve_Sure(int card) {
    send(10611, card);
}

void GameApp::send_Tavern_Recruit_Mod() {
    send(10620);
}

void GameApp::send_Tavern_Recruit_Common() {
    send(10621);
}

void GameApp::send_Tavern_Recruit_Epic(char kind) {
    send(10622, kind);
}

void GameApp::send_Tavern_Recruit_Destiny_Refresh() {
    send(10623);
}

void GameApp::send_Tavern_Recruit_Destiny(int id) {
    send(10624, id);
}
