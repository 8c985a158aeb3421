#include "battle/GameClearing_0.h"

GameClearing_0* GameClearing_0::create() {
    return engine::createAutoreleased<GameClearing_0>();
}

bool GameClearing_0::init() {
    return engine::Layer::init();
}

void GameClearing_0::gameInit(int mapId, int8_t result, int8_t star) {
    m_mID = mapId;
    m_result = result;
    m_star = star;
}
