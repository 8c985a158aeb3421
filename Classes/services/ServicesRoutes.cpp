/*
 * Appends the services' rows to the caller's routing table, pairing message IDs with what handles
 * them. Most rows name a method of one screen; a waitOnly row names no handler at all. Where the
 * model has to change as well, the row joins a GameData decoder to a screen method. The shop's
 * refresh goes through a small adapter, because its method takes market data from the model.
 */
#include "services/ServicesRoutes.h"

#include "services/GameAchievement.h"
#include "services/GameActivity.h"
#include "services/GameMarket.h"
#include "services/GameTopup.h"

#include "hub/ScreenTags.h"
#include "model/GameData.h"
#include "model/ReplyDecoder.h"
#include "net/ReplyRows.h"
#include "services/GameSocial.h"
#include "services/GameTask.h"

using namespace reply_rows;

namespace {

// Adapter for row 10157. The message, its ID and the last argument are ignored, because the
// decoder in the same row has already put the new offer into the model.
bool refreshMarket(engine::Node* target, ByteArray*, ActionId, int) {
    // The target arrives as a plain node, so its type is checked first; anything but a GameMarket,
    // null included, is answered with false and left untouched.
    auto* shop = dynamic_cast<GameMarket*>(target);
    if (shop == nullptr)
        return false;
    // Reads the model at the moment of the call, which is why the decoder has to come before the
    // screen in the row.
    return shop->onRefreshInterface(GameData::getInstance()->marketData.get());
}

} // namespace

// Calling this twice on one table would add the rows twice, as nothing here looks for an ID
// already present.
void addServicesRoutes(std::vector<ReplyRoute>& rows) {
    // Inserted at the end, so rows already in the table keep their order. 10171 and 10172 share
    // one handler. 8306, which GameTopup names as its gift reply, is waitOnly, so no method of
    // that screen is named for it; only 8305 leads there.
    rows.insert(rows.end(),
                {
                    // Payment and gifts.
                    screen<&GameTopup::recv_Data_Pay>(8305),
                    waitOnly(8306),
                    waitOnly(8307),
                    waitOnly(10149),
                    screen<&GameMarket::recv_Data_Market_Buy>(10156),
                    // The changed offer is in the model first; the shop reloads the shelf it shows, whichever changed.
                    modelThen(decoder<&GameData::recv_Data_Market_Reset>(),
                              screenRow<&GameMarket::onRefreshInterface>(10157, refreshMarket)),
                    screen<&GameSocial::recv_Data_Strangeness_Data>(10171),
                    screen<&GameSocial::recv_Data_Strangeness_Data>(10172),
                    screen<&GameSocial::recv_Data_Give>(10173),
                    screen<&GameSocial::recv_Data_Get>(10174),
                    screen<&GameSocial::recv_Data_One_Key_Operation>(10175),
                    screen<&GameSocial::recv_Data_Apply>(10176),
                    screen<&GameSocial::recv_Data_Delete>(10177),
                    fightAck(10178),
                    screen<&GameSocial::recv_Data_Apply_For_Friends>(10179),
                    screen<&GameActivity::recv_Data_Activity_Wager_Refresh>(10182),
                    screen<&GameActivity::recv_Data_Activity_Wager_Draw>(10183),
                    screen<&GameActivity::recv_Data_Activity_DarkToken_Publicise>(10184),
                    screen<&GameActivity::recv_Data_Activity_Exchange>(10185),
                    // With the events screen closed, 10186, 10187 and 10189 store their one byte in the events record's
                    // state field, and 10194 {level, state} in its privilege map when the level is held.
                    eventsState(decoder<&GameData::recv_Data_Activity_SourceStatus>(),
                                screen<&GameActivity::recv_Data_Activity_Source_Mod>(10186)),
                    eventsState(decoder<&GameData::recv_Data_Activity_VipGiftStatus>(),
                                screen<&GameActivity::recv_Data_Activity_ViPGift_Mod>(10187)),
                    waitOnly(10188),
                    eventsState(decoder<&GameData::recv_Data_Activity_MonthCardStatus>(),
                                screen<&GameActivity::recv_Data_Activity_MonthCard_Mod>(10189)),
                    waitOnly(10193),
                    eventsState(decoder<&GameData::recv_Data_Activity_PrivilegeStatus>(),
                                screen<&GameActivity::recv_Data_Activity_ViP_PRIVILEGE_Mod>(10194)),
                    // Called with (message, ID, 1): one claimed entry.
                    screenWithExtra<&GameAchievement::recv_Data_Achievement_Get_Reward>(10192, 1),
                    screenWithExtra<&GameTask::recv_Data_Debriefing_Get_Reward>(10197, 1),
                    screen<&GameTask::recv_Data_Debriefing_Get_Reward_One_Key_Auto>(10198),
                    // Pushed tasks reach the model only through the open screen.
                    screen<&GameTask::recv_Data_Debriefing_Add>(10199),
                });
}
