#pragma once
// The reply dispatch: each reply message goes, by its action ID, to the client model, the screen that owns
// the feature, both, or one of the dispatch's own actions (scene changes, panels, popups, the wait overlay).
// An ID outside the table, a screen that is not open and a hub that does not exist all drop the message
// silently; a body that runs out of bytes stops what the dispatch itself reads from it and changes nothing
// more. Nothing here throws or fails back to the caller. Main thread only.

#include "net/ReplyRoute.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Node;
}
class ByteArray;
class DataDealCenter;

class ReplyDispatch {
public:
    // Routes one message; `link` is the dispatcher whose session a push may replace.
    static void dispatch(DataDealCenter& link, ByteArray& message);

    // The row for an action ID, or null when the ID is not in the table.
    static const ReplyRoute* findRoute(std::uint16_t actionId);
    // Every row, in ascending ID order.
    static const std::vector<ReplyRoute>& routes();

    // The routing table the dispatch uses from now on, built by `build` (and rebuilt by restoreRoutes);
    // until one is installed every message is dropped. The application delegate installs the game's.
    using RouteBuilder = std::vector<ReplyRoute> (*)();
    static void installRoutes(RouteBuilder build);

    // Replaces the screen handler of a row (a stand-in screen, a test); false when the ID has no row.
    static bool setHandler(std::uint16_t actionId, ReplyHandler handler);
    // The same for the further screen at `index` of a special row; false when it has none there.
    static bool setAlsoHandler(std::uint16_t actionId, std::size_t index, ReplyHandler handler);
    static bool setDecoder(std::uint16_t actionId, ModelDecoder decoder);
    // Back to the table as built (tests).
    static void restoreRoutes();

    // ---- what the routes and the reply actions share ----
    // Calls the handler on the target; false when either is missing or the target is not of its class.
    static bool handOver(const ReplyHandler& handler, engine::Node* target, ReplyContext& context);
    // The handler of the screen open under `tag` in the hub's screen host.
    static bool toScreen(ReplyContext& context, int tag, const ReplyHandler& handler);
    // The row's decoder, if it has one; returns what the decoder returned.
    static int decode(ReplyContext& context);
    // The hub, when the client model holds one.
    static engine::Node* hub();

private:
    static std::vector<ReplyRoute>& table();
    static ReplyRoute* findMutable(std::uint16_t actionId);
};
