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
            entry(1000, "GameMenu::recv_Regist", on<&M::recv_Regist>()),
            entry(1001, "GameMenu::recv_Login", on<&M::recv_Login>()),
            entry(1002, "GameMenu::recv_AreaServerList_Beforehand", on<&M::recv_AreaServerList_Beforehand>()),
            entry(1006, "GameMenu::onUpdateResCallBack", on<&M::onUpdateResCallBack>()),
            entry(1009, "GameMenu::recv_FastTrack", on<&M::recv_FastTrack>()),
            entry(10010, "GameMenu::recv_GotoGame", on<&M::recv_GotoGame>()),
            entry(10011, "GameCTR::recv_Actor_Create", on<&GameCTR::recv_Actor_Create>()),
            entry(10012, "GameCTR::recv_Actor_Troops", on<&GameCTR::recv_Actor_Troops>()),
            [] {
                ReplyRoute row = special(10013, noticeBoard);
                row.decoder = decoder<&GameData::recv_GameAnnouncement>();
                return row;
            }(),
            entry(10014, "GameMenu::recv_Actor_Troops_Select", on<&M::recv_Actor_Troops_Select>()),
            special(8996, openTopup),
            special(9000, backToStartMenu),
            modelThen(decoder<&GameData::recv_Data_Jar_Mod>(),
                      screen<&GameHomePage::setJarInfo>(10141, "GameHomePage::setJarInfo")),
            screen<&GameHomePage::recv_Data_Jar_Kick>(10142, "GameHomePage::recv_Data_Jar_Kick"),
            modelThen(decoder<&GameData::recv_Data_Jar_Refresh>(),
                      screen<&GameHomePage::refreshJarInfo>(10143, "GameHomePage::refreshJarInfo")),
            hub(10145, "GameWorld::recv_Data_Open_Announcement", on<&GameWorld::recv_Data_Open_Announcement>()),
            screen<&GameHomePage::recv_Data_Open_RewardCentre>(10146, "GameHomePage::recv_Data_Open_RewardCentre"),
            // The count the decoder returns goes to the home page as the handler's extra argument.
            [] {
                ReplyRoute row = special(10147, rewardCentreCount);
                row.decoder = decoder<&GameData::recv_Data_Reward_CentreData_Mod>();
                row.tag = GameHomePage::kTag;
                row.handlerName = "GameHomePage::onSetRewardCentreCallback";
                row.handler = onScreen<GameHomePage>([](GameHomePage& page, ByteArray*, ActionId, int count) {
                    page.onSetRewardCentreCallback(static_cast<short>(std::min(count, 0x7fff)));
                });
                return row;
            }(),
            special(10158, goodsContents),
            // Chat, lineup view, questions and drop query.
            hub(10800, "GameWorld::recv_Data_Chat", on<&GameWorld::recv_Data_Chat>()),
            hub(10820, "GameWorld::recv_Data_TroopsDetails", on<&GameWorld::recv_Data_TroopsDetails>()),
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
