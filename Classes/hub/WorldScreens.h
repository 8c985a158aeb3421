#pragma once
// How the hub builds its feature screens: one opener per row of the screen table (hub/ScreenTags.h) that
// creates the screen and runs its gameInit with the goto's arguments, returning the autoreleased screen or
// null when it could not be made. Each built screen's unit fills its opener from its register function,
// which the launch calls for every built row (AppDelegate::wireSeams); an empty opener means the screen is
// not built yet, and its goto logs and leaves the hub as it was. Main thread.

#include "hub/ScreenTags.h"
#include "net/ActionId.h"

#include <functional>
#include <type_traits>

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

#define KESTREL_OPENER(name, tag, folder, state, opener, ...) Opener<__VA_ARGS__> opener;
    KESTREL_SCREENS(KESTREL_OPENER)
#undef KESTREL_OPENER
    // Not an opener: reply 10820, another player's lineup, read and shown read-only on `panels` (the hub's
    // panel layer) by the cards unit; its wait overlay is dismissed either way.
    std::function<void(ByteArray* reply, ActionId actionId, engine::Node* panels)> troopsDetails;

    static WorldScreens& instance();
    // The item detail popup on the running hub's panel layer; false without a hub or the opener.
    static bool showGoodsDetail(const GoodsDetailOpening& opening);
    // Every opener empty again (tests).
    static void reset();
};

// Each built screen's unit defines its own; a built row without one does not link.
#define KESTREL_REGISTER_DECLARATION(name, tag, folder, state, ...)                                                    \
    KESTREL_IF_REGISTERED_##state(void register##name##Screen();)
KESTREL_SCREENS(KESTREL_REGISTER_DECLARATION)
#undef KESTREL_REGISTER_DECLARATION

namespace world_screens {

// Creates a Screen and runs `init` on it; null when either fails. An init that returns nothing cannot fail.
template <class Screen, class Init, class... Args> engine::Node* make(const Init& init, Args&&... args) {
    Screen* screen = Screen::create();
    if (screen == nullptr)
        return nullptr;
    if constexpr (std::is_void_v<std::invoke_result_t<const Init&, Screen&, Args...>>) {
        init(*screen, args...);
        return screen;
    } else {
        return init(*screen, args...) ? screen : nullptr;
    }
}

} // namespace world_screens

// Fills `opener` so that it creates a Screen and runs its gameInit with the goto's arguments, then `fixed`.
template <class Screen, class... Args, class... Fixed>
void registerScreen(WorldScreens::Opener<Args...> WorldScreens::*opener, Fixed... fixed) {
    WorldScreens::instance().*opener = [fixed...](Args... args) -> engine::Node* {
        return world_screens::make<Screen>([&](Screen& screen) { return screen.gameInit(args..., fixed...); });
    };
}

// The same with a screen whose making is more than one gameInit: `init(screen, goto's arguments...)`.
template <class Screen, class... Args, class Init>
void registerScreenWith(WorldScreens::Opener<Args...> WorldScreens::*opener, Init init) {
    WorldScreens::instance().*
        opener = [init](Args... args) -> engine::Node* { return world_screens::make<Screen>(init, args...); };
}
