/*
 * Keeps a list of countdowns and ticks it from a scheduler callback. Removal works in two steps: a
 * timer that has run out or was removed by id goes into a second list, and the end of the next or
 * current pass takes it out of the first. That lets timer callbacks add, remove or purge while the
 * pass is running.
 */
#include "app/TimerManager.h"

#include "app/TimerStruct.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

#include <vector>

namespace {

TimerManager* s_instance = nullptr;

} // namespace

// Created on first use; after a purge the next call builds a fresh manager with its running time
// back at 0.
TimerManager* TimerManager::Instance() {
    if (s_instance == nullptr)
        s_instance = new TimerManager();
    return s_instance;
}

void TimerManager::purgeInstance() {
    if (s_instance == nullptr)
        return;
    // Unscheduling comes first, so that no further handleLoop is due once the static reference is
    // given up.
    s_instance->stopSchedule();
    s_instance->handleRemoveAll();
    s_instance->release();
    s_instance = nullptr;
}

TimerManager::TimerManager() : m_timers(new engine::Array()), m_removed(new engine::Array()) {
    // RefPtr took its own reference.
    m_timers->release();
    m_removed->release();
}

TimerManager::~TimerManager() = default;

void TimerManager::startSchedule() {
    engine::Director* director = engine::Director::getInstance();
    director->getScheduler()->scheduleSelector(schedule_selector(TimerManager::handleLoop), this,
                                               static_cast<float>(director->getAnimationInterval()), false);
}

void TimerManager::stopSchedule() {
    engine::Director::getInstance()->getScheduler()->unscheduleSelector(schedule_selector(TimerManager::handleLoop),
                                                                        this);
}

void TimerManager::addTimer(TimerStruct* timer) {
    if (timer == nullptr)
        return;
    // Adding a timer that is marked for removal takes the mark back, so it stays in the list.
    m_removed->removeObject(timer);
    if (!m_timers->containsObject(timer))
        m_timers->addObject(timer);
}

void TimerManager::removeTimer(int id, engine::Object* target) {
    // Only marks, leaving m_timers as it is. A timer marked between two passes gets no further
    // tick.
    for (engine::Object* object : *m_timers) {
        auto* timer = static_cast<TimerStruct*>(object);
        if (timer->id == id && timer->getTarget() == target && !m_removed->containsObject(timer))
            m_removed->addObject(timer);
    }
}

void TimerManager::handleRemoveAll() {
    m_timers->removeAllObjects();
    m_removed->removeAllObjects();
}

void TimerManager::handleLoop(float dt) {
    // A callback may purge the manager; it goes when the pass is over.
    const engine::RefPtr<TimerManager> keep(this);
    m_runningTime += dt;
    // Callbacks may add and remove timers: walk the timers as they were when the pass began.
    std::vector<engine::RefPtr<TimerStruct>> pass;
    for (engine::Object* object : *m_timers)
        pass.emplace_back(static_cast<TimerStruct*>(object));
    for (const engine::RefPtr<TimerStruct>& timer : pass) {
        // False once a callback has called handleRemoveAll: the rest of the pass is then skipped.
        if (!m_timers->containsObject(timer.get()))
            continue;
        if (m_removed->containsObject(timer.get())) {
            engine::log("TimerManager removed In removed delegate array while loop delegates \n");
            continue;
        }
        // The callback inside tick may have marked this same timer, hence the second look at
        // m_removed.
        if (timer->active && !timer->tick(dt) && !m_removed->containsObject(timer.get()))
            m_removed->addObject(timer.get());
    }
    for (engine::Object* object : *m_removed)
        m_timers->removeObject(object);
    m_removed->removeAllObjects();
}
