#pragma once
// Countdowns ticked once a frame by the scheduler (startSchedule), in scaled time. A timer removed
// while the timers are ticking stops at once and leaves the list when the frame's pass is over. Main
// thread only.

#include "engine/Containers.h"
#include "engine/Object.h"

class TimerStruct;

class TimerManager : public engine::Object {
public:
    static TimerManager* Instance();
    // Stops the schedule and deletes the manager with its timers.
    static void purgeInstance();

    // Ticks at the director's animation interval.
    void startSchedule();
    void stopSchedule();

    // Retains the timer; a timer already held is not added twice.
    void addTimer(TimerStruct* timer);
    // Marks every timer with this id and target for removal.
    void removeTimer(int id, engine::Object* target);
    // Drops every timer at once.
    void handleRemoveAll();

    void handleLoop(float dt);

    float getRunningTime() const { return m_runningTime; }
    unsigned int timerCount() const { return m_timers->count(); }

private:
    TimerManager();
    ~TimerManager() override;

    float m_runningTime = 0;
    engine::RefPtr<engine::Array> m_timers;
    engine::RefPtr<engine::Array> m_removed;
};
