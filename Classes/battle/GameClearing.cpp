#include "battle/GameClearing.h"

#include "hub/WorldScreens.h"

using namespace engine;

void registerGameClearingScreen() {
    WorldScreens::instance().clearing = [](int mapId, char result, char star) -> Node* {
        GameClearing* screen = GameClearing::create();
        if (screen == nullptr ||
            !screen->gameInit(mapId, static_cast<std::int8_t>(result), static_cast<std::int8_t>(star)))
            return nullptr;
        return screen;
    };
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
