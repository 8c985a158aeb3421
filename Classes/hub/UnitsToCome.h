#pragma once
// The hub's units that are not built yet, as the typed slots through which the reply actions reach them:
// the information panel. Each slot is
// empty until its unit exists, and the change that builds the unit removes its slot here and calls the unit
// directly. An empty slot leaves its reply undone, as for a closed screen. Main thread only.

#include "net/IntroduceStruct.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

struct UnitsToCome {
    using Entries = std::vector<IntroduceStruct>;

    // ---- GameExplain: a panel built in its reward-list mode (gameInit_ReWard(entries, 1)) or its
    // event-information mode (gameInit_ActionInfo(entries, 0)) with the given menu priority; autoreleased.
    std::function<engine::Node*(const Entries& entries, int menuPriority)> makeRewardListPanel;
    std::function<engine::Node*(const Entries& entries, int menuPriority)> makeEventInfoPanel;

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
