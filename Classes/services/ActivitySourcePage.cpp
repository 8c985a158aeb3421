// Page 2 of the events screen: the stamina altar.
#include "services/ActivityPages.h"

#include "services/GameActivity.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "model/GameData.h"

#include "engine/Log.h"

namespace source_page {

void build(GameActivity&) {
    engine::log("source_page: nothing to build yet");
}

void redraw(GameActivity&) {}

void onGet(GameActivity&, engine::Object*) {
    engine::log("source_page: no claim yet");
}

void recvSourceMod(GameActivity&, ByteArray* reply, ActionId actionId) {
    GameData::getInstance()->recv_Data_Activity_SourceStatus(reply, actionId);
    GameGc::disappear(actionId, false);
}

} // namespace source_page
