// Page 1 of the events screen: the dark-token board.
#include "services/ActivityPages.h"

#include "services/GameActivity.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"

namespace dark_token_page {

void build(GameActivity&) {}

void redraw(GameActivity&) {}

void onPublish(GameActivity&) {}

void recvPublicise(GameActivity&, ByteArray*, ActionId actionId) {
    GameGc::disappear(actionId, false);
}

} // namespace dark_token_page
