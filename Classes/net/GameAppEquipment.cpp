// Equipment, card, tavern, crafting and bag requests.
#include "net/GameApp.h"

#include "net/ByteArray.h"

#include <algorithm>
#include <cstdint>

namespace {

// The dismantle list is counted with 16 bits.
constexpr std::size_t kMaxShortCount = INT16_MAX;

} // namespace

void GameApp::send_Equipment_Intensify_Open(int item, char channel) {
    ByteArray* body = newBody();
    body->write_int(item);
    body->write_byte(channel);
    dispatch(10500, body);
}

void GameApp::send_Equipment_Intensify_Sure(int item) {
    ByteArray* body = newBody();
    body->write_int(item);
    dispatch(10501, body);
}

void GameApp::send_Equipment_Intensify_Auto(int item) {
    ByteArray* body = newBody();
    body->write_int(item);
    dispatch(10502, body);
}

void GameApp::send_Equipment_Refine_Open(int item, char channel) {
    ByteArray* body = newBody();
    body->write_int(item);
    body->write_byte(channel);
    dispatch(10510, body);
}

void GameApp::send_Equipment_Refine_Add(int item, const std::vector<int>& materials) {
    ByteArray* body = newBody();
    body->write_int(item);
    writeIntList(body, materials);
    dispatch(10511, body);
}

void GameApp::send_Equipment_Refine_ADD_Auto(int item) {
    ByteArray* body = newBody();
    body->write_int(item);
    dispatch(10512, body);
}

void GameApp::send_Equipment_Refine_Sure(int item, const std::vector<int>& materials) {
    ByteArray* body = newBody();
    body->write_int(item);
    writeIntList(body, materials);
    dispatch(10513, body);
}

void GameApp::send_Equipment_Enchant_Open(int item, char channel) {
    ByteArray* body = newBody();
    body->write_int(item);
    body->write_byte(channel);
    dispatch(10520, body);
}

void GameApp::send_Equipment_Enchant_Sure(int item, const std::vector<IntroduceStruct>& entries) {
    ByteArray* body = newBody();
    body->write_int(item);
    const int count = byteCount(entries.size());
    body->write_byte(static_cast<std::int8_t>(count));
    for (int i = 0; i < count; ++i) {
        const IntroduceStruct& entry = entries[static_cast<std::size_t>(i)];
        // The reward decoder leaves the count in values[2] and the id in values[1].
        body->write_byte(static_cast<std::int8_t>(entry.values[2]));
        body->write_byte(static_cast<std::int8_t>(entry.values[1]));
    }
    dispatch(10521, body);
}

void GameApp::send_Equipment_Evolve_Open(int item, char channel) {
    ByteArray* body = newBody();
    body->write_int(item);
    body->write_byte(channel);
    dispatch(10530, body);
}

void GameApp::send_Equipment_Evolve_Sure(int item) {
    ByteArray* body = newBody();
    body->write_int(item);
    dispatch(10531, body);
}

void GameApp::send_Equipment_Authenticate_Open(int item, char channel) {
    ByteArray* body = newBody();
    body->write_int(item);
    body->write_byte(channel);
    dispatch(10540, body);
}

void GameApp::send_Equipment_Authenticate_Sure(int item) {
    ByteArray* body = newBody();
    body->write_int(item);
    dispatch(10541, body);
}

void GameApp::send_Equipment_Operate(char kind, char seat, int target, int item) {
    ByteArray* body = newBody();
    body->write_byte(kind);
    body->write_byte(seat);
    body->write_int(target);
    body->write_int(item);
    dispatch(10550, body);
}

void GameApp::send_Card_Intensify_Open(int card, char) {
    ByteArray* body = newBody();
    body->write_int(card);
    dispatch(10600, body);
}

void GameApp::send_Card_Intensify_Add(int card, const std::vector<int>& materials) {
    ByteArray* body = newBody();
    body->write_int(card);
    writeIntList(body, materials);
    dispatch(10601, body);
}

void GameApp::send_Card_Intensify_ADD_Auto(int card) {
    ByteArray* body = newBody();
    body->write_int(card);
    dispatch(10602, body);
}

void GameApp::send_Card_Intensify_Sure(int card, const std::vector<int>& materials) {
    ByteArray* body = newBody();
    body->write_int(card);
    writeIntList(body, materials);
    dispatch(10603, body);
}

void GameApp::send_Card_Evolve_Open(int card, char channel) {
    ByteArray* body = newBody();
    body->write_int(card);
    body->write_byte(channel);
    dispatch(10610, body);
}

void GameApp::send_Card_Evolve_Sure(int card) {
    ByteArray* body = newBody();
    body->write_int(card);
    dispatch(10611, body);
}

void GameApp::send_Tavern_Recruit_Mod() {
    dispatch(10620, newBody());
}

void GameApp::send_Tavern_Recruit_Common() {
    dispatch(10621, newBody());
}

void GameApp::send_Tavern_Recruit_Epic(char kind) {
    ByteArray* body = newBody();
    body->write_byte(kind);
    dispatch(10622, body);
}

void GameApp::send_Tavern_Recruit_Destiny_Refresh() {
    dispatch(10623, newBody());
}

void GameApp::send_Tavern_Recruit_Destiny(int id) {
    ByteArray* body = newBody();
    body->write_int(id);
    dispatch(10624, body);
}

void GameApp::send_Compound_Blueprint_Sure(char kind, int id) {
    ByteArray* body = newBody();
    body->write_byte(kind);
    body->write_int(id);
    dispatch(10700, body);
}

void GameApp::send_Compound_Compound_Sure(char kind, int id) {
    ByteArray* body = newBody();
    body->write_byte(kind);
    body->write_int(id);
    dispatch(10701, body);
}

void GameApp::send_Decomposition_Sure(char kind, const std::vector<int>& items) {
    ByteArray* body = newBody();
    body->write_byte(kind);
    const std::size_t count = std::min(items.size(), kMaxShortCount);
    body->write_short(static_cast<std::int16_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        body->write_int(items[i]);
    dispatch(10710, body);
}

void GameApp::send_Used_Sure(int item) {
    ByteArray* body = newBody();
    body->write_int(item);
    dispatch(10711, body);
}

void GameApp::send_Discard_Sure(int item) {
    ByteArray* body = newBody();
    body->write_int(item);
    dispatch(10712, body);
}

void GameApp::send_Extend(char tab) {
    ByteArray* body = newBody();
    body->write_byte(tab);
    dispatch(10715, body);
}
