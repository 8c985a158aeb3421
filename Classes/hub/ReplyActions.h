#pragma once
// The reply dispatch's own actions: one function per special route or opener of the routing table (scene
// changes, panels, popups, pushes). An action whose body runs out of bytes does nothing with what it read;
// one whose hub, layer or unit is missing does nothing at all.

#include "net/ReplyRoute.h"

namespace reply_actions {

// Turns the hub's sync off, forgets the hub and opens a new start menu in its reconnect mode (a failed
// batch, the server's push 9000).
void leaveForStartMenu();

// ---- special routes (the whole route) ----
bool noticeBoard(ReplyContext& context);
bool backToStartMenu(ReplyContext& context);
bool openTopup(ReplyContext& context);
bool rewardCentreCount(ReplyContext& context);
bool goodsContents(ReplyContext& context);
bool appraisal(ReplyContext& context);
// The row's screen, then each further screen of the row that is open (a craft also refreshes the bag).
bool toEachScreen(ReplyContext& context);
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
