// The scripted tutorial battles, built from the packaged tables.
#include "tutorial/GameGuideManage.h"

#include "engine/Log.h"

bool GameGuideManage::playScriptedBattle(int zOrderAndTag) {
    engine::log("GameGuideManage: scripted battle %d not built yet", zOrderAndTag);
    return false;
}
