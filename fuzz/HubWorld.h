#pragma once
// The world hub that the screen fuzz targets feed replies into: the shared fuzz stage with the real hub
// on it (deliver() hands one reply to the dispatch as the reply queue does; frame() runs one frame), and
// reply bytes written as the server writes them (big-endian, strings with a 16-bit length), with a card
// and an item record in the server's order.

#include "FuzzStage.h"

#include "hub/GameWorld.h"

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
};

namespace fuzz_world {

using HubWorld = ::HubWorld;

struct Writer {
    std::vector<std::uint8_t> bytes;
    Writer& put(std::uint32_t value, int width) {
        for (int i = width - 1; i >= 0; --i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }
    Writer& i8(int value) { return put(static_cast<std::uint32_t>(value), 1); }
    Writer& i16(int value) { return put(static_cast<std::uint32_t>(value), 2); }
    Writer& i32(int value) { return put(static_cast<std::uint32_t>(value), 4); }
    Writer& str(const char* text) {
        std::size_t n = 0;
        while (text[n] != '\0')
            ++n;
        i16(static_cast<int>(n));
        bytes.insert(bytes.end(), text, text + n);
        return *this;
    }
};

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

} // namespace fuzz_world
