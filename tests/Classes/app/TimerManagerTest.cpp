/*
 * Checks the countdown timers by feeding them time steps and recording what each callback
 * receives. A test creates timers aimed at one shared recorder, then calls handleLoop directly
 * through tick, which makes every step exact; the last test lets the engine's scheduler drive them
 * instead. Callbacks may add, remove or purge timers while a pass is running, and several tests
 * use the recorder's hook to do just that. The manager is a single shared instance and must be
 * purged between tests.
 */
#include "app/TimerManager.h"

#include "app/TimerStruct.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class Recorder : public engine::Object {
public:
    void onTick(engine::Node* node, float* remaining) {
        nodes.push_back(node);
        seen.push_back(*remaining);
        // The hook runs after the call is recorded, so a hook that tests seen.size() == 1 acts
        // during the first callback only.
        if (hook)
            hook();
    }
    std::vector<engine::Node*> nodes;
    std::vector<float> seen;
    std::function<void()> hook;
};

class TimerManagerTest : public ::testing::Test {
protected:
    TimerManagerTest() {
        engine::setLogEcho(false);
        stage.frame(); // the first frame has no elapsed time
        recorder.reset(new Recorder);
        // The object was created with a reference of its own; dropping it leaves the RefPtr as the
        // fixture's only hold on the recorder.
        recorder->release();
    }
    ~TimerManagerTest() override {
        // The destructor body runs before the members are destroyed, so the manager and its timers
        // go while the recorder and the stage still exist.
        TimerManager::purgeInstance();
        engine::setLogEcho(true);
    }
    static TimerManager* manager() { return TimerManager::Instance(); }
    TimerStruct* add(int id, float time, bool wholeSeconds, engine::Node* node = nullptr) {
        TimerStruct* timer =
            TimerStruct::create(id, time, recorder.get(), timer_selector(Recorder::onTick), node, wholeSeconds);
        manager()->addTimer(timer);
        return timer;
    }

    // One pass of the timers, as the scheduler runs it.
    static void tick(float dt) { manager()->handleLoop(dt); }

    test_support::Stage stage;
    engine::RefPtr<Recorder> recorder;
};

TEST_F(TimerManagerTest, CountdownTicksEveryFrameAndEndsWithZero) {
    engine::Node* node = engine::Node::create();
    add(1, 0.5f, false, node);
    stage.frame(); // drains the autorelease pool; the schedule is not started
    tick(0.1f);
    tick(0.1f);
    ASSERT_EQ(recorder->seen.size(), 2u);
    EXPECT_FLOAT_EQ(recorder->seen[0], 0.4f);
    EXPECT_FLOAT_EQ(recorder->seen[1], 0.3f);
    EXPECT_EQ(recorder->nodes[0], node) << "the timer keeps its node past the autorelease pool";
    // 0.3 is left: this step brings it to 0.05 and the next would pass below zero. The callback
    // gets exactly 0 instead, once, and the timer is dropped.
    tick(0.25f);
    tick(0.25f);
    ASSERT_EQ(recorder->seen.size(), 4u);
    EXPECT_EQ(recorder->seen.back(), 0.0f);
    EXPECT_EQ(manager()->timerCount(), 0u);
    tick(0.1f);
    EXPECT_EQ(recorder->seen.size(), 4u);
    // The passes add up to 0.1 + 0.1 + 0.25 + 0.25 + 0.1 = 0.8. The last one counts too, although
    // no timer was left.
    EXPECT_NEAR(manager()->getRunningTime(), 0.8f, 1e-5);
}

TEST_F(TimerManagerTest, WholeSecondsKeepEveryPassedSecond) {
    add(1, 6.0f, true);
    for (int i = 0; i < 3; ++i)
        tick(0.25f);
    EXPECT_TRUE(recorder->seen.empty()) << "nothing before a whole second";
    tick(0.25f);
    ASSERT_EQ(recorder->seen, (std::vector<float>{5.0f}));
    tick(3.5f); // a long frame: three seconds at once, half a second kept
    EXPECT_EQ(recorder->seen.back(), 2.0f);
    // This half joins the half kept from the long frame and completes a second, taking 2 to 1.
    tick(0.5f);
    EXPECT_EQ(recorder->seen.back(), 1.0f);
    tick(1.0f);
    EXPECT_EQ(recorder->seen, (std::vector<float>{5.0f, 2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(manager()->timerCount(), 0u);
}

TEST_F(TimerManagerTest, RemovalInsideAPassStopsATimerAtOnce) {
    add(1, 10.0f, false);
    add(2, 10.0f, false);
    recorder->hook = [&] {
        if (recorder->seen.size() == 1)
            manager()->removeTimer(2, recorder.get());
    };
    tick(0.1f);
    EXPECT_EQ(recorder->seen.size(), 1u) << "the second timer was removed before its turn";
    EXPECT_EQ(manager()->timerCount(), 1u);
    EXPECT_TRUE(engine::logContains("TimerManager removed In removed delegate array"));
}

TEST_F(TimerManagerTest, PurgeFromACallbackEndsThePassSafely) {
    add(1, 10.0f, false);
    add(2, 10.0f, false);
    recorder->hook = [] { TimerManager::purgeInstance(); };
    tick(0.1f);
    // One call means the pass stopped with the purge: the second timer's turn never came, and the
    // manager that was destroyed is not walked any further.
    EXPECT_EQ(recorder->seen.size(), 1u);
    EXPECT_EQ(manager()->timerCount(), 0u) << "a new manager starts empty";
}

TEST_F(TimerManagerTest, AddedInsideAPassStartsNextFrameAndInactiveWaits) {
    TimerStruct* paused = add(1, 1.0f, false);
    paused->active = false;
    add(2, 10.0f, false);
    // The first pass calls timer 2 alone, as 1 is paused and 3 has only just been added. The
    // second pass calls 2 and then 3, making three calls, and 3 reports 0.35 - 0.1 = 0.25.
    recorder->hook = [&] {
        if (recorder->seen.size() == 1)
            add(3, 0.35f, false);
    };
    tick(0.1f);
    EXPECT_EQ(recorder->seen.size(), 1u);
    tick(0.1f);
    EXPECT_EQ(recorder->seen.size(), 3u);
    EXPECT_FLOAT_EQ(recorder->seen.back(), 0.25f) << "the added timer ticks from its first full frame";
    EXPECT_FLOAT_EQ(paused->time, 1.0f);
    paused->active = true;
    tick(0.1f);
    EXPECT_FLOAT_EQ(paused->time, 0.9f);
}

TEST_F(TimerManagerTest, RunsOnTheSchedulerInScaledTimeAndStopsWithIt) {
    manager()->startSchedule();
    add(1, 10.0f, false);
    stage.advance(1.0);
    ASSERT_FALSE(recorder->seen.empty());
    EXPECT_NEAR(recorder->seen.back(), 9.0f, 0.02f);
    stage.director()->getScheduler()->setTimeScale(2.0f);
    stage.advance(1.0);
    // At double scale one second of stage time takes two from the timer: 9 - 2 = 7.
    EXPECT_NEAR(recorder->seen.back(), 7.0f, 0.04f);
    manager()->stopSchedule();
    const std::size_t calls = recorder->seen.size();
    stage.advance(1.0);
    EXPECT_EQ(recorder->seen.size(), calls);
    // Stopping the schedule only halts the ticking; the timer stays in the list until it is
    // removed here.
    manager()->handleRemoveAll();
    EXPECT_EQ(manager()->timerCount(), 0u);
}

} // namespace
