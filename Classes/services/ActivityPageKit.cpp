/*
 * Sizes and places a claim page's single node within the events screen, and opens the wait overlay
 * before a claim is sent.
 */
#include "services/ActivityPageKit.h"

#include "services/GameActivity.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"

namespace activity_page_kit {

namespace {
constexpr float kPageTopGap = 4;
}

engine::Size panelSize(GameActivity& screen) {
    engine::Node* panel = screen_kit::child(screen.content(), GameActivity::kPagePanelTag);
    return panel != nullptr ? panel->getContentSize() : engine::Size(GameActivity::kPageWidth, screen.getTempPosY());
}

void addClaimPage(GameActivity& screen, engine::Node* page) {
    screen.addPageNode(page, GameActivity::kPageBodyTag, screen.getTempPosY() - kPageTopGap);
}

// The overlay comes first, so that even an immediate reply finds one to dismiss.
void sendUnderWait(ActionId actionId, void (*send)()) {
    GameGc::show(actionId);
    send();
}

} // namespace activity_page_kit
