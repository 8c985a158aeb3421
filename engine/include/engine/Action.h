#pragma once
// Base classes of actions: an action changes its target over time; the action manager steps it
// every frame in the scheduler's scaled time. Finite actions have a duration and may reverse.

#include "engine/Object.h"

namespace engine {

class Node;

inline constexpr int kActionTagInvalid = -1;

class Action : public Object {
public:
    ~Action() override;
    virtual Action* clone() const = 0;
    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // dt in scaled seconds since the last step.
    virtual void step(float dt);
    // time from 0 to 1.
    virtual void update(float time);

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kActionTagInvalid;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }
    FiniteTimeAction* clone() const override = 0;
    // Null (with a hint in the log) for actions that have no reverse.
    virtual FiniteTimeAction* reverse() const;

protected:
    float m_duration = 0;
};

// An action spread over its duration; update() gets the elapsed fraction.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    float getElapsed() const { return m_elapsed; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

protected:
    float m_elapsed = 0;
    bool m_firstTick = true;
};

// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInstant* clone() const override = 0;

protected:
    bool m_done = false;
};

} // namespace engine
