// Feeds one reply (a first byte choosing the recipe or the craft reply, then the body) through
// DataDealCenter::cmdHandle with crafting open over two blueprints, then lets a frame run. Whatever the
// bytes, nothing may crash or read outside the body, and the model keeps its blueprints.
#include "FuzzCheck.h"
#include "HubWorld.h"
#include "InputScope.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "equipment/GameCompound.h"
#include "model/GameData.h"

#include <cstdint>
#include <vector>

namespace {

using fuzz_world::Writer;

struct World : fuzz_world::HubWorld {
    World() {
        registerGameCompoundScreen();
        Writer goods;
        goods.i16(2);
        for (int id : {21, 22}) {
            goods.i32(id).i32(id + 100).i8(1).i8(1).i16(id == 21 ? 16 : 15).i8(0).i8(0).i8(0).str("plan");
            goods.i32(1).i32(2).i32(3).i8(2).i8(0).i8(1).i8(0).i32(0).i32(0).i16(1).i8(0).i8(0).i8(0).i8(0).i8(0);
            goods.i8(0).i8(0).i8(0).i8(0).i8(0).i8(0).str("about");
        }
        deliver(11002, goods.bytes());
    }

    void open() {
        if (hub->getScreen(screen_tag::GameCompound) == nullptr)
            hub->gotoCompound();
    }

    void tidy() {
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        GameGc::disappear();
        dropRequests();
    }
};

constexpr int kActions[] = {10700, 10701};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    InputScope scope;
    if (size < 1)
        return 0;
    world.open();
    world.frame();
    world.deliver(kActions[data[0] % 2], std::vector<std::uint8_t>(data + 1, data + size));
    world.frame(0.5);
    fuzzCheck(GameData::getInstance()->getOneGoods(21) != nullptr);
    world.tidy();
    return 0;
}
