/*
 * Routes one reply: dispatch() finds the row for the message's action id, and the row's kind
 * decides whether the body goes to a model decoder, to a handler, to both, or to a special action.
 * The rows live in one table, built on first use and rebuilt by installRoutes() and
 * restoreRoutes(). The lookup is a binary search, so a builder has to return the rows in ascending
 * action id. The hub and its screens come from the installed ReplyTargets; without one, replies
 * meant for them reach no handler.
 */
#include "net/ReplyDispatch.h"

#include "net/ByteArray.h"
#include "net/ReplyTargets.h"
#include "net/WaitOverlay.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

using namespace engine;

namespace {

constexpr int kRootLayerTag = 0;
std::vector<ReplyRoute> noRoutes() {
    return {};
}
ReplyDispatch::RouteBuilder g_build = &noRoutes;

Node* screenUnderHub(int tag) {
    ReplyTargets* targets = ReplyTargetsSeam::get();
    return targets ? targets->screen(tag) : nullptr;
}

Node* resultScreen() {
    ReplyTargets* targets = ReplyTargetsSeam::get();
    return targets ? targets->resultScreen() : nullptr;
}
constexpr std::uint16_t kCopyFightAck = 10252;

// The storage behind a short body may still hold an older message. The reply queue limits reads to
// the body; a message that comes without that limit is read from an exact copy.
std::unique_ptr<ByteArray> boundedCopy(ByteArray& message) {
    const int end = static_cast<int>(message.wr_ptr() - message.base());
    // A buffer filled to its capacity is already limited by that capacity. With 40 bytes written
    // in a capacity of 1024, a copy is needed unless reads are limited already.
    if (end < 0 || static_cast<unsigned int>(end) == message.capacity() || message.readsLimitedToWritten())
        return nullptr;
    // Kept from going negative, because -1 as an unsigned size would ask for about four billion
    // bytes.
    const int length = std::max(message.length(), 0);
    auto copy = std::make_unique<ByteArray>(static_cast<unsigned int>(length));
    copy->copy(message.rd_ptr(), length);
    copy->action = message.action;
    copy->kind = message.kind;
    copy->tag = message.tag;
    copy->flag = message.flag;
    return copy;
}

// "GameMenu::recv_Login" -> "GameMenu".
std::string classOf(const char* handlerName) {
    const char* colons = std::strstr(handlerName, "::");
    return colons ? std::string(handlerName, colons) : std::string(handlerName);
}

void toEntryScene(ReplyContext& context) {
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running)
        return;
    if (ReplyDispatch::handOver(context.route.handler, running->getChildByTag(kRootLayerTag), context))
        return;
    log("is no %s object", classOf(context.route.handlerName).c_str());
}

void toEventsScreen(ReplyContext& context) {
    if (!ReplyDispatch::hub())
        return;
    // The screen is tried first, and the decoder gets the body only when no handler took it, so a
    // reply the screen accepted is not decoded a second time.
    if (ReplyDispatch::toScreen(context, context.route.tag, context.route.handler))
        return;
    // The events screen is closed: the state it would have shown is kept in the model.
    ReplyDispatch::decode(context);
}

void fightAcknowledged(ReplyContext& context) {
    dismissWaitOverlay(context.actionId);
    if (context.route.actionId == kCopyFightAck) {
        log("cmdType:%d", context.actionId);
        return;
    }
    log("返回空，同时返回战斗初始化战场 10240");
}

void route(ReplyContext& context) {
    using D = ReplyDispatch;
    const ReplyRoute& row = context.route;
    switch (row.kind) {
    case RouteKind::Model:
        D::decode(context);
        return;
    case RouteKind::Screen:
        D::toScreen(context, row.tag, row.handler);
        return;
    case RouteKind::ModelThenScreen:
        D::decode(context);
        D::toScreen(context, row.tag, row.handler);
        return;
    case RouteKind::ModelThenWait:
        D::decode(context);
        dismissWaitOverlay(context.actionId);
        return;
    case RouteKind::WaitOnly:
        dismissWaitOverlay(context.actionId);
        return;
    case RouteKind::Entry:
        toEntryScene(context);
        return;
    case RouteKind::Hub:
        D::handOver(row.handler, D::hub(), context);
        return;
    case RouteKind::Result:
        D::handOver(row.handler, resultScreen(), context);
        return;
    case RouteKind::FightAck:
        fightAcknowledged(context);
        return;
    // The order matters: the opener runs only with a hub, and the screen is looked up only after
    // the opener returned true, since it may not exist before. If the opener refuses, toScreen is
    // skipped and the overlay is dismissed.
    case RouteKind::OpenThenScreen:
        // A screen that takes the reply dismisses its own overlay; one refused or opened nowhere goes here.
        if (!(D::hub() && row.special && row.special(context) && D::toScreen(context, row.tag, row.handler)))
            dismissWaitOverlay(context.actionId);
        return;
    case RouteKind::EventsState:
        toEventsScreen(context);
        return;
    case RouteKind::Special:
        if (row.special)
            row.special(context);
        return;
    }
}

bool byId(const ReplyRoute& row, std::uint16_t actionId) {
    return row.actionId < actionId;
}

} // namespace

void ReplyDispatch::dispatch(DataDealCenter& link, ByteArray& message) {
    // Only the low 16 bits name the action: 0x0001280C becomes 0x280C, which is 10252.
    const auto actionId = static_cast<std::uint16_t>(message.action & 0xFFFF);
    const ReplyRoute* found = findRoute(actionId);
    if (!found)
        return;
    // A copy: a handler may rewire the table while it runs.
    const ReplyRoute row = *found;
    // When a copy is made, it lives only until this function returns, so a handler must not keep
    // the message pointer.
    std::unique_ptr<ByteArray> bounded = boundedCopy(message);
    ByteArray& body = bounded ? *bounded : message;
    ReplyContext context{row, body, link, static_cast<ActionId>(actionId)};
    route(context);
}

std::vector<ReplyRoute>& ReplyDispatch::table() {
    static std::vector<ReplyRoute> rows = g_build();
    return rows;
}

void ReplyDispatch::installRoutes(RouteBuilder build) {
    g_build = build ? build : &noRoutes;
    // Replacing the rows makes pointers from findRoute() invalid, which is why dispatch() works on
    // its own copy of the row.
    table() = g_build();
}

const std::vector<ReplyRoute>& ReplyDispatch::routes() {
    return table();
}

// lower_bound gives the first row whose id is not below the wanted one, so the id must still be
// compared: with rows 10 and 30, asking for 20 lands on 30 and returns null. Of rows with the same
// id, the first is found.
ReplyRoute* ReplyDispatch::findMutable(std::uint16_t actionId) {
    std::vector<ReplyRoute>& rows = table();
    auto at = std::lower_bound(rows.begin(), rows.end(), actionId, byId);
    return at != rows.end() && at->actionId == actionId ? &*at : nullptr;
}

const ReplyRoute* ReplyDispatch::findRoute(std::uint16_t actionId) {
    return findMutable(actionId);
}

// The change lasts until the table is rebuilt; an unknown id returns false and adds no row.
bool ReplyDispatch::setHandler(std::uint16_t actionId, ReplyHandler handler) {
    ReplyRoute* row = findMutable(actionId);
    if (!row)
        return false;
    row->handler = std::move(handler);
    return true;
}

bool ReplyDispatch::setAlsoHandler(std::uint16_t actionId, std::size_t index, ReplyHandler handler) {
    ReplyRoute* row = findMutable(actionId);
    if (!row || index >= row->alsoTo.size())
        return false;
    row->alsoTo[index].handler = std::move(handler);
    return true;
}

bool ReplyDispatch::setDecoder(std::uint16_t actionId, ModelDecoder decoder) {
    ReplyRoute* row = findMutable(actionId);
    if (!row)
        return false;
    // A null decoder is accepted; decode() then returns 0 and leaves the message unread.
    row->decoder = decoder;
    return true;
}

void ReplyDispatch::restoreRoutes() {
    table() = g_build();
}

// True only when the handler ran and itself returned true, so a caller cannot tell a closed screen
// from a refusal.
bool ReplyDispatch::handOver(const ReplyHandler& handler, Node* target, ReplyContext& context) {
    if (!handler || !target)
        return false;
    return handler(target, &context.message, context.actionId, context.extra);
}

bool ReplyDispatch::toScreen(ReplyContext& context, int tag, const ReplyHandler& handler) {
    return handOver(handler, screenUnderHub(tag), context);
}

int ReplyDispatch::decode(ReplyContext& context) {
    if (!context.route.decoder)
        return 0;
    return context.route.decoder(&context.message, context.actionId);
}

Node* ReplyDispatch::hub() {
    ReplyTargets* targets = ReplyTargetsSeam::get();
    return targets ? targets->hub() : nullptr;
}
