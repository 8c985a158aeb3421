// Page 3 of the events screen: the VIP gift.
#include "services/ActivityPages.h"

#include "services/GameActivity.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "model/GameData.h"

#include "engine/Log.h"

namespace vip_gift_page {

void build(GameActivity&) {
    engine::log("vip_gift_page: nothing to build yet");
}

void redraw(GameActivity&) {}

void onGet(GameActivity&, engine::Object*) {
    engine::log("vip_gift_page: no claim yet");
}

void onExplain(GameActivity&, engine::Object*) {}

void recvVipGiftMod(GameActivity&, ByteArray* reply, ActionId actionId) {
    GameData::getInstance()->recv_Data_Activity_VipGiftStatus(reply, actionId);
    GameGc::disappear(actionId, false);
}

} // namespace vip_gift_page
