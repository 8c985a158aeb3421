// Page 0 of the events screen: the card-flip lottery.
#include "services/ActivityPages.h"

#include "services/GameActivity.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"

namespace wager_page {

void build(GameActivity&, bool) {}

void redraw(GameActivity&) {}

void onRefresh(GameActivity&) {}

void onStart(GameActivity&) {}

bool onCard(GameActivity&, GameTableView*, int) {
    return false;
}

void recvRefresh(GameActivity&, ByteArray*, ActionId actionId) {
    GameGc::disappear(actionId, false);
}

void recvDraw(GameActivity&, ByteArray*, ActionId actionId) {
    GameGc::disappear(actionId, false);
}

} // namespace wager_page
