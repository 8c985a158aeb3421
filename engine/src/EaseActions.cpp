/*
 * Bends the timeline of a wrapped interval action. Linear time enters ActionEase::update(), passes
 * through ease(), which returns exact 0 and 1 unchanged and hands other values to the subclass's
 * curve(), and the result drives the inner action. The duration stays that of the inner action, so
 * only the pace within it changes. clone() and reverse() build a new ease around a cloned or
 * reversed inner action: an In curve reverses to its Out partner and back, while an InOut curve
 * reverses to its own kind.
 */
#include "engine/EaseActions.h"

#include "engine/Log.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back curves leave the 0 to 1 range: with this value EaseBackIn dips to about
// -0.1 near t = 0.42, and EaseBackOut peaks at about 1.1 near t = 0.58.
constexpr float kBackOvershoot = 1.70158f;
// The log text in EaseElastic::init() spells this value out, so change both together.
constexpr float kDefaultPeriod = 0.3f;

// Null when the inner action has no reverse (it has logged why).
template <class E, class... Args> E* easeOfReverse(const ActionInterval* inner, Args... args) {
    // Checked before create(), because init() would log a second message for a null action. The
    // extra arguments carry the rate or period over to the reversed ease.
    ActionInterval* r = inner->reverse();
    return r ? E::create(r, args...) : nullptr;
}

// Four parabola arcs of equal steepness. 7.5625 is 2.75 squared, so the first arc reaches 1
// exactly at t = 1 / 2.75; each later arc is shifted to its own centre and lifted to its own low
// point. For t = 0.5 the second arc applies: 0.5 - 0.5455 = -0.0455, squared and scaled to 0.0156,
// plus 0.75 gives 0.7656.
float bounceTime(float t) {
    if (t < 1 / 2.75f)
        return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

} // namespace

// ---- bases ----

bool ActionEase::init(ActionInterval* action) {
    if (!action) {
        log("engine: ease created without an action; hint: a failed create() or reverse() returns null");
        return false;
    }
    // Set before the duration is read; the methods below use m_inner without a null check, so they
    // need an init() that succeeded.
    m_inner.reset(action);
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

// Stops in the opposite order to startWithTarget(): the inner action first, then this one.
void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

// Back and elastic curves yield values below 0 or above 1, so the inner action must cope with time
// outside its usual range.
void ActionEase::update(float time) {
    m_inner->update(ease(time));
}

// Float curves miss the ends by an ulp or so (and some are defined off them); actions that
// land on their end values need exact 0 and 1.
float ActionEase::ease(float t) const {
    // The exact comparison is intended. EaseExponentialIn::curve(0), for instance, is 2^-10, about
    // 0.001, and would leave the inner action slightly off its start.
    return t == 0 || t == 1 ? t : curve(t);
}

bool EaseRateAction::init(ActionInterval* action, float rate) {
    // A bad rate is replaced, not refused: 0 would divide by zero in EaseOut::curve(), and a
    // negative exponent would grow without limit as t nears 0. Rate 1 leaves time linear.
    if (rate <= 0) {
        log("engine: ease rate %g taken as 1; hint: the rate is an exponent above 0", static_cast<double>(rate));
        rate = 1;
    }
    m_rate = rate;
    return ActionEase::init(action);
}

bool EaseElastic::init(ActionInterval* action, float period) {
    // The elastic curves divide by the period, so it has to be above 0 before it is stored.
    if (period <= 0) {
        log("engine: elastic period %g taken as 0.3", static_cast<double>(period));
        period = kDefaultPeriod;
    }
    m_period = period;
    return ActionEase::init(action);
}

// ---- rate curves ----

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseIn>(action, rate);
}
// Clones the inner action as well, since two eases around the same one would both drive it. The
// other clone() methods here follow the same pattern.
EaseIn* EaseIn::clone() const {
    return create(m_inner->clone(), m_rate);
}
ActionInterval* EaseIn::reverse() const {
    return easeOfReverse<EaseOut>(m_inner.get(), m_rate);
}
// A rate above 1 starts slowly: rate 2 turns 0.5 into 0.25. A rate below 1 starts fast.
float EaseIn::curve(float t) const {
    return std::pow(t, m_rate);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseOut>(action, rate);
}
EaseOut* EaseOut::clone() const {
    return create(m_inner->clone(), m_rate);
}
ActionInterval* EaseOut::reverse() const {
    return easeOfReverse<EaseIn>(m_inner.get(), m_rate);
}
// The inverse function of EaseIn::curve() at the same rate: rate 2 turns 0.25 back into 0.5.
float EaseOut::curve(float t) const {
    return std::pow(t, 1 / m_rate);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseInOut>(action, rate);
}
EaseInOut* EaseInOut::clone() const {
    return create(m_inner->clone(), m_rate);
}
EaseInOut* EaseInOut::reverse() const {
    return easeOfReverse<EaseInOut>(m_inner.get(), m_rate);
}

float EaseInOut::curve(float t) const {
    // Time now runs from 0 to 2, one unit for each half. The second half is the first turned about
    // the midpoint, which is why reverse() can keep the same type. With rate 2, 0.25 gives 0.5 *
    // 0.5^2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
    t *= 2;
    if (t < 1)
        return 0.5f * std::pow(t, m_rate);
    return 1 - 0.5f * std::pow(2 - t, m_rate);
}

// ---- sine ----

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return createAutoreleased<EaseSineIn>(action);
}
EaseSineIn* EaseSineIn::clone() const {
    return create(m_inner->clone());
}
ActionInterval* EaseSineIn::reverse() const {
    return easeOfReverse<EaseSineOut>(m_inner.get());
}
// A quarter cosine wave: slow at first, 0.293 at t = 0.5. EaseSineOut is its exact mirror, with
// 0.707 there.
float EaseSineIn::curve(float t) const {
    return 1 - std::cos(t * kPi / 2);
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return createAutoreleased<EaseSineOut>(action);
}
EaseSineOut* EaseSineOut::clone() const {
    return create(m_inner->clone());
}
ActionInterval* EaseSineOut::reverse() const {
    return easeOfReverse<EaseSineIn>(m_inner.get());
}
float EaseSineOut::curve(float t) const {
    return std::sin(t * kPi / 2);
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return createAutoreleased<EaseSineInOut>(action);
}
EaseSineInOut* EaseSineInOut::clone() const {
    return create(m_inner->clone());
}
EaseSineInOut* EaseSineInOut::reverse() const {
    return easeOfReverse<EaseSineInOut>(m_inner.get());
}
// Half a cosine wave, flat at both ends: 0.25 gives about 0.146 and 0.5 gives 0.5.
float EaseSineInOut::curve(float t) const {
    return -0.5f * (std::cos(kPi * t) - 1);
}

// ---- exponential ----

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    return createAutoreleased<EaseExponentialIn>(action);
}
EaseExponentialIn* EaseExponentialIn::clone() const {
    return create(m_inner->clone());
}
ActionInterval* EaseExponentialIn::reverse() const {
    return easeOfReverse<EaseExponentialOut>(m_inner.get());
}
// Doubles with every tenth of the time; at t = 0.5 it is still only 2^-5 = 0.031.
float EaseExponentialIn::curve(float t) const {
    return std::exp2(10 * (t - 1));
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return createAutoreleased<EaseExponentialOut>(action);
}
EaseExponentialOut* EaseExponentialOut::clone() const {
    return create(m_inner->clone());
}
ActionInterval* EaseExponentialOut::reverse() const {
    return easeOfReverse<EaseExponentialIn>(m_inner.get());
}
// Reaches only about 0.999 at t = 1, so the exact end comes from ease().
float EaseExponentialOut::curve(float t) const {
    return 1 - std::exp2(-10 * t);
}

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    return createAutoreleased<EaseExponentialInOut>(action);
}
EaseExponentialInOut* EaseExponentialInOut::clone() const {
    return create(m_inner->clone());
}
EaseExponentialInOut* EaseExponentialInOut::reverse() const {
    return easeOfReverse<EaseExponentialInOut>(m_inner.get());
}

float EaseExponentialInOut::curve(float t) const {
    // Both halves meet at 0.5: t = 0.5 becomes 1 here, and the second formula gives 0.5 * (2 - 1).
    t *= 2;
    if (t < 1)
        return 0.5f * std::exp2(10 * (t - 1));
    return 0.5f * (2 - std::exp2(-10 * (t - 1)));
}

// ---- back ----

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return createAutoreleased<EaseBackIn>(action);
}
EaseBackIn* EaseBackIn::clone() const {
    return create(m_inner->clone());
}
ActionInterval* EaseBackIn::reverse() const {
    return easeOfReverse<EaseBackOut>(m_inner.get());
}
// The bracket is negative for small t, which pulls the action behind its start: t = 0.2 gives
// about -0.046.
float EaseBackIn::curve(float t) const {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return createAutoreleased<EaseBackOut>(action);
}
EaseBackOut* EaseBackOut::clone() const {
    return create(m_inner->clone());
}
ActionInterval* EaseBackOut::reverse() const {
    return easeOfReverse<EaseBackIn>(m_inner.get());
}

float EaseBackOut::curve(float t) const {
    // Shifts time to -1..0 so the cubic of EaseBackIn can be used mirrored: t = 0.8 gives about
    // 1.046, past the end before settling on 1.
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

// ---- elastic ----

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return createAutoreleased<EaseElasticIn>(action, period);
}
EaseElasticIn* EaseElasticIn::clone() const {
    return create(m_inner->clone(), m_period);
}
ActionInterval* EaseElasticIn::reverse() const {
    return easeOfReverse<EaseElasticOut>(m_inner.get(), m_period);
}

float EaseElasticIn::curve(float t) const {
    // A quarter period of phase shift. At the end t - 1 is 0, the sine is sin(-pi/2) = -1, and the
    // leading minus makes the result 1. The period is a fraction of the whole duration, so 0.3
    // fits about 3.3 swings.
    float s = m_period / 4;
    t -= 1;
    return -std::exp2(10 * t) * std::sin((t - s) * 2 * kPi / m_period);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return createAutoreleased<EaseElasticOut>(action, period);
}
EaseElasticOut* EaseElasticOut::clone() const {
    return create(m_inner->clone(), m_period);
}
ActionInterval* EaseElasticOut::reverse() const {
    return easeOfReverse<EaseElasticIn>(m_inner.get(), m_period);
}

float EaseElasticOut::curve(float t) const {
    // The same shift makes the start exact: at t = 0 the sine is -1, and adding 1 gives 0.
    float s = m_period / 4;
    return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / m_period) + 1;
}

// ---- bounce ----

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    return createAutoreleased<EaseBounceIn>(action);
}
EaseBounceIn* EaseBounceIn::clone() const {
    return create(m_inner->clone());
}
ActionInterval* EaseBounceIn::reverse() const {
    return easeOfReverse<EaseBounceOut>(m_inner.get());
}
// Plays the bounce backwards and upside down: t = 0.5 gives 1 - 0.7656 = 0.2344.
float EaseBounceIn::curve(float t) const {
    return 1 - bounceTime(1 - t);
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return createAutoreleased<EaseBounceOut>(action);
}
EaseBounceOut* EaseBounceOut::clone() const {
    return create(m_inner->clone());
}
ActionInterval* EaseBounceOut::reverse() const {
    return easeOfReverse<EaseBounceIn>(m_inner.get());
}
float EaseBounceOut::curve(float t) const {
    return bounceTime(t);
}

} // namespace engine
