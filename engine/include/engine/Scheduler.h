#pragma once
// Runs timed callbacks and per-frame updates in scaled time (setTimeScale), and a thread-safe
// queue of work handed to the main thread. Targets are retained while they have anything
// scheduled; changes made from inside a callback take effect after the current pass.

#include "engine/Selectors.h"

#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

inline constexpr unsigned int kRepeatForever = UINT_MAX - 1;
inline constexpr int kPrioritySystem = INT_MIN;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }

    // `repeat` is the number of runs after the first (kRepeatForever for no end); the first run
    // comes after `delay` when delay > 0, else after `interval`. Scheduling the same selector
    // again updates its interval.
    void scheduleSelector(SEL_SCHEDULE selector, Object* target, float interval, unsigned int repeat, float delay,
                          bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, Object* target, float interval, bool paused);
    // The same with a function under a key.
    void scheduleFunction(std::function<void(float)> fn, Object* target, const std::string& key, float interval,
                          unsigned int repeat, float delay, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, Object* target);
    void unscheduleFunction(const std::string& key, Object* target);
    bool isScheduled(SEL_SCHEDULE selector, Object* target) const;
    bool isScheduled(const std::string& key, Object* target) const;

    // Every frame, lower priority first, before the timed callbacks.
    void scheduleUpdate(Object* target, int priority, bool paused, std::function<void(float)> fn);
    void unscheduleUpdate(Object* target);

    void unscheduleAllForTarget(Object* target);
    void unscheduleAll();

    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(Object* target) const;

    // Thread-safe: runs fn on the main thread at the start of the next frame.
    void performFunctionInMainThread(std::function<void()> fn);
    void runMainThreadQueue();

    // One frame: dt is real seconds; callbacks see dt * timeScale.
    void update(float dt);

private:
    struct Timer;
    struct UpdateEntry;
    void addTimer(std::unique_ptr<Timer> timer, bool paused);
    Timer* findTimer(Object* target, SEL_SCHEDULE selector, const std::string& key);
    const Timer* findTimer(Object* target, SEL_SCHEDULE selector, const std::string& key) const;
    void retainTarget(Object* target, bool paused);
    void releaseTarget(Object* target);
    void collect();

    float m_timeScale = 1.0f;
    bool m_updating = false;
    std::vector<std::unique_ptr<UpdateEntry>> m_updates;
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<UpdateEntry>> m_pendingUpdates;
    std::vector<std::unique_ptr<Timer>> m_pendingTimers;
    // Per target: how many live entries hold it, and whether it is paused.
    struct TargetState {
        int entries = 0;
        bool paused = false;
    };
    std::unordered_map<Object*, TargetState> m_targets;

    std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_mainQueue;
};

} // namespace engine
