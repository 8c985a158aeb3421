// Page 4 of the events screen: the month card.
#include "services/ActivityPages.h"

#include "services/GameActivity.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "model/GameData.h"

#include "engine/Log.h"

namespace month_card_page {

void build(GameActivity&) {
    engine::log("month_card_page: nothing to build yet");
}

void redraw(GameActivity&) {}

void onGet(GameActivity&, engine::Object*) {
    engine::log("month_card_page: no claim yet");
}

void onBuy(GameActivity&, engine::Object*) {}

void recvMonthCardMod(GameActivity&, ByteArray* reply, ActionId actionId) {
    GameData::getInstance()->recv_Data_Activity_MonthCardStatus(reply, actionId);
    GameGc::disappear(actionId, false);
}

} // namespace month_card_page
