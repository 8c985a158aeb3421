// Page 4 of the events screen: the month card.
#include "services/ActivityPages.h"

#include "services/ActivityPageKit.h"
#include "services/ActivityRewardForms.h"
#include "services/GameActivity.h"
#include "services/MarketKit.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "model/GameData.h"
#include "net/GameApp.h"

namespace month_card_page {

void build(GameActivity& screen) {
    const ActivityData* data = screen.data();
    if (data == nullptr)
        return;
    // The buttons call the screen, which forwards to onGet and onBuy below.
    activity_page_kit::addClaimPage(
        screen, activity_forms::makeMonthRewardFrom(activity_page_kit::panelSize(screen), *data, &screen,
                                                    menu_selector(GameActivity::onMonthGetCallback),
                                                    menu_selector(GameActivity::onMonthBuyCallback), &screen));
}

void redraw(GameActivity& screen) {
    // Only the claim button changes; the rest of the page stays as built. The button is found
    // through the panel tag and then the claim tag, so both must match the tree that build puts
    // under the body.
    if (const ActivityData* data = screen.data())
        activity_forms::setClaimState(
            screen_kit::at(screen.pageBody(), {GameActivity::kMonthCardPanelTag, GameActivity::kMonthCardClaimTag}),
            data->monthCardStatus);
}

// The overlay opens under 10193, and the reply has to carry the same id for recvMonthCardMod to
// close it.
void onGet(GameActivity&, engine::Object*) {
    activity_page_kit::sendUnderWait(10193, &GameApp::send_Data_Activity_Month_Card_Get);
}

// Buying goes through top-up; this page never orders anything itself.
void onBuy(GameActivity&, engine::Object*) {
    market_kit::openTopup();
}

// The reply is stored in GameData before the refresh, so the page is redrawn from the new status.
// The overlay is dismissed last.
void recvMonthCardMod(GameActivity& screen, ByteArray* reply, ActionId actionId) {
    GameData::getInstance()->recv_Data_Activity_MonthCardStatus(reply, actionId);
    screen.onRefreshInterface(screen.data(), GameActivity::kMonthCardPage);
    GameGc::disappear(actionId, false);
}

} // namespace month_card_page
