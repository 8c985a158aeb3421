#pragma once
// Actions spread over time: containers (Sequence, Spawn, Repeat, RepeatForever, Speed) and the
// movers of position, scale, rotation, opacity, colour and visibility. create() returns an
// autoreleased action, or null (with a hint in the log) when it is given no action to run;
// clone() and reverse() return autoreleased actions too, reverse() null when there is none.

#include "engine/Action.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace engine {

// Runs its actions one after another. An action starts in the step in which the one before it
// ends, so a big step runs through several of them in order, each exactly once; instant
// actions at the end run in the step in which the action before them finishes. It only runs
// forward: an ease that overshoots past a boundary finishes the actions before it.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c, nullptr): the list ends at the first null.
    template <class... Rest> static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        static_assert((std::is_convertible_v<Rest, FiniteTimeAction*> && ...), "Sequence::create takes actions");
        return createFromList({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    // Null entries are skipped with a hint in the log.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    bool init(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    // Null when one of the actions has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

    std::size_t getActionCount() const { return m_actions.size(); }

private:
    static Sequence* createFromList(std::initializer_list<FiniteTimeAction*> list);

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<float> m_starts;
    std::size_t m_current = 0;
    bool m_currentStarted = false;
};

// Runs its actions together; it lasts as long as the longest, the shorter ones are padded
// with a delay at their end (so the reverse starts them late).
class Spawn : public ActionInterval {
public:
    // Spawn::create(a, b, c, nullptr): the list ends at the first null.
    template <class... Rest> static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        static_assert((std::is_convertible_v<Rest, FiniteTimeAction*> && ...), "Spawn::create takes actions");
        return createFromList({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    // Null entries are skipped with a hint in the log.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    bool init(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    // Null when one of the actions has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

private:
    static Spawn* createFromList(std::initializer_list<FiniteTimeAction*> list);

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<bool> m_finished;
};

// Runs its action `times` times, restarting it each time (relative actions add up). Zero
// times is an action that does nothing.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

    unsigned int getTimes() const { return m_times; }
    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned int m_times = 1;
    unsigned int m_runsDone = 0;
    bool m_innerStarted = false;
};

// Restarts its action whenever it ends and never finishes; the time past the end of one run
// goes into the next. It repeats only when stepped (run directly or under Speed); inside a
// Sequence, Spawn or ease it runs its action once.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float time) override;

    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<ActionInterval> m_inner;
};

// Steps its action with time multiplied by the speed (2 runs it twice as fast, 0 holds it).
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    bool init(ActionInterval* action, float speed);
    Speed* clone() const override;
    Speed* reverse() const;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<ActionInterval> m_inner;
    float m_speed = 1;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}
};

// Moves to an absolute position; lands on it exactly.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);
    bool init(float duration, const Point& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    Point m_end;
    Point m_start;
};

// Moves by an offset. Relative moves add up: a MoveBy and a JumpBy in a Spawn both apply.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    bool init(float duration, const Point& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    Point m_delta;
    Point m_start;
    Point m_previous;
};

// Moves by an offset in `jumps` hops of `height` (each hop a parabola). Adds up like MoveBy.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Point& delta, float height, int jumps);
    bool init(float duration, const Point& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    Point m_delta;
    float m_height = 0;
    int m_jumps = 1;
    Point m_start;
    Point m_previous;
};

// Jumps to an absolute position; lands on it exactly.
class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, const Point& position, float height, int jumps);
    bool init(float duration, const Point& position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    Point m_end;
    float m_height = 0;
    int m_jumps = 1;
    Point m_start;
};

// A cubic Bezier path from the node's position through two control points to an end.
struct BezierConfig {
    Point endPosition;
    Point controlPoint1;
    Point controlPoint2;
};

// Points relative to the start. Adds up like MoveBy.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    BezierConfig m_config;
    Point m_start;
    Point m_previous;
};

// Absolute points; lands on the end exactly.
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    BezierConfig m_config;
    Point m_start;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    float m_endX = 1, m_endY = 1;
    float m_startX = 1, m_startY = 1;
};

// Multiplies the scale it finds at the start. A zero factor has no reverse.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    float m_factorX = 1, m_factorY = 1;
    float m_startX = 1, m_startY = 1;
};

// Turns the shorter way round to an angle (degrees, clockwise) and ends exactly on it.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    float m_end = 0;
    float m_start = 0;
    float m_diff = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    float m_delta = 0;
    float m_start = 0;
};

// Opacity and colour act through RGBAProtocol; a target without it is left alone.
// FadeIn always goes from 0 to 255 and FadeOut from 255 to 0, whatever the opacity was.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    FadeIn* clone() const override;
    ActionInterval* reverse() const override;
    void update(float time) override;
};

class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    FadeOut* clone() const override;
    ActionInterval* reverse() const override;
    void update(float time) override;
};

// From the opacity found at the start.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    std::uint8_t m_end = 255;
    std::uint8_t m_start = 255;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    bool init(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    Color3B m_end;
    Color3B m_start;
};

// Channels are clamped to 0…255 on the way.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue);
    bool init(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    std::int16_t m_deltaR = 0, m_deltaG = 0, m_deltaB = 0;
    Color3B m_start;
};

// Hides then shows the node `times` times (each blink: hidden for the first half); the
// visibility found at the start comes back when it ends or is stopped.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned int times);
    bool init(float duration, unsigned int times);
    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

private:
    unsigned int m_times = 1;
    bool m_originalVisible = true;
};

// The card turn: a camera orbiting the node. There is no 3D camera, so the action keeps the
// camera's radius and angles (degrees) for anyone to read, and shows the turn as the node's
// projected width: scaleX = (scaleX at the start) × |cos(current angle Z)|. Stopping puts the
// scaleX found at the start back (a turn to 90° ends at full width unless something follows).
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    bool init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
              float deltaAngleX);
    OrbitCamera* clone() const override;
    OrbitCamera* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

    float getCurrentRadius() const { return m_currentRadius; }
    float getCurrentAngleZ() const { return m_currentAngleZ; }
    float getCurrentAngleX() const { return m_currentAngleX; }

private:
    float m_radius = 0, m_deltaRadius = 0;
    float m_angleZ = 0, m_deltaAngleZ = 0;
    float m_angleX = 0, m_deltaAngleX = 0;
    float m_currentRadius = 0, m_currentAngleZ = 0, m_currentAngleX = 0;
    float m_startScaleX = 1;
};

} // namespace engine
