// Page 5 of the events screen: the VIP privileges.
#include "services/ActivityPages.h"

#include "services/GameActivity.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "model/GameData.h"

#include "engine/Log.h"

namespace privilege_page {

void build(GameActivity&) {
    engine::log("privilege_page: nothing to build yet");
}

void redraw(GameActivity&) {}

void onGet(GameActivity&, engine::Object*) {
    engine::log("privilege_page: no claim yet");
}

void onLeft(GameActivity&, engine::Object*) {}

void onRight(GameActivity&, engine::Object*) {}

void onExplain(GameActivity&, engine::Object*) {}

void recvPrivilegeMod(GameActivity&, ByteArray* reply, ActionId actionId) {
    GameData::getInstance()->recv_Data_Activity_PrivilegeStatus(reply, actionId);
    GameGc::disappear(actionId, false);
}

} // namespace privilege_page
