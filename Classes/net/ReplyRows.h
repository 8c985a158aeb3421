#pragma once
// The row makers every subsystem's routes file uses: one function per route kind. A row whose handler is
// empty belongs to a screen that is not built yet (its replies are dropped as for a closed screen); a
// screen row wired to a built class takes its tag from the class (`kTag`), so the two cannot disagree.

#include "net/ActionId.h"
#include "net/ReplyRoute.h"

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

inline ReplyRoute entry(ActionId id, const char* name, ReplyHandler handler) {
    return withHandler(id, RouteKind::Entry, name, std::move(handler));
}

inline ReplyRoute hub(ActionId id, const char* name, ReplyHandler handler) {
    return withHandler(id, RouteKind::Hub, name, std::move(handler));
}

inline ReplyRoute result(ActionId id, const char* name, ReplyHandler handler) {
    return withHandler(id, RouteKind::Result, name, std::move(handler));
}

// A screen row of a class not built yet, under the tag the hub gives that class.
inline ReplyRoute screenToCome(ActionId id, int tag, const char* name) {
    ReplyRoute row = withHandler(id, RouteKind::Screen, name, kToCome);
    row.tag = tag;
    return row;
}

// A screen row wired to `Method` of a built screen class.
template <auto Method> ReplyRoute screen(ActionId id, const char* name) {
    using Screen = typename reply_detail::MemberClass<decltype(Method)>::type;
    ReplyRoute row = withHandler(id, RouteKind::Screen, name, on<Method>());
    row.tag = Screen::kTag;
    return row;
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

// The events screen's part of `row`; with the screen closed, `store` keeps the state in the model.
inline ReplyRoute eventsState(ModelDecoder store, ReplyRoute row) {
    row.kind = RouteKind::EventsState;
    row.decoder = store;
    return row;
}

} // namespace reply_rows
