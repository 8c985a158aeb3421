// Feeds one tavern reply through DataDealCenter::cmdHandle into the real hub with the tavern open. The
// first byte picks the reply (10620 to 10624) and whether the destiny shop is up when it comes; the rest
// is the body. Whatever the bytes, nothing may crash or read outside the body, the tavern stays open
// (10620 opens it anew) and it never holds more than six destiny slots.
#include "FuzzCheck.h"
#include "InputScope.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "app/AppDelegate.h"
#include "cards/GameTavern.h"
#include "hub/GameWorld.h"
#include "model/GameData.h"
#include "net/ByteArray.h"
#include "net/DataDealCenter.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <cstdint>

using namespace engine;

namespace {

struct Tavern {
    DataDealCenter* link = nullptr;
    GameWorld* hub = nullptr;

    Tavern() {
        Director* director = Director::getInstance();
        director->getClock().setVirtual(true);
        director->setFrameSize(640, 960);
        director->setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
        link = DataDealCenter::instanceWithoutSendThread();
        AppDelegate::wireSeams();
        GameData::getInstance()->gameInit();
        director->runWithScene(GameWorld::scene());
        frame();
        hub = GameWorld::running();
        hub->gameInit();
        hub->gotoTavern();
        frame();
    }

    void deliver(int action, const std::uint8_t* body, std::size_t size) {
        ByteArray message(static_cast<unsigned int>(size));
        if (size > 0)
            message.copy(reinterpret_cast<const char*>(body), static_cast<int>(size));
        message.action = action;
        link->cmdHandle(&message);
    }

    static void frame() {
        Director* director = Director::getInstance();
        director->getClock().advance(1.0 / 30);
        director->mainLoop();
    }

    GameTavern* screen() const { return dynamic_cast<GameTavern*>(hub->getTavernPTO()); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Tavern tavern;
    InputScope scope;
    if (size < 1)
        return 0;
    const int action = 10620 + data[0] % 5;
    if (GameTavern* screen = tavern.screen()) {
        if (data[0] / 5 % 2 == 1)
            screen->onDestinyCallback(nullptr);
        else
            screen->onExitCallback(nullptr);
    }
    tavern.deliver(action, data + 1, size - 1);
    tavern.frame();
    GameTavern* screen = tavern.screen();
    fuzzCheck(screen != nullptr);
    fuzzCheck(screen->slots().size() <= GameTavern::kSlots);
    // Panels, popups and overlays the reply added go, so the next input starts alike.
    tavern.hub->getShowingExtForm()->removeAllChildren();
    GamePopUpManage::getInstance()->getGameCueDate().clear();
    GameGc::disappear();
    return 0;
}
