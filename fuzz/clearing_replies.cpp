// Feeds one clearing reply (a byte choosing which of the seven, then the body) through
// DataDealCenter::cmdHandle into the real hub with a battle open and its result screen on the battle's
// content layer. Whatever the bytes, nothing may crash or read outside the body, the result screen stays,
// and its reward grid always shows exactly the rewards it holds.
#include "FuzzCheck.h"
#include "HubWorld.h"
#include "InputScope.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "battle/GameBattle.h"
#include "battle/GameClearing_0.h"
#include "hub/GameWorld.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include <cstdint>
#include <vector>

using namespace engine;

namespace {

constexpr int kActions[] = {10260, 10253, 10745, 10726, 10733, 10755, 10169};

struct World : HubWorld {
    World() { openResult(); }

    void openResult() {
        deliver(10240, fuzz_world::battleSetUp());
        Node* battle = hub->getScreen(GameBattle::kTag);
        Node* content = battle != nullptr ? battle->getChildByTag(GameBattle::kContentTag) : nullptr;
        if (content == nullptr)
            return;
        content->removeChildByTag(GameBattle::kResultTag, true);
        GameClearing_0* screen = GameClearing_0::create();
        screen->gameInit(1, 1, 3);
        content->addChild(screen, GameBattle::kResultTag, GameBattle::kResultTag);
        Director::getInstance()->getScheduler()->setTimeScale(1.0f);
        frame();
    }

    GameClearing_0* result() const {
        Node* battle = hub->getScreen(GameBattle::kTag);
        Node* content = battle != nullptr ? battle->getChildByTag(GameBattle::kContentTag) : nullptr;
        return dynamic_cast<GameClearing_0*>(content != nullptr ? content->getChildByTag(GameBattle::kResultTag)
                                                                : nullptr);
    }

    static std::size_t cells(GameClearing_0* screen) {
        Node* content = screen->getChildByTag(GameClearing_0::kContentTag);
        Node* panel = content != nullptr ? content->getChildByTag(GameClearing_0::kPanelTag) : nullptr;
        Node* box = panel != nullptr ? panel->getChildByTag(GameClearing_0::kRewardBoxTag) : nullptr;
        Node* grid = box != nullptr ? box->getChildByTag(GameClearing_0::kGridTag) : nullptr;
        return grid != nullptr ? grid->getChildrenCount() : 0;
    }

    // Panels and overlays the last reply added go, so the next input starts alike.
    void tidy() {
        hub->getShowingExtForm()->removeAllChildren();
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        GameGc::disappear();
        dropRequests();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    InputScope scope;
    if (size < 1)
        return 0;
    const int action = kActions[data[0] % (sizeof(kActions) / sizeof(kActions[0]))];
    world.deliver(action, std::vector<std::uint8_t>(data + 1, data + size));
    world.frame();
    GameClearing_0* screen = world.result();
    fuzzCheck(screen != nullptr);
    fuzzCheck(World::cells(screen) == screen->getSpoils().size());
    world.tidy();
    return 0;
}
