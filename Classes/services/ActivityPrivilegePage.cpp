// Page 5 of the events screen: the VIP privileges.
#include "services/ActivityPages.h"

#include "services/ActivityPageKit.h"
#include "services/ActivityPrivilegeForm.h"
#include "services/GameActivity.h"
#include "services/MarketKit.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "model/GameData.h"
#include "model/records/Hero.h"
#include "net/GameApp.h"

#include "engine/Log.h"

namespace privilege_page {

namespace {

// One screen object is both the buttons' target and the strip's table delegate, held as a plain
// pointer that keeps nothing alive.
privilege_form::Handlers handlers(GameActivity& screen) {
    privilege_form::Handlers h;
    h.target = &screen;
    h.claim = menu_selector(GameActivity::onprivilegeGetCallback);
    h.left = menu_selector(GameActivity::onCutoverLCallback);
    h.right = menu_selector(GameActivity::onCutoverRCallback);
    h.explain = menu_selector(GameActivity::onvipPrivilegeExplainCallback);
    h.delegate = &screen;
    return h;
}

engine::Node* panelOf(GameActivity& screen) {
    return screen_kit::child(screen.pageBody(), privilege_form::kPanelTag);
}

// Shows the level `step` away from the one on display; nothing past 0 or 15.
void step(GameActivity& screen, int by, const char* line) {
    // The page has no variable for the current level: it is read back from the panel, so without a
    // panel there is nothing to step from.
    engine::Node* panel = panelOf(screen);
    const ActivityData* data = screen.data();
    if (panel == nullptr || data == nullptr)
        return;
    // The range is checked after the log, so a press at the edge is logged too: at 15 with by = 1,
    // wanted is 16, steppedLevel gives -1 and the panel stays as it is.
    const int wanted = privilege_form::shownLevel(panel) + by;
    engine::log(line, wanted);
    if (privilege_form::steppedLevel(privilege_form::shownLevel(panel), by) < 0)
        return;
    privilege_form::setprivilegeReward(panel, privilege_form::rewardsOf(*data, wanted),
                                       privilege_form::stateOf(*data, wanted), wanted, &screen);
}

} // namespace

void build(GameActivity& screen) {
    const ActivityData* data = screen.data();
    if (data == nullptr)
        return;
    // Without a hero the page opens at level 0; a player's level of 20 would open at 15.
    const Hero* hero = GameData::getInstance()->hero.get();
    const int level = privilege_form::openingLevel(hero != nullptr ? hero->vipLevel : 0);
    activity_page_kit::addClaimPage(screen, privilege_form::makePrivilegeFrom(activity_page_kit::panelSize(screen),
                                                                              *data, level, handlers(screen)));
}

// Only the claim button is brought up to date, for the level on display, so the player is not
// thrown back to the opening level.
void redraw(GameActivity& screen) {
    if (const ActivityData* data = screen.data())
        privilege_form::setPrivilegeFrom(screen.pageBody(), *data);
}

// Level 0 is a valid package, so only a negative value, the sign of no panel, stops the claim. The
// level sent is the one on display, which may differ from the player's own.
void onGet(GameActivity& screen, engine::Object*) {
    const int level = privilege_form::shownLevel(panelOf(screen));
    if (level < 0)
        return;
    engine::log("vip  =  %d", level);
    GameGc::show(10194);
    GameApp::send_Data_Activity_Vip_Privilege_Get(static_cast<char>(level));
}

void onLeft(GameActivity& screen, engine::Object*) {
    step(screen, -1, "vL->>>>>>>>>>>>>>>>>>>>>>>>>vip =  %d");
}

void onRight(GameActivity& screen, engine::Object*) {
    step(screen, 1, "vR->>>>>>>>>>>>>>>>>>>>>>>>>vip =  %d");
}

void onExplain(GameActivity& screen, engine::Object*) {
    const int level = privilege_form::shownLevel(panelOf(screen));
    if (level < 0)
        return;
    market_kit::showVipExplain(privilege_form::explainTexts(level));
}

// The reply must reach the model first, because screen.data() is read for the refresh right after;
// the wait is closed last.
void recvPrivilegeMod(GameActivity& screen, ByteArray* reply, ActionId actionId) {
    GameData::getInstance()->recv_Data_Activity_PrivilegeStatus(reply, actionId);
    screen.onRefreshInterface(screen.data(), GameActivity::kPrivilegePage);
    GameGc::disappear(actionId, false);
}

} // namespace privilege_page
