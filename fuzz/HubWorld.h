#pragma once
// The world hub that the screen fuzz targets feed replies into: the shared fuzz stage with the real hub
// on it. deliver() hands one reply to the dispatch as the reply queue does; frame() runs one frame.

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

    static void frame() { fuzz_stage::frame(); }
};
