// Feeds one reply (a 16-bit action ID, then the body) through DataDealCenter::cmdHandle into the real
// client model with the real hub and its lineup screen open over a bag and a troop, so the troop replies
// reach the lineup's refreshers and 10820 the hub's read-only lineup view. Whatever the bytes, nothing may
// crash or read outside the body, and the lineup stays open.
#include "FuzzCheck.h"
#include "HubWorld.h"
#include "InputScope.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "cards/GameTroops.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"
#include "model/GameData.h"

#include "engine/Object.h"

#include <cstdint>
#include <vector>

using namespace engine;

namespace {

using fuzz_world::card;
using fuzz_world::item;
using fuzz_world::Writer;

void suit(Writer& w, int worn) {
    for (int v = 0; v < 5; ++v)
        w.i32(10 * v);
    for (int d = 0; d < 4; ++d)
        w.i8(d % 2).str("bond");
    w.i8(6);
    for (int s = 0; s < 6; ++s)
        w.i8(s == 0 && worn != 0 ? 1 : 0).i32(s == 0 ? worn : 0).str("gear").i8(s).i32(0).i32(0);
}

struct World : fuzz_world::HubWorld {
    World() {
        Writer cards;
        cards.i16(3);
        for (int id : {11, 12, 13})
            card(cards, id);
        deliver(11003, cards.bytes());
        Writer items;
        items.i16(2);
        item(items, 501, 0);
        item(items, 502, 1);
        deliver(11002, items.bytes());
        openLineup();
    }

    void openLineup() {
        Writer troop;
        troop.i8(4);
        troop.i8(0).str("s0").i8(1).i32(11).i8(0).i8(2);
        suit(troop, 501);
        suit(troop, 0);
        troop.i8(1).str("s1").i8(1).i32(12).i8(0).i8(2);
        suit(troop, 0);
        suit(troop, 0);
        troop.i8(2).str("s2").i8(0);
        troop.i8(3).str("s3").i8(2);
        deliver(10160, troop.bytes());
        hub->gotoTroops(GameData::getInstance()->troopsData.get());
        frame();
    }

    GameTroops* lineup() const { return dynamic_cast<GameTroops*>(hub->getScreen(screen_tag::GameTroops)); }

    // Panels, popups and overlays the last reply added go, so the next input starts alike.
    void tidy() {
        hub->getShowingExtForm()->removeAllChildren();
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        GameGc::disappear();
        if (lineup() == nullptr)
            openLineup();
        dropRequests();
    }
};

constexpr int kActions[] = {10160, 10161, 10162, 10163, 10164, 10165, 10166, 10167, 10550, 10820};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    InputScope scope;
    if (size < 1)
        return 0;
    const int action = kActions[data[0] % (sizeof(kActions) / sizeof(kActions[0]))];
    world.deliver(action, std::vector<std::uint8_t>(data + 1, data + size));
    world.frame();
    fuzzCheck(world.lineup() != nullptr);
    world.tidy();
    return 0;
}
