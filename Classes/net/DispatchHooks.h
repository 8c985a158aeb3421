#pragma once
// What the reply dispatch asks of the hub, its screens and panels, and the entry scenes before their classes
// exist: each unit sets its hooks when it is built. Every hook defaults to doing nothing (queries answer
// null or false, builders null), so a reply meant for an absent part is dropped. Main thread only.

#include "net/IntroduceStruct.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
struct Item_Details;
struct Card_Details;

// The start menu's flags, in the order its gameInit takes them.
struct StartMenuFlags {
    bool connection = false;
    bool loading = false;
    bool server = false;
    bool tips = false;
    bool out = false;
};

struct DispatchHooks {
    using Entries = std::vector<IntroduceStruct>;

    // The running hub as a node (its form layer holds the screen host and the panel layers); null outside
    // the world. Whether a hub exists at all is LinkHooks::hubPresent.
    std::function<engine::Node*()> hub = [] { return nullptr; };
    // GameWorld::setSync.
    std::function<void(bool on)> setHubSync = [](bool) {};
    // GameWorld::getTopup and gotoTopup.
    std::function<bool()> isTopupOpen = [] { return false; };
    std::function<void()> gotoTopup = [] {};
    // The hub's goto operations for the screens a reply opens.
    std::function<void(Item_Details* item, char channel)> gotoIntensify = [](Item_Details*, char) {};
    std::function<void(Item_Details* item, char channel)> gotoEvolve = [](Item_Details*, char) {};
    std::function<void(Card_Details* card, char channel)> gotoCEvolve = [](Card_Details*, char) {};
    std::function<void()> gotoTavern = [] {};
    std::function<void()> gotoRob = [] {};
    std::function<void()> gotoStaircase = [] {};
    std::function<void(char type)> gotoCopyFb = [](char) {};
    // GameWorld::show_Award_Tip.
    std::function<void(const Entries& entries)> showAwardTip = [](const Entries&) {};

    // An information panel (GameExplain) created, given its menu priority and built in its reward-list mode
    // (gameInit_ReWard(entries, 1)) or its event-information mode (gameInit_ActionInfo(entries, 0));
    // autoreleased, or null. The dispatch places it.
    std::function<engine::Node*(const Entries& entries, int menuPriority)> makeRewardListPanel =
        [](const Entries&, int) -> engine::Node* { return nullptr; };
    std::function<engine::Node*(const Entries& entries, int menuPriority)> makeEventInfoPanel =
        [](const Entries&, int) -> engine::Node* { return nullptr; };
    // The root layer of a fresh start-menu scene: GameMenu::gameInit with the flags.
    std::function<void(engine::Node* root, const StartMenuFlags& flags)> initStartMenu = [](engine::Node*,
                                                                                            const StartMenuFlags&) {};
    // The root layer of a fresh notice-board scene: GameAnnouncement::gameInit.
    std::function<void(engine::Node* root)> initNoticeBoard = [](engine::Node*) {};

    static DispatchHooks& instance() {
        static DispatchHooks hooks;
        return hooks;
    }
    // Back to doing nothing (tests).
    static void reset() { instance() = DispatchHooks(); }
};
