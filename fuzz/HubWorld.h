#pragma once
// The world hub that the screen fuzz targets feed replies into: a virtual clock, the link without its send
// thread, the app's seams and the real hub on stage. deliver() hands one reply to DataDealCenter::cmdHandle
// as the reply queue does; frame() runs one frame of 1/30 s.

#include "app/AppDelegate.h"
#include "hub/GameWorld.h"
#include "model/GameData.h"
#include "net/ByteArray.h"
#include "net/DataDealCenter.h"

#include "engine/Director.h"
#include "engine/Log.h"

#include <cstdint>
#include <vector>

struct HubWorld {
    DataDealCenter* link = nullptr;
    GameWorld* hub = nullptr;

    HubWorld() {
        engine::setLogEcho(false);
        engine::Director* director = engine::Director::getInstance();
        director->getClock().setVirtual(true);
        director->setFrameSize(640, 960);
        director->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
        link = DataDealCenter::instanceWithoutSendThread();
        AppDelegate::wireSeams();
        GameData::getInstance()->gameInit();
        director->runWithScene(GameWorld::scene());
        frame();
        hub = GameWorld::running();
        hub->gameInit();
    }

    void deliver(int action, const std::vector<std::uint8_t>& body) {
        ByteArray message(static_cast<unsigned int>(body.size()));
        if (!body.empty())
            message.copy(reinterpret_cast<const char*>(body.data()), static_cast<int>(body.size()));
        message.action = action;
        message.kind = 2;
        message.tag = 1;
        link->cmdHandle(&message);
    }

    static void frame() {
        engine::Director* director = engine::Director::getInstance();
        director->getClock().advance(1.0 / 30);
        director->mainLoop();
    }
};
