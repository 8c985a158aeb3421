#pragma once
// The world hub that the screen fuzz targets feed replies into: the shared fuzz stage with the real hub
// on it (deliver() hands one reply to the dispatch as the reply queue does; frame() runs one frame;
// dropRequests() forgets what the input sent), and
// a card and an item record, a seat list, a campaign and a battle set-up in the server's order, written with
// the tests' reply writer.

#include "FuzzStage.h"

#include "hub/GameWorld.h"
#include "support/ReplyWriter.h"

#include "engine/Director.h"

#include <cstdint>
#include <vector>

struct HubWorld {
    DataDealCenter* link = nullptr;
    GameWorld* hub = nullptr;

    HubWorld() {
        link = fuzz_stage::boot();
        engine::Director::getInstance()->runWithScene(GameWorld::scene());
        frame();
        hub = GameWorld::running();
        hub->gameInit();
    }

    void deliver(int action, const std::vector<std::uint8_t>& body) {
        fuzz_stage::deliver(link, action, body.data(), body.size());
    }

    static void frame(double seconds = 1.0 / 30) { fuzz_stage::frame(seconds); }

    void dropRequests() { fuzz_stage::dropRequests(link); }
};

namespace fuzz_world {

using HubWorld = ::HubWorld;

using Writer = test_support::ReplyWriter;

inline void card(Writer& w, int id) {
    w.i32(id).i32(id + 100).i8(1).str("card").i32(1).i32(2).i32(3).i32(4).i8(2).i8(3).i8(1).i32(100).i32(10);
    w.str("talent").i32(0).i8(0).i8(0).i8(0).i8(0).i8(0).i32(0);
    w.i8(1).i8(1).str("attr").i32(5);
    w.i8(1).str("skill").i8(1).str("does").i32(0);
    w.i8(1).str("fate").i8(0).str("bond").i32(0);
    w.str("about");
}

inline void item(Writer& w, int id, int kind) {
    w.i32(id).i32(id + 100).i8(1).i8(0).i16(kind).i8(0).i8(1).i8(0).str("item");
    w.i32(1).i32(2).i32(3).i8(5).i8(1).i8(1).i8(0).i32(0).i32(0).i16(1).i8(1).i8(0).i8(0).i8(0).i8(0);
    w.i8(1).i8(1).str("atk").i32(4).i8(0).i8(1).i8(2).str("hp").i32(3).i8(0).i8(0).i8(0).str("about");
}

// A seat list (10160) of one seat holding the card `cardId`, in no suit.
inline std::vector<std::uint8_t> troop(int cardId) {
    Writer w;
    w.i8(1).i8(0).str("seat").i8(1).i32(cardId).i8(0).i8(0);
    return w.bytes();
}

// A campaign (10200) of one difficulty: one chapter, open, with one section.
inline std::vector<std::uint8_t> campaign(int chapterId) {
    Writer w;
    w.i8(1).i8(0).i16(1).i8(1);
    w.i32(chapterId).i16(1).str("chapter").i32(0).i8(0).i8(2).i8(0).i16(100).i16(100).i8(0).i8(0);
    w.i8(1).i32(chapterId * 100 + 1).str("section").i32(1).i8(6).i8(3).i16(0).str("guard").i8(0).i8(0);
    w.i8(2).i8(0).i8(0).i16(0).i8(0);
    for (int chest = 0; chest < 2; ++chest)
        w.i8(0).str("chest").i8(0);
    return w.bytes();
}

// A battle set-up (10240) of one combatant a side, as the server writes it.
inline std::vector<std::uint8_t> battleSetUp() {
    std::vector<std::uint8_t> bytes = {3, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1};
    for (int side = 0; side < 2; ++side) {
        const std::uint8_t combatant[] = {1, 1, 0, 0, 0,   1,   0, 0, 0, 101, 0, 0, 0,
                                          0, 1, 0, 1, 'x', 100, 1, 3, 0, 0,   0, 10};
        bytes.insert(bytes.end(), std::begin(combatant), std::end(combatant));
    }
    return bytes;
}

} // namespace fuzz_world
