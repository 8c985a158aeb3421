// Pages 6 and later of the events screen: the exchange offers.
#include "services/ActivityPages.h"

#include "services/GameActivity.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"

#include "engine/Log.h"

namespace exchange_page {

void build(GameActivity&, int offer) {
    engine::log("exchange_page: nothing to build yet for offer %d", offer);
}

void redraw(GameActivity&, int) {}

void onExchangeItem(GameActivity&, engine::Object*) {
    engine::log("exchange_page: no exchange yet");
}

void onExchangeItem_0(GameActivity&, engine::Object*) {}

void onViewExchangeItem(GameActivity&, engine::Object*) {}

void recvExchange(GameActivity&, ByteArray*, ActionId actionId) {
    GameGc::disappear(actionId, false);
}

} // namespace exchange_page
