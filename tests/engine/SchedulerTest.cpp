#include "engine/Scheduler.h"
#include "engine/Scene.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class Counter : public Node {
public:
    void tick(float) { fires.push_back(Director::getInstance()->getTotalFrames()); }
    void once(float) { ++onceCount; }
    void selfReschedule(float) {
        ++onceCount;
        scheduleOnce(schedule_selector(Counter::selfReschedule), 1.0f);
    }
    std::vector<unsigned int> fires;
    int onceCount = 0;
};

struct ScaleCase {
    float timeScale;
    std::vector<unsigned int> expectedFrames; // frame numbers (0-based total frames) of the first three fires
};

} // namespace

class SchedulerScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SchedulerScale, OneSecondIntervalFiresOnTheRightFrames) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene); // frame 0
    stage.director()->getScheduler()->setTimeScale(GetParam().timeScale);
    Counter* c = createAutoreleased<Counter>();
    scene->addChild(c);
    c->schedule(schedule_selector(Counter::tick), 1.0f);
    stage.advance(4);
    ASSERT_GE(c->fires.size(), 3u);
    c->fires.resize(3);
    EXPECT_EQ(c->fires, GetParam().expectedFrames);
}

// At 30 fps a 1 s interval is 30 frames; at 2.5x it is 12.
INSTANTIATE_TEST_SUITE_P(TimeScale, SchedulerScale,
                         ::testing::Values(ScaleCase{1.0f, {30, 60, 90}}, ScaleCase{2.5f, {12, 24, 36}}));

TEST(Scheduler, RepeatDelayAndOnce) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    Counter* c = createAutoreleased<Counter>();
    scene->addChild(c);
    c->schedule(schedule_selector(Counter::tick), 0.5f, 2, 1.0f); // at 1.0, 1.5, 2.0
    c->scheduleOnce(schedule_selector(Counter::once), 0.2f);
    stage.advance(5);
    EXPECT_EQ(c->fires, (std::vector<unsigned int>{30, 45, 60}));
    EXPECT_EQ(c->onceCount, 1);
    EXPECT_FALSE(c->isScheduled(schedule_selector(Counter::tick)));
}

TEST(Scheduler, OnceThatSchedulesItselfAgainKeepsGoing) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    Counter* c = createAutoreleased<Counter>();
    scene->addChild(c);
    c->scheduleOnce(schedule_selector(Counter::selfReschedule), 1.0f);
    stage.advance(3.01);
    EXPECT_EQ(c->onceCount, 3);
}

TEST(Scheduler, PausedTargetAndLongFrameDoNotBurst) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    Counter* c = createAutoreleased<Counter>();
    scene->addChild(c);
    c->schedule(schedule_selector(Counter::tick), 1.0f);
    c->pauseSchedulerAndActions();
    stage.advance(3);
    EXPECT_TRUE(c->fires.empty());
    c->resumeSchedulerAndActions();
    stage.frame(10.0); // one long frame fires once, not ten times
    EXPECT_EQ(c->fires.size(), 1u);
}

TEST(Scheduler, UpdatePriorityOrderAndMainThreadQueue) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    Scheduler* s = stage.director()->getScheduler();
    std::vector<int> order;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(c);
    s->scheduleUpdate(a, 5, false, [&](float) { order.push_back(5); });
    s->scheduleUpdate(b, -3, false, [&](float) { order.push_back(-3); });
    s->scheduleUpdate(c, 0, false, [&](float) { order.push_back(0); });
    s->performFunctionInMainThread([&] { order.push_back(100); });
    stage.frame();
    EXPECT_EQ(order, (std::vector<int>{100, -3, 0, 5}));
    s->unscheduleAllForTarget(a);
    s->unscheduleAllForTarget(b);
    s->unscheduleAllForTarget(c);
}

TEST(Scheduler, TargetIsRetainedWhileScheduled) {
    test_support::Stage stage;
    Node* n = new Node();
    Scheduler* s = stage.director()->getScheduler();
    s->scheduleFunction([](float) {}, n, "k", 1, kRepeatForever, 0, false);
    EXPECT_EQ(n->retainCount(), 2u);
    s->unscheduleFunction("k", n);
    EXPECT_EQ(n->retainCount(), 1u);
    n->release();
}
