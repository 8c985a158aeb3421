#pragma once
// What the fuzz targets that run the real game share: the director on a virtual clock at the phone's
// window with the link (no send thread) and the seams wired as at launch, missing art and missing
// downloaded copies remembered, one frame of 1/30 s, one reply handed to the dispatch as the reply queue
// hands it, and the requests dropped.

#include "app/launch/AppDelegate.h"
#include "model/GameData.h"
#include "net/ByteArray.h"
#include "net/DataDealCenter.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <cstddef>
#include <cstdint>

namespace fuzz_stage {

inline DataDealCenter* boot() {
    engine::setLogEcho(false);
    engine::Director* director = engine::Director::getInstance();
    director->getClock().setVirtual(true);
    director->setFrameSize(640, 960);
    director->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
    DataDealCenter* link = DataDealCenter::instanceWithoutSendThread();
    AppDelegate::wireSeams();
    GameData::getInstance()->gameInit();
    // Nothing here ships art or downloads a copy of it, and every screen asks for both on each input.
    engine::FileUtils::getInstance()->setRememberMisses(true);
    engine::FileUtils::getInstance()->setRememberAbsoluteMisses(true);
    return link;
}

inline void frame(double seconds = 1.0 / 30) {
    engine::Director* director = engine::Director::getInstance();
    director->getClock().advance(seconds);
    director->mainLoop();
}

inline void deliver(DataDealCenter* link, int action, const std::uint8_t* data, std::size_t size) {
    ByteArray message(static_cast<unsigned int>(size));
    if (size > 0)
        message.copy(reinterpret_cast<const char*>(data), static_cast<int>(size));
    message.action = action;
    message.kind = 2;
    message.tag = 1;
    link->cmdHandle(&message);
}

// Nothing answers here: the requests an input sent go when it ends, or the queue grows with every input
// and libFuzzer scans the whole heap after each one.
inline void dropRequests(DataDealCenter* link) {
    while (!link->packBatch().empty()) {
    }
}

} // namespace fuzz_stage
