#pragma once
// Easing: wrappers that run an interval action with its time bent by a curve. Every curve gives
// exactly 0 at t = 0 and exactly 1 at t = 1 (back and elastic overshoot in between). create()
// returns an autoreleased action, or null (with a hint in the log) without an inner action;
// reverse() eases the inner action's reverse with the opposite curve (in and out swap, in-out
// stays), null when the inner action has no reverse.

#include "engine/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    ActionInterval* getInnerAction() const { return m_inner.get(); }
    // The fraction the inner action sees at elapsed fraction t; exact at both ends.
    float ease(float t) const;

protected:
    virtual float curve(float t) const = 0;
    RefPtr<ActionInterval> m_inner;
};

// Curves with a rate (a rate of 0 or less logs a hint and is taken as 1).
class EaseRateAction : public ActionEase {
public:
    bool init(ActionInterval* action, float rate);
    float getRate() const { return m_rate; }

protected:
    float m_rate = 2;
};

// t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

// t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

// In for the first half, out for the second.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;

protected:
    float curve(float t) const override;
};

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    EaseSineIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    EaseSineInOut* clone() const override;
    EaseSineInOut* reverse() const override;

protected:
    float curve(float t) const override;
};

class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    EaseExponentialIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    EaseExponentialOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* action);
    EaseExponentialInOut* clone() const override;
    EaseExponentialInOut* reverse() const override;

protected:
    float curve(float t) const override;
};

// Pulls back first (overshoot 1.70158, so the inner action sees values below 0).
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

// Overshoots past the end and settles back.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

// Elastic curves with a period (0.3 by default; 0 or less logs a hint and is taken as 0.3).
class EaseElastic : public ActionEase {
public:
    bool init(ActionInterval* action, float period);
    float getPeriod() const { return m_period; }

protected:
    float m_period = 0.3f;
};

class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    EaseElasticIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    EaseBounceIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    EaseBounceOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

} // namespace engine
