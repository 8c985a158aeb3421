#pragma once
// How the hub builds its feature screens: one opener per screen that creates it and runs its gameInit with
// the goto's arguments, returning the autoreleased screen or null when it could not be made. Each screen's
// unit fills its opener at launch (a register function called from AppDelegate::wireSeams); an empty
// opener means the screen is not built yet, and its goto logs and leaves the hub as it was. Main thread.

#include "net/ActionId.h"

#include <functional>

namespace engine {
class Node;
}
class ByteArray;
struct Achievement;
struct ActivityData;
struct AttendanceBook;
struct BattleData;
struct Card_Details;
struct CopyFb_Chapter;
struct Debriefing;
struct EmbattleData;
struct FriendsData;
struct HomePageData;
struct Item_Details;
struct LansquenetData;
struct MailData;
struct MarketData;
struct Reward_Centre;
class TroopsData;
struct WorldCopyFBData;

// How a card screen opens the item detail popup (the equipment unit's): the popup's gameInit arguments, its
// touch priority, the hub bars it shows while up and restores on closing, and what its change-equipment
// button does once the popup has closed (nothing when empty).
struct GoodsDetailOpening {
    char channel = 0;
    Item_Details* item = nullptr;
    char operations = 0;
    char seat = 0;
    bool change = false;
    int menuPriority = -129;
    bool horn = false;
    bool headline = false;
    bool operation = true;
    std::function<void()> onChange;
};

struct WorldScreens {
    template <class... Args> using Opener = std::function<engine::Node*(Args...)>;

    // Each takes what its screen's gameInit is given.
    Opener<HomePageData*, bool, float> homePage; // (data, flag, angle)
    Opener<TroopsData*> troops;
    Opener<ActivityData*> activity;
    Opener<char> stove;
    // The chapter map for mode 0, else that chapter's section list.
    Opener<WorldCopyFBData*, CopyFb_Chapter*, char> worldCopyFB;
    Opener<LansquenetData*, char, char, int, int> hire;
    Opener<char, char, int, int, EmbattleData*> embattle;
    Opener<BattleData*> battle;
    Opener<int, char, char> clearing;
    Opener<char> knapsack;
    Opener<Item_Details*, char> intensify;
    Opener<Item_Details*, char> evolve;
    Opener<Item_Details*, char> refine;
    Opener<Item_Details*, char> enchant;
    Opener<Item_Details*, char> authenticate;
    Opener<Card_Details*, char> cIntensify;
    Opener<Card_Details*, char> cEvolve;
    Opener<Achievement*> achievement;
    Opener<Debriefing*> task;
    Opener<> tavern;
    Opener<> compound;
    Opener<> handbook;
    Opener<> rob;
    Opener<FriendsData*> social;
    Opener<MarketData*> market;
    Opener<> staircase;
    Opener<> undergroundPalace;
    Opener<char> bCampaign;
    Opener<char> copyFb;
    Opener<AttendanceBook*> attendanceBook;
    Opener<MailData*> mail;
    Opener<> set;
    Opener<> topup;
    // Not a screen of the host: the reward-centre dialog, built on the list, for the hub's panel layer.
    Opener<Reward_Centre*> rewardCentre;
    // Not a screen of the host: the item detail popup, for the hub's panel layer.
    Opener<const GoodsDetailOpening&> goodsDetail;
    // Not an opener: reply 10820, another player's lineup, read and shown read-only on `panels` (the hub's
    // panel layer) by the cards unit; its wait overlay is dismissed either way.
    std::function<void(ByteArray* reply, ActionId actionId, engine::Node* panels)> troopsDetails;

    static WorldScreens& instance();
    // The item detail popup on the running hub's panel layer; false without a hub or the opener.
    static bool showGoodsDetail(const GoodsDetailOpening& opening);
    // Every opener empty again (tests).
    static void reset();
};
