// One frame of a busy tree (time and heap allocations), and one touch through many delegates.
#include "support/AllocationMeter.h"

#include "engine/IntervalActions.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "support/Stage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

using namespace engine;

namespace {

// Its callback is a single increment, so what is timed is nearly all the scheduler's own work.
class Ticker : public Node {
public:
    void tick(float) { ++ticks; }
    int ticks = 0;
};

// Claims each touch it is offered but registers with false as the last argument, which leaves the
// touch unswallowed for the delegates after it.
class Claimer : public Layer {
public:
    void registerWithTouchDispatcher() override {
        Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, false);
    }
    bool ccTouchBegan(Touch*, Event*) override { return true; }
    int m_priority = 0;
};

} // namespace

// 2,000 nodes (40 branches of 49 leaves), 200 running actions, 100 scheduled callbacks.
static void BM_FrameBusyTree(benchmark::State& state) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    int actions = 0, callbacks = 0;
    for (int b = 0; b < 40; ++b) {
        Node* branch = Node::create();
        scene->addChild(branch, b % 5);
        for (int l = 0; l < 49; ++l) {
            Ticker* leaf = createAutoreleased<Ticker>();
            leaf->setPosition(static_cast<float>(l), static_cast<float>(b));
            branch->addChild(leaf, l % 3);
            // Leaves 0, 10, 20, 30 and 40 of each branch qualify, so 40 branches give exactly 200
            // actions.
            if (actions < 200 && (l % 10) == 0) {
                leaf->runAction(RepeatForever::create(MoveBy::create(1.0f, Point(5, 0))));
                ++actions;
            }
            // Leaves 1, 21 and 41 qualify, three to a branch: 33 branches give 99 callbacks, the
            // 34th adds the last one and later branches get none.
            if (callbacks < 100 && (l % 20) == 1) {
                leaf->schedule(schedule_selector(Ticker::tick), 0.5f);
                ++callbacks;
            }
        }
    }
    stage.run(scene);
    stage.director()->setDrawingEnabled(false);
    auto frame = [&] {
        stage.frame();
        scene->visit(); // the tree walk a drawn frame makes, without pixels
    };
    // Buffers that grow once (the first frames) are not what a steady frame costs.
    for (int i = 0; i < 3; ++i)
        frame();
    std::uint64_t before = test_support::allocationsOnThisThread();
    for (auto _ : state)
        frame();
    // Taken before the counters are filled, since adding entries to that map allocates as well.
    std::uint64_t allocations = test_support::allocationsOnThisThread() - before;
    state.counters["actions"] = actions;
    state.counters["callbacks"] = callbacks;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_FrameBusyTree)->Unit(benchmark::kMicrosecond);

static void BM_TouchThrough200Delegates(benchmark::State& state) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    for (int i = 0; i < 200; ++i) {
        Claimer* c = createAutoreleased<Claimer>();
        // Set before touch is enabled, because registerWithTouchDispatcher reads the priority when
        // it runs. The values go from 0 down to -199, so no two delegates tie.
        c->m_priority = -i;
        c->setTouchEnabled(true);
        scene->addChild(c);
    }
    stage.run(scene);
    for (auto _ : state)
        stage.tap(Point(100, 100));
}
BENCHMARK(BM_TouchThrough200Delegates)->Unit(benchmark::kMicrosecond);
