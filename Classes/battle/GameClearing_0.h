#pragma once
// The result and reward screen that closes a battle: the battle screen puts it on its own content layer
// (tag 4) and sends the mode's clearing request; the clearing reply fills it. It decides no outcome: every
// number it shows comes from the reply or the player record. Main thread only.

#include "engine/Scene.h"

#include <cstdint>

class GameClearing_0 : public engine::Layer {
public:
    static GameClearing_0* create();
    bool init() override;

    // Stores the map id, outcome and stars, then builds the screen.
    void gameInit(int mapId, int8_t result, int8_t star);

    // The battle hands over its mode and ids, so continue knows where to go even before a reply.
    void setChannel(int8_t channel) { m_channel = channel; }
    int8_t getChannel() const { return m_channel; }
    void setDifficultyValue(int8_t difficulty) { m_difficultyValue = difficulty; }
    int8_t getDifficultyValue() const { return m_difficultyValue; }
    void setChapterID(int32_t chapterId) { m_chapterID = chapterId; }
    int32_t getChapterID() const { return m_chapterID; }
    void setSectionID(int32_t sectionId) { m_sectionID = sectionId; }
    int32_t getSectionID() const { return m_sectionID; }
    int32_t getMID() const { return m_mID; }
    int8_t getResult() const { return m_result; }
    int8_t getStar() const { return m_star; }

private:
    int8_t m_channel = 0;
    int8_t m_difficultyValue = 0;
    int32_t m_chapterID = 0;
    int32_t m_sectionID = 0;
    int32_t m_mID = 0;
    int8_t m_result = 0;
    int8_t m_star = 0;
};
