#pragma once
// The one list of the hub's feature screens: class, tag under the screen host (also its z order there),
// folder, whether it is built, and the name and argument types of its opener (hub/WorldScreens.h). The
// screen tags, the openers, the register calls at launch and the launch check all come from it. Each screen
// class declares its tag as `static constexpr int kTag = screen_tag::<its class>;`, so a reply route built
// from a screen's handler takes the tag from the class. Tags 2 to 5 are not used by any screen.
//
// State: Built (its unit defines `void register<Class>Screen()`, or the launch does not link), ToCome (not
// built yet: its opener stays empty and its goto logs), Panel (built, opened on the hub's panel layer, so
// it has no tag).

#include <string_view>

// X(class, tag, folder, state, opener, opener's arguments...)
#define KESTREL_SCREENS(X)                                                                                             \
    X(GameHomePage, 0, hub, Built, homePage, HomePageData*, bool, float) /* (data, flag, angle) */                     \
    X(GameTroops, 1, cards, Built, troops, TroopsData*)                                                                \
    X(GameActivity, 6, services, Built, activity, ActivityData*)                                                       \
    X(GameStove, 7, equipment, ToCome, stove, char)                                                                    \
    /* The chapter map for mode 0, else that chapter's section list. */                                                \
    X(GameWorldCopyFB, 8, modes, Built, worldCopyFB, WorldCopyFBData*, CopyFb_Chapter*, char)                          \
    X(GameHire, 9, modes, Built, hire, LansquenetData*, char, char, int, int)                                          \
    X(GameEmbattle, 10, battle, Built, embattle, char, char, int, int, EmbattleData*)                                  \
    X(GameBattle, 11, battle, Built, battle, BattleData*)                                                              \
    X(GameClearing, 12, battle, Built, clearing, int, char, char)                                                      \
    X(GameKnapsack, 13, equipment, Built, knapsack, char)                                                              \
    X(GameIntensify, 14, equipment, Built, intensify, Item_Details*, char)                                             \
    X(GameEvolve, 15, equipment, ToCome, evolve, Item_Details*, char)                                                  \
    X(GameRefine, 16, equipment, ToCome, refine, Item_Details*, char)                                                  \
    X(GameEnchant, 17, equipment, Built, enchant, Item_Details*, char)                                                 \
    X(GameAuthenticate, 18, equipment, ToCome, authenticate, Item_Details*, char)                                      \
    X(GameCIntensify, 19, cards, Built, cIntensify, Card_Details*, char)                                               \
    X(GameCEvolve, 20, cards, Built, cEvolve, Card_Details*, char)                                                     \
    X(GameAchievement, 21, services, Built, achievement, Achievement*)                                                 \
    X(GameTask, 22, services, Built, task, Debriefing*)                                                                \
    X(GameTavern, 23, cards, Built, tavern)                                                                            \
    X(GameCompound, 24, equipment, ToCome, compound)                                                                   \
    X(GameHandBook, 25, cards, Built, handbook)                                                                        \
    X(GameRob, 26, modes, Built, rob)                                                                                  \
    X(GameSocial, 27, services, Built, social, FriendsData*)                                                           \
    X(GameMarket, 28, services, Built, market, MarketData*)                                                            \
    X(GameAthletics, 29, modes, Built, staircase)                                                                      \
    X(GameUndergroundPalace, 30, modes, Built, undergroundPalace)                                                      \
    X(GameBCampaign, 31, modes, Built, bCampaign, char)                                                                \
    X(GameCopyFb, 32, modes, Built, copyFb, char)                                                                      \
    X(GameAttendanceBook, 33, services, Built, attendanceBook, AttendanceBook*)                                        \
    X(GameMail, 34, services, Built, mail, MailData*)                                                                  \
    X(GameSet, 35, services, Built, set)                                                                               \
    X(GameTopup, 36, services, Built, topup)                                                                           \
    /* The reward-centre dialog, built on the list, for the hub's panel layer. */                                      \
    X(GameRewardCentre, -1, services, Panel, rewardCentre, Reward_Centre*)                                             \
    /* The item detail popup, for the hub's panel layer. */                                                            \
    X(GameGoodsDetail, -1, equipment, Panel, goodsDetail, const GoodsDetailOpening&)

enum class ScreenState { Built, ToCome, Panel };

// Picks by a row's state: the Built and Panel rows have a register function, the host's rows a tag.
#define KESTREL_IF_REGISTERED_Built(...) __VA_ARGS__
#define KESTREL_IF_REGISTERED_Panel(...) __VA_ARGS__
#define KESTREL_IF_REGISTERED_ToCome(...)
#define KESTREL_IF_HOSTED_Built(...) __VA_ARGS__
#define KESTREL_IF_HOSTED_ToCome(...) __VA_ARGS__
#define KESTREL_IF_HOSTED_Panel(...)

namespace screen_tag {

#define KESTREL_SCREEN_TAG(name, tag, folder, state, ...) KESTREL_IF_HOSTED_##state(constexpr int name = tag;)
KESTREL_SCREENS(KESTREL_SCREEN_TAG)
#undef KESTREL_SCREEN_TAG

// The tag of the screen class with this name; -1 for a name that is not a screen's under the host.
constexpr int tagOf(std::string_view className) {
#define KESTREL_SCREEN_TAG(name, tag, folder, state, ...) KESTREL_IF_HOSTED_##state(if (className == #name) return tag;)
    KESTREL_SCREENS(KESTREL_SCREEN_TAG)
#undef KESTREL_SCREEN_TAG
    return -1;
}

} // namespace screen_tag
