#pragma once
// The row makers every subsystem's routes file uses: one function per route kind. A row whose handler is
// empty belongs to a screen that is not built yet (its replies are dropped as for a closed screen). A row
// wired to a handler takes its name from the handler ("Class::method", at compile time), and a screen row
// its tag from the class (`kTag`), so neither can disagree with the handler.

#include "net/ActionId.h"
#include "net/ReplyRoute.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace reply_rows {

// A screen, entry scene, hub or result screen that is not built yet.
inline const ReplyHandler kToCome{};

inline ReplyRoute plain(ActionId id, RouteKind kind) {
    ReplyRoute row;
    row.actionId = id;
    row.kind = kind;
    return row;
}

inline ReplyRoute model(ActionId id, ModelDecoder decode) {
    ReplyRoute row = plain(id, RouteKind::Model);
    row.decoder = decode;
    return row;
}

inline ReplyRoute modelThenWait(ActionId id, ModelDecoder decode) {
    ReplyRoute row = model(id, decode);
    row.kind = RouteKind::ModelThenWait;
    return row;
}

inline ReplyRoute waitOnly(ActionId id) {
    return plain(id, RouteKind::WaitOnly);
}

inline ReplyRoute fightAck(ActionId id) {
    return plain(id, RouteKind::FightAck);
}

inline ReplyRoute special(ActionId id, SpecialAction action) {
    ReplyRoute row = plain(id, RouteKind::Special);
    row.special = action;
    return row;
}

inline ReplyRoute withHandler(ActionId id, RouteKind kind, const char* name, ReplyHandler handler) {
    ReplyRoute row = plain(id, kind);
    row.handlerName = name;
    row.handler = std::move(handler);
    return row;
}

// A row of `kind` wired to `Method`, named after it.
template <auto Method> ReplyRoute handled(ActionId id, RouteKind kind) {
    return withHandler(id, kind, handlerName<Method>(), on<Method>());
}

// `Method` of the running scene's root layer.
template <auto Method> ReplyRoute entry(ActionId id) {
    return handled<Method>(id, RouteKind::Entry);
}

// `Method` of the hub.
template <auto Method> ReplyRoute hub(ActionId id) {
    return handled<Method>(id, RouteKind::Hub);
}

// `Method` of the result screen on the battle screen.
template <auto Method> ReplyRoute result(ActionId id) {
    return handled<Method>(id, RouteKind::Result);
}

// A screen row of a class not built yet, under the tag the hub gives that class.
inline ReplyRoute screenToCome(ActionId id, int tag, const char* name) {
    ReplyRoute row = withHandler(id, RouteKind::Screen, name, kToCome);
    row.tag = tag;
    return row;
}

// A screen row whose handler calls `Method` of a built screen class, under the class's tag.
template <auto Method> ReplyRoute screenRow(ActionId id, ReplyHandler handler) {
    using Screen = typename reply_detail::MemberClass<decltype(Method)>::type;
    ReplyRoute row = withHandler(id, RouteKind::Screen, handlerName<Method>(), std::move(handler));
    row.tag = Screen::kTag;
    return row;
}

// A screen row wired to `Method` of a built screen class.
template <auto Method> ReplyRoute screen(ActionId id) {
    return screenRow<Method>(id, on<Method>());
}

// The same for a handler with an extra last argument: `fixed`, or without it what the dispatch read for
// the row (the reward-centre count, the copy id).
template <auto Method> ReplyRoute screenWithExtra(ActionId id, std::optional<int> fixed = std::nullopt) {
    return screenRow<Method>(id, onWithExtra<Method>(fixed));
}

// The decoder, then the screen part of `row` (a screen row).
inline ReplyRoute modelThen(ModelDecoder decode, ReplyRoute row) {
    row.kind = RouteKind::ModelThenScreen;
    row.decoder = decode;
    return row;
}

// `opener` opens the screen through the hub, then the screen part of `row` follows.
inline ReplyRoute openThen(SpecialAction opener, ReplyRoute row) {
    row.kind = RouteKind::OpenThenScreen;
    row.special = opener;
    return row;
}

// `action` routes the reply; the screen part of `row` is the first screen it hands the reply to.
inline ReplyRoute specialThen(SpecialAction action, ReplyRoute row) {
    row.kind = RouteKind::Special;
    row.special = action;
    return row;
}

// `row` (a special row) also hands its reply to the screen part of each of `others`, in order.
inline ReplyRoute alsoTo(ReplyRoute row, std::initializer_list<ReplyRoute> others) {
    for (const ReplyRoute& other : others)
        row.alsoTo.push_back(ScreenTarget{other.tag, other.handlerName, other.handler});
    return row;
}

// The events screen's part of `row`; with the screen closed, `store` keeps the state in the model.
inline ReplyRoute eventsState(ModelDecoder store, ReplyRoute row) {
    row.kind = RouteKind::EventsState;
    row.decoder = store;
    return row;
}

} // namespace reply_rows
