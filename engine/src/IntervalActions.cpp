/*
 * Turns elapsed time into changes on a node (position, scale, rotation, opacity, colour,
 * visibility) and combines or paces other actions. On the typical path init() stores the
 * parameters, startWithTarget() samples the node's current state, and update() computes the new
 * state from that sample and a time running from 0 to 1. Sequence, Spawn and Repeat call their
 * children's startWithTarget(), update() and stop() themselves, while RepeatForever and Speed pass
 * on step(). Because a callback can stop the action that is running it, the combining loops check
 * m_target again before each round. clone() and reverse() build fresh actions from the stored
 * parameters and carry over no progress.
 */
#include "engine/IntervalActions.h"

#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Inner actions this short finish as soon as they are reached: ActionInterval turns a zero
// duration into 1e-7 s, which would otherwise cost an extra frame per action.
constexpr float kTinyDuration = 1e-6f;
// Rounded frame times can leave a sum a hair short of a boundary; ActionInterval allows the same
// slack at its end.
float boundarySlack(float duration) {
    // The slack grows with durations above one second, as rounding error does: 10 s allows 1e-4 s,
    // while 0.5 s still gets the floor of 1e-5 s.
    return 1e-5f * std::max(duration, 1.0f);
}
// Bounds the work of one step when a huge dt meets a short repeated action.
constexpr int kMaxRestartsPerStep = 1000;

// Written so that t = 0 gives a and t = 1 gives b exactly.
float lerp(float a, float b, float t) {
    // The shorter form a + (b - a) * t can miss b at t = 1 through rounding.
    return a * (1 - t) + b * t;
}
Point lerp(const Point& a, const Point& b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

// Cubic Bezier for one coordinate. The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8
// and 1/8. The curve starts at a and ends at d, while b and c only pull it towards themselves.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

// Each hop is a parabola over its share of the time, and 4 * frac * (1 - frac) peaks at 1 in the
// middle. With height 10 and 2 jumps, t = 0.25 gives frac 0.5 and the full 10. At t = 1 the
// product is a whole number, so frac is 0 and the node is back on its base line. Zero jumps give 0
// throughout.
float hop(float height, int jumps, float t) {
    float frac = std::fmod(t * static_cast<float>(jumps), 1.0f);
    return height * 4 * frac * (1 - frac);
}

// Out-of-range results saturate instead of wrapping: 300 becomes 255 and -20 becomes 0. Halves
// round away from zero, so 127.5 becomes 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Gives null for a null node and for one without the colour and opacity interface; the fades and
// tints then leave the node alone.
RGBAProtocol* rgbaOf(Node* node) {
    return dynamic_cast<RGBAProtocol*>(node);
}

std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions, const char* who) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions) {
        if (a)
            kept.push_back(a);
        else
            log("engine: %s: null action skipped; hint: a failed create() or reverse() returns null", who);
    }
    return kept;
}

// Serves the argument-list form, where null marks the end. Everything after the first null is
// ignored without a message, so a failed create() in the middle also cuts off the actions behind
// it.
std::vector<FiniteTimeAction*> untilNull(std::initializer_list<FiniteTimeAction*> list) {
    std::vector<FiniteTimeAction*> actions;
    for (FiniteTimeAction* a : list) {
        if (!a)
            break;
        actions.push_back(a);
    }
    return actions;
}

// Moves the start of a relative path by whatever else moved the node since the last step, so
// concurrent relative actions add up instead of overwriting each other.
void stackedMove(Node* target, Point& start, Point& previous, const Point& offset) {
    // Example on one axis: start is 0 and the last written position 10, but another action has
    // since moved the node to 13. The difference of 3 goes into start, so an offset of 20 places
    // the node at 23 rather than 20.
    start = start + (target->getPosition() - previous);
    Point next = start + offset;
    target->setPosition(next);
    previous = next;
}

} // namespace

// ---- Sequence ----

Sequence* Sequence::createFromList(std::initializer_list<FiniteTimeAction*> list) {
    return create(untilNull(list));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (!first || !second) {
        log("engine: Sequence::createWithTwoActions needs two actions");
        return nullptr;
    }
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept = withoutNulls(actions, "Sequence");
    if (kept.empty()) {
        log("engine: Sequence::create with no actions; hint: end the list with nullptr after the actions");
        return false;
    }
    float total = 0;
    // Each start is the sum of the durations before it: actions of 1 s and 2 s get starts 0 and 1
    // and a total of 3. m_starts must stay parallel to m_actions, since update() uses one index
    // for both.
    for (FiniteTimeAction* a : kept) {
        m_actions.emplace_back(a);
        m_starts.push_back(total);
        total += a->getDuration();
    }
    return initWithDuration(total);
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : m_actions)
        copies.push_back(a->clone());
    return create(copies);
}

// Children are reversed one by one and lined up from last to first. One child without a reverse
// makes the whole result null, since a sequence that skipped it would no longer undo this one.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r)
            return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    // Starting again in mid-run first stops the child still in progress, so that it can clean up,
    // as Blink does by restoring visibility.
    if (m_currentStarted && m_current < m_actions.size())
        m_actions[m_current]->stop();
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    if (m_currentStarted && m_current < m_actions.size())
        m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float time) {
    // One call may finish several children. With children of 1 s and 2 s, update(0.5) gives now =
    // 1.5: the first child gets update(1) and stop(), then the second starts and gets (1.5 - 1) /
    // 2 = 0.25.
    const float now = time * m_duration;
    // m_target goes null if a callback stops this sequence.
    while (m_target && m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current].get();
        if (!m_currentStarted) {
            action->startWithTarget(m_target);
            m_currentStarted = true;
        }
        float start = m_starts[m_current];
        float d = action->getDuration();
        // A child is finished when the whole sequence is over, when it is practically instant, or
        // when its end lies within the rounding slack. The first case makes sure rounding leaves
        // no child out, and the second keeps the division by d below away from zero.
        bool reached = time >= 1 || d <= kTinyDuration || now + boundarySlack(m_duration) >= start + d;
        if (!reached) {
            action->update((now - start) / d);
            return;
        }
        // A finished child gets its exact final state before it stops, even if the frame jumped
        // past its end. The index moves on only afterwards, so a stop() called from inside a
        // callback still finds this child as the current one.
        action->update(1);
        action->stop();
        m_currentStarted = false;
        ++m_current;
    }
}

// ---- Spawn ----

Spawn* Spawn::createFromList(std::initializer_list<FiniteTimeAction*> list) {
    return create(untilNull(list));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (!first || !second) {
        log("engine: Spawn::createWithTwoActions needs two actions");
        return nullptr;
    }
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept = withoutNulls(actions, "Spawn");
    if (kept.empty()) {
        log("engine: Spawn::create with no actions; hint: end the list with nullptr after the actions");
        return false;
    }
    float longest = 0;
    for (FiniteTimeAction* a : kept)
        longest = std::max(longest, a->getDuration());
    // Shorter children are followed by a delay so that all share the longest duration and update()
    // can hand each the same fraction. Beside a 3 s action, a 1 s one becomes a sequence of itself
    // and a 2 s delay; at time 0.5 that sequence stands at 1.5 s and the short action is finished.
    for (FiniteTimeAction* a : kept) {
        float pad = longest - a->getDuration();
        if (pad > kTinyDuration)
            m_actions.emplace_back(Sequence::createWithTwoActions(a, DelayTime::create(pad)));
        else
            m_actions.emplace_back(a);
    }
    m_finished.assign(m_actions.size(), false);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : m_actions)
        copies.push_back(a->clone());
    return create(copies);
}

// The children already include their delays, so reversing a padded one puts the delay first. The 1
// s action of a 3 s spawn then waits 2 s and runs backwards, which mirrors the original timing.
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& a : m_actions) {
        FiniteTimeAction* r = a->reverse();
        if (!r)
            return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (auto& a : m_actions)
        a->startWithTarget(target);
}

void Spawn::stop() {
    // Finished children were already stopped in update(), so only the others are stopped here.
    // Marking all as finished afterwards keeps a second stop() from reaching them again.
    for (std::size_t i = 0; i < m_actions.size(); ++i)
        if (!m_finished[i] && m_target)
            m_actions[i]->stop();
    m_finished.assign(m_actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float time) {
    for (std::size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (m_finished[i])
            continue;
        FiniteTimeAction* action = m_actions[i].get();
        if (time < 1 && action->getDuration() > kTinyDuration) {
            action->update(time);
            continue;
        }
        // Marked before update(1), because a callback in it may call stop() on this spawn. That
        // stop() then passes over this child and leaves the call below to end it.
        m_finished[i] = true;
        action->update(1);
        action->stop();
    }
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        log("engine: Repeat::create(null) ignored");
        return false;
    }
    m_inner.reset(action);
    // A count of 0 is accepted: the duration product below is 0 and update() never starts the
    // inner action.
    m_times = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::clone() const {
    return create(m_inner->clone(), m_times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = m_inner->reverse();
    return r ? create(r, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    if (m_innerStarted)
        m_inner->stop();
    ActionInterval::startWithTarget(target);
    m_runsDone = 0;
    m_innerStarted = false;
}

void Repeat::stop() {
    if (m_innerStarted)
        m_inner->stop();
    m_innerStarted = false;
    ActionInterval::stop();
}

void Repeat::update(float time) {
    // With a 0.5 s inner action and 4 runs, update(0.6) gives now = 1.2. Runs 0 and 1 end at 0.5
    // and 1.0 and are completed, then run 2 starts and gets (1.2 - 1.0) / 0.5 = 0.4, so a large
    // step loses no run.
    const float d = m_inner->getDuration();
    const float now = time * m_duration;
    while (m_target && m_runsDone < m_times) {
        if (!m_innerStarted) {
            m_inner->startWithTarget(m_target);
            m_innerStarted = true;
        }
        float runStart = d * static_cast<float>(m_runsDone);
        // At time 1 the remaining runs are all played out, so the count holds despite rounding. A
        // practically instant inner action uses up its runs in one call, since no time separates
        // them.
        bool reached = time >= 1 || d <= kTinyDuration || now + boundarySlack(m_duration) >= runStart + d;
        if (!reached) {
            m_inner->update((now - runStart) / d);
            return;
        }
        m_inner->update(1);
        // Stopping between runs lets the inner action restore what it changed before the next
        // startWithTarget() samples the node.
        m_inner->stop();
        m_innerStarted = false;
        ++m_runsDone;
    }
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        log("engine: RepeatForever::create(null) ignored");
        return false;
    }
    m_inner.reset(action);
    return initWithDuration(action->getDuration());
}

RepeatForever* RepeatForever::clone() const {
    return create(m_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!m_target)
        return;
    m_inner->step(dt);
    for (int restarts = 0; m_target && m_inner->isDone() && restarts < kMaxRestartsPerStep; ++restarts) {
        // Time past the end is read before the restart and given to the next run, so the cycle
        // does not drift with the frame rate. If a 1 s run stands at 2.3 s, the excess is 1.3; the
        // next run takes that, ends too, and hands 0.3 to the one after.
        float excess = m_inner->getElapsed() - m_inner->getDuration();
        // A near-zero run would spin through the whole bound every frame; it runs once a step.
        if (m_inner->getDuration() <= kTinyDuration)
            excess = 0;
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        m_inner->step(0);
        if (excess > 0)
            m_inner->step(excess);
    }
}

void RepeatForever::update(float time) {
    // Reached when a container such as Sequence drives this action by update() rather than step().
    // The inner action then plays over the fraction given, and nothing here restarts it.
    m_inner->update(time);
}

// ---- Speed ----

Speed* Speed::create(ActionInterval* action, float speed) {
    return createAutoreleased<Speed>(action, speed);
}

bool Speed::init(ActionInterval* action, float speed) {
    if (!action) {
        log("engine: Speed::create(null) ignored");
        return false;
    }
    m_inner.reset(action);
    m_speed = speed;
    return true;
}

Speed* Speed::clone() const {
    return create(m_inner->clone(), m_speed);
}

Speed* Speed::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? create(r, m_speed) : nullptr;
}

bool Speed::isDone() const {
    // Speed keeps no elapsed time of its own, so the inner action decides when it ends: at speed
    // 2, a 3 s action is over after 1.5 s.
    return m_inner->isDone();
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    m_inner->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // Only the time step is scaled. A speed of 0 passes on zero steps, which holds the inner
    // action where it is.
    m_inner->step(dt * m_speed);
}

// ---- DelayTime ----

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased<DelayTime>(duration);
}
DelayTime* DelayTime::clone() const {
    return create(m_duration);
}
DelayTime* DelayTime::reverse() const {
    return create(m_duration);
}

// ---- MoveTo / MoveBy ----

MoveTo* MoveTo::create(float duration, const Point& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Point& position) {
    m_end = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return create(m_duration, m_end);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target)
        m_start = target->getPosition();
}

void MoveTo::update(float time) {
    // Writes an absolute position, so it overrides what other actions did to the position in the
    // meantime, unlike MoveBy, which goes through stackedMove().
    if (m_target)
        m_target->setPosition(lerp(m_start, m_end, time));
}

MoveBy* MoveBy::create(float duration, const Point& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Point& delta) {
    m_delta = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(m_duration, m_delta);
}
MoveBy* MoveBy::reverse() const {
    return create(m_duration, m_delta * -1.0f);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both are set together so that the first stackedMove() picks up only movement made after this
    // point.
    if (target)
        m_start = m_previous = target->getPosition();
}

void MoveBy::update(float time) {
    if (m_target)
        stackedMove(m_target, m_start, m_previous, m_delta * time);
}

// ---- JumpBy / JumpTo ----

JumpBy* JumpBy::create(float duration, const Point& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Point& delta, float height, int jumps) {
    if (jumps < 0) {
        // Logged before the value is replaced, so the message shows the caller's number. With 0,
        // hop() returns 0 and the path is a straight line.
        log("engine: JumpBy with %d jumps moves without hopping; hint: jumps counts hops", jumps);
        jumps = 0;
    }
    m_delta = delta;
    m_height = height;
    m_jumps = jumps;
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const {
    return create(m_duration, m_delta, m_height, m_jumps);
}
JumpBy* JumpBy::reverse() const {
    return create(m_duration, m_delta * -1.0f, m_height, m_jumps);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target)
        m_start = m_previous = target->getPosition();
}

void JumpBy::update(float time) {
    if (!m_target)
        return;
    // The hop is added on top of the straight path. It is 0 at time 1, so the offset ends as
    // exactly m_delta.
    Point offset(m_delta.x * time, m_delta.y * time + hop(m_height, m_jumps, time));
    stackedMove(m_target, m_start, m_previous, offset);
}

JumpTo* JumpTo::create(float duration, const Point& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Point& position, float height, int jumps) {
    if (jumps < 0) {
        log("engine: JumpTo with %d jumps moves without hopping; hint: jumps counts hops", jumps);
        jumps = 0;
    }
    m_end = position;
    m_height = height;
    m_jumps = jumps;
    return initWithDuration(duration);
}

JumpTo* JumpTo::clone() const {
    return create(m_duration, m_end, m_height, m_jumps);
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target)
        m_start = target->getPosition();
}

void JumpTo::update(float time) {
    if (!m_target)
        return;
    Point p = lerp(m_start, m_end, time);
    p.y += hop(m_height, m_jumps, time);
    m_target->setPosition(p);
}

// ---- BezierBy / BezierTo ----

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    m_config = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const {
    return create(m_duration, m_config);
}

BezierBy* BezierBy::reverse() const {
    // The same curve walked from its end: points taken in reverse order, relative to the end.
    const Point& end = m_config.endPosition;
    // With end (100, 0) and control points (20, 50) and (80, 50), the reverse has end (-100, 0)
    // and control points (-20, 50) and (-80, 50).
    BezierConfig r{end * -1.0f, m_config.controlPoint2 - end, m_config.controlPoint1 - end};
    return create(m_duration, r);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target)
        m_start = m_previous = target->getPosition();
}

void BezierBy::update(float time) {
    if (!m_target)
        return;
    const BezierConfig& c = m_config;
    // The first point is 0 because the control points and the end are offsets from the node's
    // start. BezierTo takes them as absolute positions instead.
    Point offset(bezierAt(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, time),
                 bezierAt(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, time));
    stackedMove(m_target, m_start, m_previous, offset);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    m_config = config;
    return initWithDuration(duration);
}

BezierTo* BezierTo::clone() const {
    return create(m_duration, m_config);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target)
        m_start = target->getPosition();
}

void BezierTo::update(float time) {
    if (!m_target)
        return;
    const BezierConfig& c = m_config;
    m_target->setPosition(bezierAt(m_start.x, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, time),
                          bezierAt(m_start.y, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, time));
}

// ---- ScaleTo / ScaleBy ----

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    m_endX = scaleX;
    m_endY = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return create(m_duration, m_endX, m_endY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float time) {
    if (!m_target)
        return;
    m_target->setScaleX(lerp(m_startX, m_endX, time));
    m_target->setScaleY(lerp(m_startY, m_endY, time));
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return createAutoreleased<ScaleBy>(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

bool ScaleBy::init(float duration, float scaleX, float scaleY) {
    m_factorX = scaleX;
    m_factorY = scaleY;
    return initWithDuration(duration);
}

ScaleBy* ScaleBy::clone() const {
    return create(m_duration, m_factorX, m_factorY);
}

ScaleBy* ScaleBy::reverse() const {
    // The reverse uses reciprocals, 3 becoming 1/3, so a zero on either axis would divide by zero.
    // The caller gets null, which Sequence::reverse() and Spawn::reverse() pass on.
    if (m_factorX == 0 || m_factorY == 0) {
        log("engine: ScaleBy by zero has no reverse; hint: use ScaleTo back to the old scale");
        return nullptr;
    }
    return create(m_duration, 1 / m_factorX, 1 / m_factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleBy::update(float time) {
    if (!m_target)
        return;
    // The factor applies to the scale at the start: from 2 with factor 3 the goal is 6, and time
    // 0.5 gives 4.
    m_target->setScaleX(lerp(m_startX, m_startX * m_factorX, time));
    m_target->setScaleY(lerp(m_startY, m_startY * m_factorY, time));
}

// ---- RotateTo / RotateBy ----

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    m_end = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const {
    return create(m_duration, m_end);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    // fmod drops whole turns, so 730 degrees starts from 10. Going from 350 to 10, the difference
    // of -340 becomes 20 below, and the node turns forward by 20 instead of back by 340.
    m_start = std::fmod(target->getRotation(), 360.0f);
    // remainder() lands in [-180, 180]: the shorter way round.
    m_diff = std::remainder(m_end - m_start, 360.0f);
}

void RotateTo::update(float time) {
    // In the case of 350 to 10 the steps approach 370. The last update writes m_end itself, so the
    // node holds the requested 10 and not an equal angle one turn away.
    if (m_target)
        m_target->setRotation(time >= 1 ? m_end : m_start + m_diff * time);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    m_delta = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return create(m_duration, m_delta);
}
RotateBy* RotateBy::reverse() const {
    return create(m_duration, -m_delta);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target)
        m_start = target->getRotation();
}

void RotateBy::update(float time) {
    // There is no shortening to the nearest way round: 720 degrees makes two full turns.
    if (m_target)
        m_target->setRotation(m_start + m_delta * time);
}

// ---- Fades ----

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration);
}
FadeIn* FadeIn::clone() const {
    return create(m_duration);
}
ActionInterval* FadeIn::reverse() const {
    return FadeOut::create(m_duration);
}

void FadeIn::update(float time) {
    // Runs from 0 to 255 whatever opacity the node had, so a half-transparent node jumps to
    // transparent at the start. FadeTo begins at the current opacity instead.
    if (RGBAProtocol* rgba = rgbaOf(m_target))
        rgba->setOpacity(toByte(255 * time));
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration);
}
FadeOut* FadeOut::clone() const {
    return create(m_duration);
}
ActionInterval* FadeOut::reverse() const {
    return FadeIn::create(m_duration);
}

void FadeOut::update(float time) {
    if (RGBAProtocol* rgba = rgbaOf(m_target))
        rgba->setOpacity(toByte(255 * (1 - time)));
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    m_end = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(m_duration, m_end);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (RGBAProtocol* rgba = rgbaOf(target))
        m_start = rgba->getOpacity();
}

void FadeTo::update(float time) {
    if (RGBAProtocol* rgba = rgbaOf(m_target))
        rgba->setOpacity(toByte(lerp(m_start, m_end, time)));
}

// ---- Tints ----

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return createAutoreleased<TintTo>(duration, red, green, blue);
}

bool TintTo::init(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    m_end = Color3B{red, green, blue};
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const {
    return create(m_duration, m_end.r, m_end.g, m_end.b);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (RGBAProtocol* rgba = rgbaOf(target))
        m_start = rgba->getColor();
}

void TintTo::update(float time) {
    if (RGBAProtocol* rgba = rgbaOf(m_target))
        rgba->setColor(Color3B{toByte(lerp(m_start.r, m_end.r, time)), toByte(lerp(m_start.g, m_end.g, time)),
                               toByte(lerp(m_start.b, m_end.b, time))});
}

TintBy* TintBy::create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue) {
    return createAutoreleased<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue) {
    m_deltaR = deltaRed;
    m_deltaG = deltaGreen;
    m_deltaB = deltaBlue;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const {
    return create(m_duration, m_deltaR, m_deltaG, m_deltaB);
}

// Undoes the change only where no channel was clamped: 200 plus 100 stops at 255, and the reverse
// then ends at 155.
TintBy* TintBy::reverse() const {
    auto neg = [](std::int16_t v) { return static_cast<std::int16_t>(-v); };
    return create(m_duration, neg(m_deltaR), neg(m_deltaG), neg(m_deltaB));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (RGBAProtocol* rgba = rgbaOf(target))
        m_start = rgba->getColor();
}

void TintBy::update(float time) {
    RGBAProtocol* rgba = rgbaOf(m_target);
    if (!rgba)
        return;
    auto channel = [time](std::uint8_t start, std::int16_t delta) {
        // Computed from the sampled start each time, so clamping in one frame does not carry over
        // into the next.
        return toByte(static_cast<float>(start) + static_cast<float>(delta) * time);
    };
    rgba->setColor(Color3B{channel(m_start.r, m_deltaR), channel(m_start.g, m_deltaG), channel(m_start.b, m_deltaB)});
}

// ---- Blink ----

Blink* Blink::create(float duration, unsigned int times) {
    return createAutoreleased<Blink>(duration, times);
}

bool Blink::init(float duration, unsigned int times) {
    m_times = times;
    return initWithDuration(duration);
}

Blink* Blink::clone() const {
    return create(m_duration, m_times);
}
Blink* Blink::reverse() const {
    return create(m_duration, m_times);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target)
        m_originalVisible = target->isVisible();
}

void Blink::stop() {
    // Restores visibility when the blink is cut short in a hidden phase. This has to come before
    // the base stop(), after which m_target is no longer set.
    if (m_target)
        m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float time) {
    if (!m_target)
        return;
    // The last update restores the original state, and a count of 0 is caught here because the
    // slice below divides by it.
    if (time >= 1 || m_times == 0) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    // Each slice is one blink, hidden in its first half and visible in its second. With 2 blinks a
    // slice is 0.5: time 0.1 is hidden, 0.3 visible, and 0.6 (phase 0.1) hidden again. A node that
    // was hidden beforehand is also shown in the second halves.
    float slice = 1.0f / static_cast<float>(m_times);
    float phase = std::fmod(time, slice);
    m_target->setVisible(phase > slice / 2);
}

// ---- OrbitCamera ----

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    return createAutoreleased<OrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
}

bool OrbitCamera::init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                       float deltaAngleX) {
    m_radius = radius;
    m_deltaRadius = deltaRadius;
    m_angleZ = angleZ;
    m_deltaAngleZ = deltaAngleZ;
    m_angleX = angleX;
    m_deltaAngleX = deltaAngleX;
    m_currentRadius = radius;
    m_currentAngleZ = angleZ;
    m_currentAngleX = angleX;
    return initWithDuration(duration);
}

OrbitCamera* OrbitCamera::clone() const {
    return create(m_duration, m_radius, m_deltaRadius, m_angleZ, m_deltaAngleZ, m_angleX, m_deltaAngleX);
}

OrbitCamera* OrbitCamera::reverse() const {
    // Begins where this one ends: radius 10 with a delta of 5 reverses to radius 15 with a delta
    // of -5, and the angles likewise.
    return create(m_duration, m_radius + m_deltaRadius, -m_deltaRadius, m_angleZ + m_deltaAngleZ, -m_deltaAngleZ,
                  m_angleX + m_deltaAngleX, -m_deltaAngleX);
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_currentRadius = m_radius;
    m_currentAngleZ = m_angleZ;
    m_currentAngleX = m_angleX;
    if (target)
        m_startScaleX = target->getScaleX();
}

void OrbitCamera::stop() {
    // The squeeze is undone when the action stops, also after a full run inside a Sequence, which
    // calls stop() after update(1).
    if (m_target)
        m_target->setScaleX(m_startScaleX);
    ActionInterval::stop();
}

void OrbitCamera::update(float time) {
    // The current values are kept up to date even without a target. Of the three, only the Z angle
    // affects the node.
    m_currentRadius = m_radius + m_deltaRadius * time;
    m_currentAngleZ = m_angleZ + m_deltaAngleZ * time;
    m_currentAngleX = m_angleX + m_deltaAngleX * time;
    if (!m_target)
        return;
    // The node is squeezed horizontally by the cosine of the angle: at 60 degrees it is half as
    // wide, and at 90 its width is nearly 0. fabs keeps the scale from changing sign past 90,
    // which would mirror the node.
    float radians = m_currentAngleZ * std::numbers::pi_v<float> / 180.0f;
    m_target->setScaleX(m_startScaleX * std::fabs(std::cos(radians)));
}

} // namespace engine
