#pragma once
// The hub's units that are not built yet, as the typed slots through which the reply actions reach them:
// the world hub's goto operations. Each slot is
// empty until its unit exists, and the change that builds the unit removes its slot here and calls the unit
// directly. An empty slot leaves its reply undone, as for a closed screen. Main thread only.

#include "net/IntroduceStruct.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
struct Item_Details;
struct Card_Details;

struct UnitsToCome {
    using Entries = std::vector<IntroduceStruct>;

    // ---- GameWorld ----
    std::function<bool()> getTopup;
    std::function<void()> gotoTopup;
    std::function<void(Item_Details* item, char channel)> gotoIntensify;
    std::function<void(Item_Details* item, char channel)> gotoEvolve;
    std::function<void(Card_Details* card, char channel)> gotoCEvolve;
    std::function<void()> gotoTavern;
    std::function<void()> gotoRob;
    std::function<void()> gotoStaircase;
    std::function<void(char type)> gotoCopyFb;
    std::function<void(const Entries& entries)> show_Award_Tip;

    // Each slot's name and its unit, with whether it is set, for the launch check.
    struct Slot {
        const char* name;
        const char* unit;
        bool set;
    };
    std::vector<Slot> slots() const;

    static UnitsToCome& instance();
    // Every slot empty again (tests).
    static void reset();
};
