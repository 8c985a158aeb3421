// Feeds one tavern reply through DataDealCenter::cmdHandle into the real hub with the tavern open. The
// first byte picks the reply (10620 to 10624) and whether the destiny shop is up when it comes; the rest
// is the body. Whatever the bytes, nothing may crash or read outside the body, the tavern stays open
// (10620 opens it anew) and it never holds more than six destiny slots.
#include "FuzzCheck.h"
#include "FuzzStage.h"
#include "InputScope.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "cards/GameTavern.h"
#include "hub/GameWorld.h"
#include "net/ByteArray.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <cstdint>

using namespace engine;

namespace {

struct Tavern {
    DataDealCenter* link = nullptr;
    GameWorld* hub = nullptr;

    Tavern() {
        link = fuzz_stage::boot();
        Director::getInstance()->runWithScene(GameWorld::scene());
        fuzz_stage::frame();
        hub = GameWorld::running();
        hub->gameInit();
        hub->gotoTavern();
        fuzz_stage::frame();
    }

    void deliver(int action, const std::uint8_t* body, std::size_t size) {
        ByteArray message(static_cast<unsigned int>(size));
        if (size > 0)
            message.copy(reinterpret_cast<const char*>(body), static_cast<int>(size));
        message.action = action;
        link->cmdHandle(&message);
    }

    GameTavern* screen() const { return hub->openScreen<GameTavern>(); }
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
    fuzz_stage::frame();
    GameTavern* screen = tavern.screen();
    fuzzCheck(screen != nullptr);
    fuzzCheck(screen->slots().size() <= GameTavern::kSlots);
    // Panels, popups and overlays the reply added go, so the next input starts alike.
    tavern.hub->getShowingExtForm()->removeAllChildren();
    GamePopUpManage::getInstance()->getGameCueDate().clear();
    GameGc::disappear();
    fuzz_stage::dropRequests(tavern.link);
    return 0;
}
