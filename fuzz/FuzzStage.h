#pragma once
// What the fuzz targets that run the real game share: the director on virtual time at the phone's window
// and design sizes, the link without its send thread, the seams as the app wires them and a fresh model;
// then one frame at a time.

#include "app/AppDelegate.h"
#include "model/GameData.h"
#include "net/DataDealCenter.h"

#include "engine/Director.h"

// The link the replies go through.
inline DataDealCenter* startFuzzStage() {
    engine::Director* director = engine::Director::getInstance();
    director->getClock().setVirtual(true);
    director->setFrameSize(640, 960);
    director->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
    DataDealCenter* link = DataDealCenter::instanceWithoutSendThread();
    AppDelegate::wireSeams();
    GameData::getInstance()->gameInit();
    return link;
}

inline void fuzzFrame() {
    engine::Director* director = engine::Director::getInstance();
    director->getClock().advance(1.0 / 30);
    director->mainLoop();
}
