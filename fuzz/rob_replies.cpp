// Feeds one plunder reply (a byte choosing 10720 to 10725, then the body) through DataDealCenter::cmdHandle
// into the real hub with the plunder screen open over two type blocks of treasures, in the treasure view
// or the opponent list. Whatever the bytes, nothing may crash or read outside the body, the screen stays
// open with the view its type names, and a second later its ticks still run.
#include "FuzzCheck.h"
#include "HubWorld.h"
#include "InputScope.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "hub/GameWorld.h"
#include "modes/GameRob.h"

#include "engine/Director.h"

#include <cstdint>
#include <vector>

using namespace engine;

namespace {

using fuzz_world::Writer;

void treasure(Writer& w, int id, int fragments) {
    w.i32(id);
    w.i32(id).i32(id + 100).i8(1).i8(0).i16(0).i8(0).i8(0).i8(0).str("treasure");
    w.i32(1).i32(2).i32(3).i8(5).i8(1).i8(1).i8(0).i32(0).i32(0).i16(1).i8(1).i8(0).i8(0).i8(0).i8(0);
    w.i8(0).i8(0).i8(0).i8(0).i8(0).i8(0).str("about");
    w.i32(30).i8(fragments);
    for (int i = 0; i < fragments; ++i)
        w.i32(i).i8(i % 2).i32(100 + i).str("piece").i16(1).i16(2);
}

struct World : HubWorld {
    World() { open(); }

    void open() {
        Writer w;
        w.i8(2).i16(2);
        treasure(w, 1, 3);
        treasure(w, 2, 6);
        w.i16(1);
        treasure(w, 3, 7);
        w.i32(100).i8(5);
        deliver(10720, w.bytes());
        frame();
    }

    GameRob* rob() const { return dynamic_cast<GameRob*>(hub->getScreen(screen_tag::GameRob)); }

    void tidy() {
        hub->getShowingExtForm()->removeAllChildren();
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        GameGc::disappear();
        if (rob() == nullptr || rob()->treasures().empty())
            open();
        dropRequests();
    }
};

constexpr int kActions[] = {10720, 10721, 10722, 10723, 10724, 10725};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    InputScope scope;
    if (size < 1)
        return 0;
    const int action = kActions[data[0] % (sizeof(kActions) / sizeof(kActions[0]))];
    world.deliver(action, std::vector<std::uint8_t>(data + 1, data + size));
    world.frame();
    GameRob* rob = world.rob();
    fuzzCheck(rob != nullptr);
    fuzzCheck(rob->getType() == 0 ? rob->disk() != nullptr : rob->table() != nullptr || rob->opponents().empty());
    Director::getInstance()->getClock().advance(1.0);
    world.frame();
    world.tidy();
    return 0;
}
