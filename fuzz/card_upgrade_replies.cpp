// Feeds one reply (a first byte choosing the action, then the body) through DataDealCenter::cmdHandle
// with card strengthening or evolving open over a bag of cards, then lets the animations run out.
// Whatever the bytes, nothing may crash or read outside the body, and the bag keeps its cards.
#include "FuzzCheck.h"
#include "HubWorld.h"
#include "InputScope.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "cards/GameCEvolve.h"
#include "cards/GameCIntensify.h"
#include "hub/WorldScreens.h"

#include <cstdint>
#include <vector>

namespace {

using fuzz_world::Writer;

struct World : fuzz_world::HubWorld {
    std::vector<std::uint8_t> bag;
    std::int32_t freshExp = 0;
    std::int32_t freshExpNext = 0;

    World() {
        Writer cards;
        cards.i16(3);
        for (int id : {11, 12, 13})
            fuzz_world::card(cards, id);
        bag = cards.bytes();
        deliver(11003, bag);
        freshExp = GameData::getInstance()->getOneCard(11)->exp;
        freshExpNext = GameData::getInstance()->getOneCard(11)->expNext;
    }

    // 10600 rewrites card 11's experience and the other strengthening replies draw it, so an input that
    // changed it has the bag loaded again before the next. The screens' materials, offer and card are
    // replaced by every reply before it reads them, and an open evolve reply makes its screen anew, so
    // the screens stay up: making one is most of an input's time.
    void reset(bool evolve) {
        const Card_Details* card = GameData::getInstance()->getOneCard(11);
        if (card == nullptr || card->exp != freshExp || card->expNext != freshExpNext)
            deliver(11003, bag);
        if (evolve)
            openEvolve();
        else
            openIntensify();
    }

    void openIntensify() {
        if (hub->getScreen(screen_tag::GameCIntensify) == nullptr)
            hub->gotoCIntensify(GameData::getInstance()->getOneCard(11), 0);
    }

    void openEvolve() {
        if (hub->getScreen(screen_tag::GameCEvolve) != nullptr)
            return;
        Writer open;
        open.i32(11).i8(0).i32(5).str("card").i8(3).i8(1).i32(4).i32(120).i32(12).i8(1).i32(7).i16(5).i32(3).i32(9);
        deliver(10610, open.bytes());
    }

    // Popups and overlays the last reply added go, so the next input starts alike.
    void tidy() {
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        GameGc::disappear();
        dropRequests();
    }
};

constexpr int kActions[] = {10600, 10601, 10602, 10603, 10610, 10611};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    InputScope scope;
    if (size < 1)
        return 0;
    const int action = kActions[data[0] % (sizeof(kActions) / sizeof(kActions[0]))];
    world.reset(action >= 10610);
    world.frame();
    world.deliver(action, std::vector<std::uint8_t>(data + 1, data + size));
    // The feeding and evolving animations end within three seconds.
    for (int i = 0; i < 4; ++i)
        world.frame(1.0);
    fuzzCheck(GameData::getInstance()->myCardsKnapsack.size() == 3);
    world.tidy();
    return 0;
}
