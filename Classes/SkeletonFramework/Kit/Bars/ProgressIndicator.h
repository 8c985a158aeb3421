#pragma once
// A progress bar of stretch boxes, optionally on a background and with a level-up overlay. It
// fills at once (setRatio) or in 0.05 s ticks (setRatioWithAction); a fill past 1.0 flashes the
// overlay for 0.25 s, empties the bar and goes on to the next level. progressIndicator() is null
// for a null bar file, a negative width or art that does not load.

#include "engine/Node.h"
#include "engine/Selectors.h"

namespace engine {
class LabelTTF;
}
class StretchBox;

class ProgressIndicator : public engine::Node {
public:
    static constexpr float kTickSeconds = 0.05f;
    // Flashing ticks after the one that crosses a level; the tick after them resets the bar.
    static constexpr int kFlashTicks = 4;

    static ProgressIndicator* progressIndicator(engine::Object* target, engine::SEL_MenuHandler selector,
                                                const char* barFile, const char* backgroundFile, float width,
                                                const char* text, float ratio, const char* levelUpFile);
    bool init(const char* barFile, const char* backgroundFile, float width, float ratio, const char* levelUpFile);

    void setRatio(float ratio);
    float getRatio() const { return m_ratio; }
    void setRatioWithAction(float from, float to, float duration);
    void updateTime(float dt);
    // The label stays empty.
    void setText(const char*) {}

    float getTargetRatio() const { return m_targetRatio; }
    float getStep() const { return m_step; }
    bool isFlashing() const { return m_flashing; }
    StretchBox* getBar() const { return m_bar; }
    StretchBox* getLevelUp() const { return m_levelUp; }
    engine::LabelTTF* getLabel() const { return m_label; }

private:
    engine::LabelTTF* m_label = nullptr;
    StretchBox* m_bar = nullptr;
    StretchBox* m_levelUp = nullptr;
    float m_fullWidth = 0;
    float m_ratio = 0;
    float m_startRatio = 0;
    float m_targetRatio = 0;
    float m_duration = 0;
    float m_step = 0;
    bool m_flashing = false;
    int m_tickCount = 0;
};
