/*
 * Calls timers and per-frame updates for target objects, and keeps a separate locked queue of
 * functions for the main thread. Each target with live entries has one record in m_targets,
 * holding its pause state and entry count, and is retained once for as long as that record exists.
 * Unscheduling only marks an entry dead; collect erases it and drops the count. While update runs,
 * new entries wait in pending lists and collecting is put off, so the lists being walked never
 * change under the loops.
 */
#include "engine/Scheduler.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame deltas are sums of 1/30 and the like; without a little slack a 1 s interval would slip
// one frame whenever the float sum lands just below 1.0.
constexpr double kSlack = 1e-6;
} // namespace

// One scheduled callback, identified by its target plus either a selector or a key. The elapsed
// time counts towards the delay while useDelay is set, and towards the interval after that.
struct Scheduler::Timer {
    Object* target = nullptr;
    SEL_SCHEDULE selector = nullptr;
    std::string key;
    std::function<void(float)> fn;
    double interval = 0;
    double delay = 0;
    unsigned int repeat = kRepeatForever;
    unsigned int executed = 0;
    double elapsed = 0;
    bool useDelay = false;
    bool dead = false;

    // A dead timer never matches, so the same selector or key can be scheduled again before the
    // old timer has been swept away. The key is compared only when no selector is given.
    bool matches(Object* t, SEL_SCHEDULE s, const std::string& k) const {
        if (dead || target != t)
            return false;
        return s ? selector == s : (!selector && key == k);
    }
};

struct Scheduler::UpdateEntry {
    Object* target = nullptr;
    int priority = 0;
    std::function<void(float)> fn;
    bool dead = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    unscheduleAll();
}

// The paused argument counts only for a target's first entry. Adding a second timer with paused
// true to a running target does not pause it, and adding one with paused false does not resume a
// paused target.
void Scheduler::retainTarget(Object* target, bool paused) {
    auto [it, inserted] = m_targets.try_emplace(target);
    if (inserted) {
        it->second.paused = paused;
        target->retain();
    }
    ++it->second.entries;
}

void Scheduler::releaseTarget(Object* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end())
        return;
    if (--it->second.entries > 0)
        return;
    // The record goes before the release, because the release may destroy the target and its
    // destructor may call back into the scheduler.
    m_targets.erase(it);
    target->release();
}

Scheduler::Timer* Scheduler::findTimer(Object* target, SEL_SCHEDULE selector, const std::string& key) {
    for (auto* list : {&m_timers, &m_pendingTimers})
        for (auto& t : *list)
            if (t->matches(target, selector, key))
                return t.get();
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(Object* target, SEL_SCHEDULE selector, const std::string& key) const {
    return const_cast<Scheduler*>(this)->findTimer(target, selector, key);
}

// Scheduling something already scheduled only replaces its interval: the new function, repeat
// count and delay are dropped, and elapsed time and run count carry on. A timer added from inside
// a callback first ticks in the next update.
void Scheduler::addTimer(std::unique_ptr<Timer> timer, bool paused) {
    if (Timer* existing = findTimer(timer->target, timer->selector, timer->key)) {
        existing->interval = timer->interval;
        return;
    }
    retainTarget(timer->target, paused);
    (m_updating ? m_pendingTimers : m_timers).push_back(std::move(timer));
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Object* target, float interval, unsigned int repeat,
                                 float delay, bool paused) {
    if (!selector || !target) {
        log("engine: Scheduler::scheduleSelector needs a target and a selector");
        return;
    }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->selector = selector;
    // The raw pointer is good for as long as the timer exists, since retainTarget holds the target
    // until its last entry is collected.
    t->fn = [target, selector](float dt) { (target->*selector)(dt); };
    t->interval = std::max(0.0f, interval);
    t->repeat = repeat;
    t->delay = delay;
    // The delay takes the place of the first interval instead of adding to it: delay 2 with
    // interval 1 fires at 2, 3, 4 and so on.
    t->useDelay = delay > 0;
    addTimer(std::move(t), paused);
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Object* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kRepeatForever, 0, paused);
}

void Scheduler::scheduleFunction(std::function<void(float)> fn, Object* target, const std::string& key, float interval,
                                 unsigned int repeat, float delay, bool paused) {
    if (!fn || !target || key.empty()) {
        log("engine: Scheduler::scheduleFunction needs a function, a target and a key");
        return;
    }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = std::max(0.0f, interval);
    t->repeat = repeat;
    t->delay = delay;
    t->useDelay = delay > 0;
    addTimer(std::move(t), paused);
}

// Inside a callback the timer is only marked, since it may be the very one whose function is
// running; erasing it then would destroy that function in mid-call.
void Scheduler::unscheduleSelector(SEL_SCHEDULE selector, Object* target) {
    if (Timer* t = findTimer(target, selector, {})) {
        t->dead = true;
        if (!m_updating)
            collect();
    }
}

void Scheduler::unscheduleFunction(const std::string& key, Object* target) {
    if (Timer* t = findTimer(target, nullptr, key)) {
        t->dead = true;
        if (!m_updating)
            collect();
    }
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Object* target) const {
    return findTimer(target, selector, {}) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, Object* target) const {
    return findTimer(target, nullptr, key) != nullptr;
}

void Scheduler::scheduleUpdate(Object* target, int priority, bool paused, std::function<void(float)> fn) {
    if (!target || !fn) {
        log("engine: Scheduler::scheduleUpdate needs a target and a function");
        return;
    }
    // A target can have one live update at most. The pending list is searched too, so two calls
    // within the same frame are also caught.
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (auto& e : *list)
            if (!e->dead && e->target == target) {
                log("engine: Scheduler::scheduleUpdate: target already has an update; hint: unscheduleUpdate first");
                return;
            }
    retainTarget(target, paused);
    auto e = std::make_unique<UpdateEntry>();
    e->target = target;
    e->priority = priority;
    e->fn = std::move(fn);
    if (m_updating) {
        m_pendingUpdates.push_back(std::move(e));
        return;
    }
    // Lower priorities run first. Taking the upper bound puts a new entry behind those of equal
    // priority, so they run in the order they were added.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                [](int p, const std::unique_ptr<UpdateEntry>& x) { return p < x->priority; });
    m_updates.insert(pos, std::move(e));
}

void Scheduler::unscheduleUpdate(Object* target) {
    bool found = false;
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (auto& e : *list)
            if (!e->dead && e->target == target) {
                e->dead = true;
                found = true;
            }
    if (found && !m_updating)
        collect();
}

void Scheduler::unscheduleAllForTarget(Object* target) {
    bool found = false;
    for (auto* list : {&m_timers, &m_pendingTimers})
        for (auto& t : *list)
            if (!t->dead && t->target == target) {
                t->dead = true;
                found = true;
            }
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (auto& e : *list)
            if (!e->dead && e->target == target) {
                e->dead = true;
                found = true;
            }
    if (found && !m_updating)
        collect();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&m_timers, &m_pendingTimers})
        for (auto& t : *list)
            t->dead = true;
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (auto& e : *list)
            e->dead = true;
    if (!m_updating)
        collect();
}

// Pausing has no effect on a target without entries, and the state is forgotten once its last
// entry is collected.
void Scheduler::pauseTarget(Object* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end())
        it->second.paused = true;
}

void Scheduler::resumeTarget(Object* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end())
        it->second.paused = false;
}

bool Scheduler::isTargetPaused(Object* target) const {
    auto it = m_targets.find(target);
    return it != m_targets.end() && it->second.paused;
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_mainQueue.push_back(std::move(fn));
}

void Scheduler::runMainThreadQueue() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // Taking the whole queue under the lock lets the functions run without it. One that queues
        // more work therefore does not deadlock, and its addition waits for the next call.
        work.swap(m_mainQueue);
    }
    for (auto& fn : work)
        fn();
}

void Scheduler::collect() {
    // Releasing a target can run its destructor, which may unschedule more: gather first.
    std::vector<Object*> released;
    auto sweepTimers = [&](std::vector<std::unique_ptr<Timer>>& list) {
        for (auto& t : list)
            if (t->dead)
                released.push_back(t->target);
        std::erase_if(list, [](const std::unique_ptr<Timer>& t) { return t->dead; });
    };
    auto sweepUpdates = [&](std::vector<std::unique_ptr<UpdateEntry>>& list) {
        for (auto& e : list)
            if (e->dead)
                released.push_back(e->target);
        std::erase_if(list, [](const std::unique_ptr<UpdateEntry>& e) { return e->dead; });
    };
    sweepTimers(m_timers);
    sweepTimers(m_pendingTimers);
    sweepUpdates(m_updates);
    sweepUpdates(m_pendingUpdates);
    // Pending entries join the main lists only after the dead ones are gone, so something
    // scheduled and cancelled within one frame never runs. Updates are placed by priority, timers
    // at the end.
    if (!m_updating) {
        for (auto& t : m_pendingTimers)
            m_timers.push_back(std::move(t));
        m_pendingTimers.clear();
        for (auto& e : m_pendingUpdates) {
            int p = e->priority;
            auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), p,
                                        [](int q, const std::unique_ptr<UpdateEntry>& x) { return q < x->priority; });
            m_updates.insert(pos, std::move(e));
        }
        m_pendingUpdates.clear();
    }
    // This comes last, when the lists are consistent again, because a destructor run from here can
    // enter collect a second time.
    for (Object* target : released)
        releaseTarget(target);
}

// Runs all due work for one frame, updates before timers, with the frame time scaled by
// m_timeScale.
void Scheduler::update(float realDt) {
    double dt = static_cast<double>(realDt) * m_timeScale;
    if (m_updating) {
        log("engine: Scheduler::update re-entered; hint: do not run a frame from inside a callback");
        return;
    }
    // While this is set, a target that unschedules itself in a callback stays retained until the
    // collect at the end.
    m_updating = true;
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        UpdateEntry& e = *m_updates[i];
        // Pausing is checked for each entry, so a callback that pauses a target also stops that
        // target's remaining entries in this frame.
        if (e.dead || isTargetPaused(e.target))
            continue;
        e.fn(static_cast<float>(dt));
    }
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Timer& t = *m_timers[i];
        if (t.dead || isTargetPaused(t.target))
            continue;
        t.elapsed += dt;
        double due = t.useDelay ? t.delay : t.interval;
        if (t.elapsed + kSlack < due)
            continue;
        // The callback receives all the time since its last run, not the nominal interval. With
        // interval 1 and 1.02 elapsed it gets 1.02, and 0.02 is carried over to the next round.
        double fired = t.elapsed;
        t.elapsed -= due;
        // The slack lets a timer fire slightly early, which would leave a tiny negative remainder.
        if (t.elapsed < 0)
            t.elapsed = 0;
        // With interval 0.5 and a frame of 2.2, the remainder 1.7 is cut to 0.2 and the callback
        // runs once, with 2.2.
        if (t.interval > 0 && t.elapsed >= t.interval)
            t.elapsed = std::fmod(t.elapsed, t.interval); // no catch-up burst after a long frame
        // An interval of zero fires on every frame, so nothing is carried over, not even what is
        // left of a delay.
        if (t.interval <= 0)
            t.elapsed = 0;
        t.useDelay = false;
        // The repeat count means runs after the first: 0 gives one run, and 2 gives three.
        ++t.executed;
        // Mark the last run before calling, so a callback that schedules itself again gets a new timer.
        if (t.repeat != kRepeatForever && t.executed > t.repeat)
            t.dead = true;
        t.fn(static_cast<float>(fired));
    }
    m_updating = false;
    // The flag has to be cleared first, or collect would leave the pending entries where they are.
    collect();
}

} // namespace engine
