// Page 2 of the events screen: the stamina altar.
#include "services/ActivityPages.h"

#include "services/ActivityPageKit.h"
#include "services/ActivityRewardForms.h"
#include "services/GameActivity.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "model/GameData.h"
#include "net/GameApp.h"

namespace source_page {

// Without data the page is still built, with state 0 and so a disabled claim button; nothing but
// the state is read from the data.
void build(GameActivity& screen) {
    const ActivityData* data = screen.data();
    const int state = data != nullptr ? data->sourceStatus : 0;
    activity_page_kit::addClaimPage(screen,
                                    activity_forms::makeSourceForm(activity_page_kit::panelSize(screen), state, &screen,
                                                                   menu_selector(GameActivity::onGetCallback)));
}

// The claim button is a direct child of the page body here, so one tag finds it.
void redraw(GameActivity& screen) {
    if (const ActivityData* data = screen.data())
        activity_forms::setClaimState(screen_kit::child(screen.pageBody(), activity_forms::kSourceClaimTag),
                                      data->sourceStatus);
}

// Leaves the button as it is: its state follows the model, which changes when the server's reply
// is read.
void onGet(GameActivity&, engine::Object*) {
    activity_page_kit::sendUnderWait(10186, &GameApp::send_Data_Activity_Source_Mod);
}

void recvSourceMod(GameActivity& screen, ByteArray* reply, ActionId actionId) {
    // The model takes the reply before screen.data() is read for the refresh; the wait closes
    // last.
    GameData::getInstance()->recv_Data_Activity_SourceStatus(reply, actionId);
    screen.onRefreshInterface(screen.data(), GameActivity::kSourcePage);
    GameGc::disappear(actionId, false);
}

} // namespace source_page
