#pragma once
// The older twin of the battle result screen (hub screen tag 12): the hub opens it with a result's map id,
// result and stars, which it keeps. Nothing in the game opens it; it draws nothing of its own, sends
// nothing and reads no reply. Main thread only.

#include "hub/ScreenTags.h"

#include "engine/Scene.h"

#include <cstdint>

// Fills the hub's clearing opener; the app calls it at launch.
void registerGameClearingScreen();

class GameClearing : public engine::Layer {
public:
    static constexpr int kTag = screen_tag::GameClearing;

    static GameClearing* create();

    bool init() override;
    // Keeps the three values; always true.
    bool gameInit(int mapId, std::int8_t result, std::int8_t star);

    int getMapID() const { return m_mapID; }
    std::int8_t getResult() const { return m_result; }
    std::int8_t getStar() const { return m_star; }

private:
    int m_mapID = 0;
    std::int8_t m_result = 0;
    std::int8_t m_star = 0;
};
