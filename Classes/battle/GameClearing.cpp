/*
 * Hooks this layer into the hub's table of screens and builds it in two steps, init and then
 * gameInit, which stores its arguments unchecked.
 */
#include "battle/GameClearing.h"

#include "hub/WorldScreens.h"

using namespace engine;

void registerGameClearingScreen() {
    registerScreen<GameClearing>(&WorldScreens::clearing);
}

GameClearing* GameClearing::create() {
    return createAutoreleased<GameClearing>();
}

bool GameClearing::init() {
    return Layer::init();
}

bool GameClearing::gameInit(int mapId, std::int8_t result, std::int8_t star) {
    m_mapID = mapId;
    m_result = result;
    m_star = star;
    return true;
}
