// The formation screen open on the real hub over a formation of seats and candidates. The first byte picks
// what the rest is: the prayer reply 10230 (with the prayer view up), the battle set-up reply 10240, or
// pairs of slot numbers dragged one onto the other and then the fight. Whatever the bytes, nothing may crash
// or read outside the body, and every fight sends the six seats.
#include "FuzzCheck.h"
#include "FuzzStage.h"
#include "InputScope.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "app/launch/AppDelegate.h"
#include "battle/GameEmbattle.h"
#include "hub/GameWorld.h"
#include "model/GameData.h"
#include "model/records/EmbattleData.h"
#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kSlots = 9;
// The head of a 10240 request (11 bytes) and six pairs of two i32.
constexpr std::size_t kBattleInitSize = 11 + 6 * 8;

struct World {
    DataDealCenter* link = nullptr;
    GameWorld* hub = nullptr;
    std::vector<std::size_t> fightSizes;

    World() {
        link = fuzz_stage::boot();
        GameApp::setSendHookForTest([this](int action, ByteArray* body, int, int) {
            if (action == 10240)
                fightSizes.push_back(body->wr_ptr() - body->base());
            delete body;
        });
        Director::getInstance()->runWithScene(GameWorld::scene());
        frame();
        hub = GameWorld::running();
        hub->gameInit();
        // Room in every bag, or no fight would be sent.
        const std::uint8_t limits[] = {0, 50, 0, 50, 0, 50, 0, 0, 0, 0};
        deliver(10130, limits, sizeof(limits));
        openFormation();
    }

    // Seats 0 to 4 hold cards, seat 5 is empty, candidates 6 and 7 are open (6 with a mercenary), 8 locked.
    void openFormation() {
        auto formation = std::make_unique<EmbattleData>();
        for (int n = 0; n < kSlots; ++n) {
            auto slot = std::make_unique<Embattle>();
            slot->position = static_cast<std::int8_t>(n);
            slot->state = n < 8 ? Embattle::kTakesPart : 0;
            if (n < 5 || n == 6) {
                slot->filled = 1;
                slot->card->cid = 11 + n;
                slot->card->grade = static_cast<std::int8_t>(n);
                slot->mercenaryId = n == 6 ? 5001 : 0;
            }
            formation->slots[n] = std::move(slot);
        }
        GameData::getInstance()->embattleData = std::move(formation);
        hub->gotoEmbattle(0, 0, 1, 1, GameData::getInstance()->embattleData.get());
        frame();
    }

    void deliver(int action, const std::uint8_t* data, std::size_t size) {
        fuzz_stage::deliver(link, action, data, size);
    }

    void frame() { fuzz_stage::frame(); }

    GameEmbattle* screen() const { return dynamic_cast<GameEmbattle*>(hub->getScreen(GameEmbattle::kTag)); }

    void tidy() {
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        GameGc::disappear();
        fightSizes.clear();
        if (screen() == nullptr)
            openFormation();
        fuzz_stage::dropRequests(link);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    InputScope scope;
    if (size < 1)
        return 0;
    GameEmbattle* screen = world.screen();
    fuzzCheck(screen != nullptr);
    switch (data[0] % 3) {
    case 0:
        screen->onPrayCallback(nullptr);
        world.deliver(10230, data + 1, size - 1);
        screen->onCloseCallback(nullptr);
        break;
    case 1:
        world.deliver(10240, data + 1, size - 1);
        break;
    default:
        // Slot numbers from -1 to 9: one outside the formation on each side.
        for (std::size_t i = 1; i + 1 < size; i += 2)
            screen->shiftForIndex(nullptr, data[i] % 11 - 1, data[i + 1] % 11 - 1);
        screen->onFightCallback(nullptr);
        fuzzCheck(world.fightSizes.size() == 1 && world.fightSizes[0] == kBattleInitSize);
        break;
    }
    world.frame();
    world.tidy();
    return 0;
}
