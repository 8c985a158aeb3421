#pragma once
// The reply dispatch's own actions and the lookups they share: where the hub, its layers and the open screens
// are, the wait overlay, and one function per special route or opener of the routing table. A lookup that
// finds nothing returns null; an action whose body runs out of bytes does nothing with what it read.

#include "net/ReplyRoute.h"

namespace engine {
class Node;
}

namespace reply_actions {

// ---- where things are ----
// The hub when the model holds one, else null.
engine::Node* hubNode();
bool hubExists();
// A child of the hub's form layer (2 screen host, 9 panel layer, 10 tip layer, 11 animation layer).
engine::Node* hubLayer(int tag);
// The screen open under `tag` in the hub's screen host, or null.
engine::Node* openScreen(int tag);
// The result screen on the open battle screen, or null.
engine::Node* resultScreen();
// Calls the handler on the target; false when either is missing or the target is not of its class.
bool handOver(const ReplyHandler& handler, engine::Node* target, ReplyContext& context);
// The screen part of a route: the handler of the screen under `tag`, when that screen is open.
bool toScreen(ReplyContext& context, int tag, const ReplyHandler& handler);
// The row's decoder, if it has one yet; returns what the decoder returned.
int decode(ReplyContext& context);

// ---- the wait overlay ----
void dismissWait(int actionId);
void dismissAnyWait();

// ---- special routes (the whole route) ----
bool noticeBoard(ReplyContext& context);
bool backToStartMenu(ReplyContext& context);
bool openTopup(ReplyContext& context);
bool rewardCentreCount(ReplyContext& context);
bool goodsContents(ReplyContext& context);
bool appraisal(ReplyContext& context);
bool questionPopup(ReplyContext& context);
bool dropText(ReplyContext& context);
bool syncStop(ReplyContext& context);
bool newSession(ReplyContext& context);
bool eventInfoPanel(ReplyContext& context);
bool rewardNotice(ReplyContext& context);
bool messagePopup(ReplyContext& context);
bool syncReply(ReplyContext& context);

// ---- openers (true: hand the message to the opened screen) ----
bool openIntensify(ReplyContext& context);
bool openEvolve(ReplyContext& context);
bool openCEvolve(ReplyContext& context);
bool openTavern(ReplyContext& context);
bool openRob(ReplyContext& context);
bool openStaircase(ReplyContext& context);
bool openCopyFb(ReplyContext& context);

} // namespace reply_actions
