#pragma once
// The tag of every feature screen under the hub's screen host, which is also its z order there. Each screen
// class declares its own as `static constexpr int kTag = screen_tag::<its class>;`, so a reply route built
// from a screen's handler takes the tag from the class. Tags 2 to 5 are not used by any screen.

#include <string_view>

#define KESTREL_SCREEN_TAGS(X)                                                                                         \
    X(GameHomePage, 0)                                                                                                 \
    X(GameTroops, 1)                                                                                                   \
    X(GameActivity, 6)                                                                                                 \
    X(GameStove, 7)                                                                                                    \
    X(GameWorldCopyFB, 8)                                                                                              \
    X(GameHire, 9)                                                                                                     \
    X(GameEmbattle, 10)                                                                                                \
    X(GameBattle, 11)                                                                                                  \
    X(GameClearing, 12)                                                                                                \
    X(GameKnapsack, 13)                                                                                                \
    X(GameIntensify, 14)                                                                                               \
    X(GameEvolve, 15)                                                                                                  \
    X(GameRefine, 16)                                                                                                  \
    X(GameEnchant, 17)                                                                                                 \
    X(GameAuthenticate, 18)                                                                                            \
    X(GameCIntensify, 19)                                                                                              \
    X(GameCEvolve, 20)                                                                                                 \
    X(GameAchievement, 21)                                                                                             \
    X(GameTask, 22)                                                                                                    \
    X(GameTavern, 23)                                                                                                  \
    X(GameCompound, 24)                                                                                                \
    X(GameHandBook, 25)                                                                                                \
    X(GameRob, 26)                                                                                                     \
    X(GameSocial, 27)                                                                                                  \
    X(GameMarket, 28)                                                                                                  \
    X(GameAthletics, 29)                                                                                               \
    X(GameUndergroundPalace, 30)                                                                                       \
    X(GameBCampaign, 31)                                                                                               \
    X(GameCopyFb, 32)                                                                                                  \
    X(GameAttendanceBook, 33)                                                                                          \
    X(GameMail, 34)                                                                                                    \
    X(GameSet, 35)                                                                                                     \
    X(GameTopup, 36)

namespace screen_tag {

#define KESTREL_SCREEN_TAG(name, tag) constexpr int name = tag;
KESTREL_SCREEN_TAGS(KESTREL_SCREEN_TAG)
#undef KESTREL_SCREEN_TAG

// The tag of the screen class with this name; -1 for a name that is not a screen's.
constexpr int tagOf(std::string_view className) {
#define KESTREL_SCREEN_TAG(name, tag)                                                                                  \
    if (className == #name)                                                                                            \
        return tag;
    KESTREL_SCREEN_TAGS(KESTREL_SCREEN_TAG)
#undef KESTREL_SCREEN_TAG
    return -1;
}

} // namespace screen_tag
