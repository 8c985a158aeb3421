#pragma once
// One row of the reply routing table: which action ID goes where (the client model, a screen under the hub,
// the running entry scene, the hub itself, or one of the dispatch's own actions). A row whose handler is
// empty belongs to a screen that is not built yet: its replies are dropped as for a closed screen.

#include "net/ActionId.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine {
class Node;
}
class ByteArray;
class DataDealCenter;
struct ReplyRoute;

enum class RouteKind : std::uint8_t {
    Model,           // the decoder
    Screen,          // the handler of the screen under `tag` in the hub's screen host
    ModelThenScreen, // the decoder, then the screen part
    ModelThenWait,   // the decoder, then the wait overlay for the ID
    WaitOnly,        // the wait overlay for the ID
    Entry,           // the handler of the running scene's root layer
    Hub,             // the handler of the hub, when there is one
    Result,          // the handler of the result screen on the battle screen
    FightAck,        // the wait overlay for the ID; the battle follows as its set-up reply
    OpenThenScreen,  // `special` opens the screen through the hub, then the screen part; else the wait overlay
    EventsState,     // the events screen's handler, else `special` stores the state in the model
    Special,         // `special` does it all
};

// Takes the screen (or root layer, or hub) found for the row; false when the node is not of its class.
// `extra` carries what the dispatch read for it (the reward-centre count, the copy id); 0 otherwise.
using ReplyHandler = std::function<bool(engine::Node* target, ByteArray* message, ActionId actionId, int extra)>;
// A model decoder; returns what the decoder returns when that is a number (the reward-centre count), else 0.
using ModelDecoder = int (*)(ByteArray* message, ActionId actionId);

// What the dispatch's own actions work on.
struct ReplyContext {
    const ReplyRoute& route;
    ByteArray& message;
    DataDealCenter& link;
    ActionId actionId;
    int extra = 0;
};
// A special route or an opener; an opener returns whether the screen part should follow.
using SpecialAction = bool (*)(ReplyContext& context);

struct ReplyRoute {
    std::uint16_t actionId = 0;
    RouteKind kind = RouteKind::Special;
    int tag = -1;
    ModelDecoder decoder = nullptr;
    const char* handlerName = "";
    ReplyHandler handler;
    SpecialAction special = nullptr;
    // The appraisal and crafting replies also reach a second screen.
    int altTag = -1;
    const char* altHandlerName = "";
    ReplyHandler altHandler;
};

namespace reply_detail {
template <class> struct MemberClass;
template <class C, class R, class... A> struct MemberClass<R (C::*)(A...)> { using type = C; };

// The type of a handler's last parameter, the one that takes the row's extra argument.
template <class> struct ExtraParam;
template <class C, class R, class... A> struct ExtraParam<R (C::*)(A...)> {
    using type = std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>;
};

// The compiler's name of this function, which spells `Method` out: "... [with auto Method = &C::m; ...]"
// (g++) or "... [Method = &C::m]" (clang).
template <auto Method> constexpr std::string_view prettyName() {
    return __PRETTY_FUNCTION__;
}

// "Class::method" out of that name, without the class's namespaces.
constexpr std::string_view handlerIn(std::string_view pretty) {
    const std::size_t start = pretty.find("= &") + 3;
    const std::string_view qualified = pretty.substr(start, pretty.find_first_of(";]", start) - start);
    const std::size_t method = qualified.rfind("::");
    const std::size_t scope =
        method == 0 || method == std::string_view::npos ? std::string_view::npos : qualified.rfind("::", method - 1);
    return scope == std::string_view::npos ? qualified : qualified.substr(scope + 2);
}

// "Class::method" of a handler, as a string that lives as long as the program.
template <auto Method> struct HandlerName {
    static constexpr std::string_view kView = handlerIn(prettyName<Method>());
    static_assert(kView.find("::") != std::string_view::npos, "a handler is a member function");
    static constexpr std::array<char, kView.size() + 1> kText = [] {
        std::array<char, kView.size() + 1> out{};
        std::copy(kView.begin(), kView.end(), out.begin());
        return out;
    }();
};

// `value` in the range of T, so a lying count cannot wrap.
template <class T> T saturate(int value) {
    return static_cast<T>(std::clamp<long long>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}
} // namespace reply_detail

// "Class::method" of `Method`, known at compile time.
template <auto Method> constexpr const char* handlerName() {
    return reply_detail::HandlerName<Method>::kText.data();
}

// A handler that calls `call(screen, message, actionId, extra)` when the target is a Screen.
template <class Screen, class Call> ReplyHandler onScreen(Call call) {
    return [call](engine::Node* target, ByteArray* message, ActionId actionId, int extra) {
        auto* screen = dynamic_cast<Screen*>(target);
        if (!screen)
            return false;
        call(*screen, message, actionId, extra);
        return true;
    };
}

// The usual handler: the screen's method taking (message, actionId), or nothing at all.
template <auto Method> ReplyHandler on() {
    using Screen = typename reply_detail::MemberClass<decltype(Method)>::type;
    return onScreen<Screen>([](Screen& screen, ByteArray* message, ActionId actionId, int) {
        if constexpr (std::is_invocable_v<decltype(Method), Screen&, ByteArray*, ActionId>)
            (screen.*Method)(message, actionId);
        else
            (screen.*Method)();
    });
}

// A handler whose last parameter takes `fixed`, or without it the extra argument the dispatch read for the
// row, in that parameter's range: the method takes (message, actionId, extra) or (extra) alone.
template <auto Method> ReplyHandler onWithExtra(std::optional<int> fixed = std::nullopt) {
    using Screen = typename reply_detail::MemberClass<decltype(Method)>::type;
    using Extra = typename reply_detail::ExtraParam<decltype(Method)>::type;
    return onScreen<Screen>([fixed](Screen& screen, ByteArray* message, ActionId actionId, int extra) {
        const Extra value = reply_detail::saturate<Extra>(fixed.value_or(extra));
        if constexpr (std::is_invocable_v<decltype(Method), Screen&, ByteArray*, ActionId, Extra>)
            (screen.*Method)(message, actionId, value);
        else
            (screen.*Method)(value);
    });
}
