#pragma once
// Shows part of a sprite: a bar that grows from a midpoint along the chosen axes, or a radial
// sweep clockwise from twelve o'clock around the midpoint. The percentage is clamped to 0..100.
// Reverse progress sweeps counter-clockwise, or grows a bar from the mirrored midpoint. Colour
// and opacity are the sprite's. create(null) returns null with a log line; the progress actions
// on a node that is not a ProgressTimer do nothing (with a hint).

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

#include <vector>

namespace engine {

class Sprite;

enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public NodeRGBA {
public:
    ~ProgressTimer() override;
    static ProgressTimer* create(Sprite* sprite);
    bool init(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite; }
    void setType(ProgressTimerType type) { m_type = type; }
    ProgressTimerType getType() const { return m_type; }
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    // 0..1 in the sprite's box: where a bar grows from, the centre of a radial sweep.
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return m_midpoint; }
    // Per axis, how much a bar grows with the percentage (0: full size always, 1: from nothing).
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseProgress(bool reverse) { m_reverse = reverse; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }

    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override;
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override;

    // The visible part as triangles in node space (three vertices each).
    std::vector<V2F_C4B_T2F> getTriangles() const;
    void draw() override;

private:
    Sprite* m_sprite = nullptr;
    ProgressTimerType m_type = ProgressTimerType::Radial;
    float m_percentage = 0;
    Point m_midpoint{0.5f, 0.5f};
    Point m_barChangeRate{1, 1};
    bool m_reverse = false;
};

// Runs the percentage from its current value to `percent`. A timer at 100 starts from 0, so a
// repeated ProgressTo to 100 fills again each time.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool init(float duration, float percent);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    float m_from = 0, m_to = 0;
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool init(float duration, float fromPercentage, float toPercentage);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    float m_from = 0, m_to = 0;
};

} // namespace engine
