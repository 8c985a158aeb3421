// Page 3 of the events screen: the VIP gift.
#include "services/ActivityPages.h"

#include "services/ActivityPageKit.h"
#include "services/ActivityRewardForms.h"
#include "services/GameActivity.h"
#include "services/MarketKit.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "model/GameData.h"
#include "net/GameApp.h"

namespace vip_gift_page {

void build(GameActivity& screen) {
    const ActivityData* data = screen.data();
    // The reward list and its state are read through data, so without it no page is added at all,
    // unlike the altar's.
    if (data == nullptr)
        return;
    activity_page_kit::addClaimPage(
        screen, activity_forms::makeVipRewardFrom(activity_page_kit::panelSize(screen), *data, &screen,
                                                  menu_selector(GameActivity::onVipGetCallback),
                                                  menu_selector(GameActivity::onVipExplainCallback), &screen));
}

// The button lies two levels deep, in the reward panel inside the page. Only its state is renewed;
// the reward icons stay those that build made.
void redraw(GameActivity& screen) {
    if (const ActivityData* data = screen.data())
        activity_forms::setClaimState(
            screen_kit::at(screen.pageBody(), {activity_forms::kVipPanelTag, activity_forms::kPanelClaimTag}),
            data->vipGiftStatus);
}

// Sends the claim only; the gift's state in the model is renewed by recvVipGiftMod.
void onGet(GameActivity&, engine::Object*) {
    activity_page_kit::sendUnderWait(10188, &GameApp::send_Data_Activity_Vip_Get);
}

void onExplain(GameActivity&, engine::Object*) {
    market_kit::showVipExplain();
}

void recvVipGiftMod(GameActivity& screen, ByteArray* reply, ActionId actionId) {
    // Read into the model first, so that the refresh below passes on the new vipGiftStatus.
    GameData::getInstance()->recv_Data_Activity_VipGiftStatus(reply, actionId);
    screen.onRefreshInterface(screen.data(), GameActivity::kVipGiftPage);
    GameGc::disappear(actionId, false);
}

} // namespace vip_gift_page
