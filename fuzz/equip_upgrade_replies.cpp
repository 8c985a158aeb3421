// Feeds one reply (a first byte choosing the action, then the body) through DataDealCenter::cmdHandle
// with equipment enhance or enchant open over a bag of two pieces, then lets the effects run out.
// Whatever the bytes, nothing may crash or read outside the body, the bag keeps its pieces and enchant
// never holds more rows than the piece has extra attributes.
#include "FuzzCheck.h"
#include "HubWorld.h"
#include "InputScope.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "equipment/GameEnchant.h"
#include "equipment/GameIntensify.h"
#include "model/records/Item_Details.h"

#include <cstdint>
#include <vector>

namespace {

using fuzz_world::Writer;

struct World : fuzz_world::HubWorld {
    World() {
        Writer items;
        items.i16(2);
        for (int id : {601, 602})
            fuzz_world::item(items, id, 3);
        deliver(11002, items.bytes());
    }

    void openIntensify() {
        if (hub->getScreen(screen_tag::GameIntensify) == nullptr)
            deliver(10500, Writer().i32(601).i8(0).i8(1).i8(1).i32(5).i32(100).bytes());
    }

    void openEnchant() {
        if (hub->getScreen(screen_tag::GameEnchant) == nullptr)
            hub->gotoEnchant(GameData::getInstance()->getOneGoods(601), 2);
    }

    // Popups and overlays the last reply added go, so the next input starts alike.
    void tidy() {
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        GameGc::disappear();
        dropRequests();
    }
};

constexpr int kActions[] = {10500, 10501, 10502, 10521};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    InputScope scope;
    if (size < 1)
        return 0;
    const int action = kActions[data[0] % (sizeof(kActions) / sizeof(kActions[0]))];
    if (action == 10521)
        world.openEnchant();
    else
        world.openIntensify();
    world.frame();
    world.deliver(action, std::vector<std::uint8_t>(data + 1, data + size));
    for (int i = 0; i < 3; ++i)
        world.frame(1.0);
    fuzzCheck(GameData::getInstance()->getOneGoods(601) != nullptr && GameData::getInstance()->getOneGoods(602));
    if (auto* enchant = dynamic_cast<GameEnchant*>(world.hub->getScreen(screen_tag::GameEnchant)))
        fuzzCheck(enchant->attExtVec().size() <= GameData::getInstance()->getOneGoods(601)->attHideVec.size());
    world.tidy();
    return 0;
}
