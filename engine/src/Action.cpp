#include "engine/Action.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

namespace {

// Frame times are rounded floats, so the steps of a duration can sum to a hair under it (twelve
// steps of 1/12 s make 0.99999988 s). Within this slack an interval counts as finished.
bool reachedEnd(float elapsed, float duration) {
    return elapsed + 1e-5f * std::max(duration, 1.0f) >= duration;
}

} // namespace

Action::~Action() = default;

bool Action::isDone() const {
    return true;
}

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    log("engine: this action has no reverse; hint: build the reverse by hand");
    return nullptr;
}

bool ActionInterval::initWithDuration(float d) {
    // A zero duration would divide by zero; the action then finishes on its first step.
    m_duration = d <= 0 ? 1e-7f : d;
    m_elapsed = 0;
    m_firstTick = true;
    return true;
}

bool ActionInterval::isDone() const {
    return reachedEnd(m_elapsed, m_duration);
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_firstTick = true;
}

void ActionInterval::step(float dt) {
    if (m_firstTick) {
        m_firstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    float t = reachedEnd(m_elapsed, m_duration) ? 1.0f : m_elapsed / std::max(m_duration, 1e-7f);
    update(std::clamp(t, 0.0f, 1.0f));
}

ActionInterval* ActionInterval::reverse() const {
    log("engine: this interval action has no reverse; hint: build the reverse by hand");
    return nullptr;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    m_done = true;
    update(1);
}

} // namespace engine
