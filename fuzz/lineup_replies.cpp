// Feeds one reply (a 16-bit action ID, then the body) through DataDealCenter::cmdHandle into the real
// client model with the real hub and its lineup screen open over a bag and a troop, so the troop replies
// reach the lineup's refreshers and 10820 the hub's read-only lineup view. Whatever the bytes, nothing may
// crash or read outside the body, and the lineup stays open.
#include "FuzzCheck.h"
#include "HubWorld.h"
#include "InputScope.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "app/AppDelegate.h"
#include "cards/GameTroops.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"
#include "model/GameData.h"
#include "net/ByteArray.h"
#include "net/DataDealCenter.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"

#include <cstdint>
#include <vector>

using namespace engine;

namespace {

// Big-endian bytes of a bag, cards and a troop, as the server writes them.
struct Writer {
    std::vector<std::uint8_t> bytes;
    Writer& put(std::uint32_t value, int width) {
        for (int i = width - 1; i >= 0; --i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }
    Writer& i8(int value) { return put(static_cast<std::uint32_t>(value), 1); }
    Writer& i16(int value) { return put(static_cast<std::uint32_t>(value), 2); }
    Writer& i32(int value) { return put(static_cast<std::uint32_t>(value), 4); }
    Writer& str(const char* text) {
        std::size_t n = 0;
        while (text[n] != '\0')
            ++n;
        i16(static_cast<int>(n));
        bytes.insert(bytes.end(), text, text + n);
        return *this;
    }
};

void card(Writer& w, int id) {
    w.i32(id).i32(id + 100).i8(1).str("card").i32(1).i32(2).i32(3).i32(4).i8(2).i8(3).i8(1).i32(100).i32(10);
    w.str("talent").i32(0).i8(0).i8(0).i8(0).i8(0).i8(0).i32(0);
    w.i8(1).i8(1).str("attr").i32(5);
    w.i8(1).str("skill").i8(1).str("does").i32(0);
    w.i8(1).str("fate").i8(0).str("bond").i32(0);
    w.str("about");
}

void item(Writer& w, int id, int kind) {
    w.i32(id).i32(id + 100).i8(1).i8(0).i16(kind).i8(0).i8(1).i8(0).str("item");
    w.i32(1).i32(2).i32(3).i8(5).i8(1).i8(1).i8(0).i32(0).i32(0).i16(1).i8(1).i8(0).i8(0).i8(0).i8(0);
    w.i8(1).i8(1).str("atk").i32(4).i8(0).i8(1).i8(2).str("hp").i32(3).i8(0).i8(0).i8(0).str("about");
}

void suit(Writer& w, int worn) {
    for (int v = 0; v < 5; ++v)
        w.i32(10 * v);
    for (int d = 0; d < 4; ++d)
        w.i8(d % 2).str("bond");
    w.i8(6);
    for (int s = 0; s < 6; ++s)
        w.i8(s == 0 && worn != 0 ? 1 : 0).i32(s == 0 ? worn : 0).str("gear").i8(s).i32(0).i32(0);
}

struct World : HubWorld {
    World() {
        Writer cards;
        cards.i16(3);
        for (int id : {11, 12, 13})
            card(cards, id);
        deliver(11003, cards.bytes);
        Writer items;
        items.i16(2);
        item(items, 501, 0);
        item(items, 502, 1);
        deliver(11002, items.bytes);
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
        deliver(10160, troop.bytes);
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
