// Equipment, crafting, the bag and the drop query.
#include "net/GameApp.h"

#include "net/GameAppFields.h"

#include <cstdint>

using namespace game_app_fields;

// The item goes first as four bytes and the channel follows as one, five bytes in all.
void GameApp::send_Equipment_Intensify_Open(int item, char channel) {
    send(10500, item, channel);
}

void GameApp::send_Equipment_Intensify_Sure(int item) {
    send(10501, item);
}

void GameApp::send_Equipment_Intensify_Auto(int item) {
    send(10502, item);
}

void GameApp::send_Equipment_Refine_Open(int item, char channel) {
    send(10510, item, channel);
}

// The material count is one byte wide, so at most 127 IDs follow it and a longer list is cut
// there.
void GameApp::send_Equipment_Refine_Add(int item, const std::vector<int>& materials) {
    send(10511, item, countedInts<std::int8_t>(materials));
}

void GameApp::send_Equipment_Refine_ADD_Auto(int item) {
    send(10512, item);
}

void GameApp::send_Equipment_Refine_Sure(int item, const std::vector<int>& materials) {
    send(10513, item, countedInts<std::int8_t>(materials));
}

void GameApp::send_Equipment_Enchant_Open(int item, char channel) {
    send(10520, item, channel);
}

// Sends two bytes for an entry behind a one-byte count, so a list of three entries takes seven
// bytes after the item.
void GameApp::send_Equipment_Enchant_Sure(int item, const std::vector<IntroduceStruct>& entries) {
    // The reward decoder leaves the count in values[2] and the id in values[1].
    auto entry = [&entries](ByteArray& body, std::size_t i) {
        // The casts keep one byte of each 32-bit value, so both must fit in -128 to 127. An entry
        // with values[1] = 12 and values[2] = 3 goes out as 3, 12.
        writeFields(body, static_cast<std::int8_t>(entries[i].values[2]),
                    static_cast<std::int8_t>(entries[i].values[1]));
    };
    // The lambda refers to entries without copying them; that holds because send writes the body
    // before it returns.
    send(10521, item, counted<std::int8_t>(entries.size(), entry));
}

void GameApp::send_Equipment_Evolve_Open(int item, char channel) {
    send(10530, item, channel);
}

void GameApp::send_Equipment_Evolve_Sure(int item) {
    send(10531, item);
}

void GameApp::send_Equipment_Authenticate_Open(int item, char channel) {
    send(10540, item, channel);
}

void GameApp::send_Equipment_Authenticate_Sure(int item) {
    send(10541, item);
}

// Two single bytes and then two four-byte integers; target and item share a type, so the compiler
// would not catch them swapped.
void GameApp::send_Equipment_Operate(char kind, char seat, int target, int item) {
    send(10550, kind, seat, target, item);
}

void GameApp::send_Compound_Blueprint_Sure(char kind, int id) {
    send(10700, kind, id);
}

void GameApp::send_Compound_Compound_Sure(char kind, int id) {
    send(10701, kind, id);
}

// The count is 16 bits wide here, unlike the one-byte material counts: 200 items go out whole,
// where a byte count would stop at 127.
void GameApp::send_Decomposition_Sure(char kind, const std::vector<int>& items) {
    send(10710, kind, countedInts<std::int16_t>(items));
}

void GameApp::send_Used_Sure(int item) {
    send(10711, item);
}

void GameApp::send_Discard_Sure(int item) {
    send(10712, item);
}

void GameApp::send_Extend(char tab) {
    send(10715, tab);
}

void GameApp::send_Query_Drop(char kind, int id) {
    send(10910, kind, id);
}
