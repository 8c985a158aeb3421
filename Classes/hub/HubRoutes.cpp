/*
 * Appends one block of rows to the reply routing table, each row tying an action id to what
 * answers it. Some rows name a handler on a screen or hub class, some run a model decoder before
 * the screen's handler, and the special ones call a function in reply_actions. Rows that were in
 * the vector before stay in front.
 */
#include "hub/HubRoutes.h"

#include "hub/GameCTR.h"
#include "hub/GameHomePage.h"
#include "hub/GameMenu.h"
#include "hub/GameWorld.h"
#include "hub/ReplyActions.h"
#include "model/ReplyDecoder.h"
#include "net/ReplyRows.h"

#include <algorithm>

using namespace reply_rows;
using namespace reply_actions;

namespace {
// The start menu, short enough for its rows to fit.
using M = GameMenu;
} // namespace

void addHubRoutes(std::vector<ReplyRoute>& rows) {
    rows.insert(
        rows.end(),
        {
            // Account, entry and notice board.
            entry<&M::recv_Regist>(1000),
            entry<&M::recv_Login>(1001),
            entry<&M::recv_AreaServerList_Beforehand>(1002),
            entry<&M::onUpdateResCallBack>(1006),
            entry<&M::recv_FastTrack>(1009),
            entry<&M::recv_GotoGame>(10010),
            entry<&GameCTR::recv_Actor_Create>(10011),
            entry<&GameCTR::recv_Actor_Troops>(10012),
            [] {
                // A special row has its function do the work, so the decoder is attached by hand:
                // noticeBoard runs it itself through ReplyDispatch::decode before it builds its
                // scene.
                ReplyRoute row = special(10013, noticeBoard);
                row.decoder = decoder<&GameData::recv_GameAnnouncement>();
                return row;
            }(),
            entry<&M::recv_Actor_Troops_Select>(10014),
            special(8996, openTopup),
            special(9000, backToStartMenu),
            modelThen(decoder<&GameData::recv_Data_Jar_Mod>(), screen<&GameHomePage::setJarInfo>(10141)),
            screen<&GameHomePage::recv_Data_Jar_Kick>(10142),
            modelThen(decoder<&GameData::recv_Data_Jar_Refresh>(), screen<&GameHomePage::refreshJarInfo>(10143)),
            hub<&GameWorld::recv_Data_Open_Announcement>(10145),
            screen<&GameHomePage::recv_Data_Open_RewardCentre>(10146),
            // The count the decoder returns goes to the home page as the handler's extra argument.
            [] {
                // Built as a screen row to get the handler stored, then turned into a special one
                // so that rewardCentreCount runs first. That function needs both fields: it gives
                // up without a decoder, and it passes the decoded count on to the stored handler.
                ReplyRoute row = screenWithExtra<&GameHomePage::onSetRewardCentreCallback>(10147);
                row.kind = RouteKind::Special;
                row.special = rewardCentreCount;
                row.decoder = decoder<&GameData::recv_Data_Reward_CentreData_Mod>();
                return row;
            }(),
            special(10158, goodsContents),
            // Chat, lineup view, questions and drop query.
            hub<&GameWorld::recv_Data_Chat>(10800),
            hub<&GameWorld::recv_Data_TroopsDetails>(10820),
            special(10900, questionPopup),
            special(10910, dropText),
            // Server pushes and the periodic sync.
            special(49990, syncStop),
            special(49991, newSession),
            special(49995, eventInfoPanel),
            special(49996, rewardNotice),
            special(49997, messagePopup),
            special(49999, messagePopup),
            special(50000, syncReply),
        });
}
