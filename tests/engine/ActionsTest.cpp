/*
 * Runs the engine's actions on nodes of a Stage whose clock moves only when a test asks for a
 * frame or an advance, then reads the nodes back. Two case tables feed parameterised suites, one
 * for the midpoint and end of interval actions and one for an action followed by its reverse; the
 * other tests cover time scaling, ownership, cleanup, callbacks and steps larger than an action.
 * An action's first frame starts it at time 0 whatever that frame's length, so durations are
 * counted from the frame after it.
 */
#include "engine/ActionManager.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kTag = 7;

Scene* onStage(test_support::Stage& stage) {
    Scene* scene = Scene::create();
    stage.run(scene);
    return scene;
}

// The type matters: opacity() and color() cast the node to NodeRGBA without a check.
NodeRGBA* addNode(Scene* scene) {
    NodeRGBA* node = NodeRGBA::create();
    scene->addChild(node);
    return node;
}

// Runs the action and its first step, which starts it at time 0.
void start(test_support::Stage& stage, Node* node, Action* action) {
    node->runAction(action);
    stage.frame();
}

// Adds the flip interface that the nodes from addNode() lack, and stores what the flip actions set
// so a test can read it.
class FlipNode : public NodeRGBA, public FlipProtocol {
public:
    static FlipNode* create() { return createAutoreleased<FlipNode>(); }
    void setFlipX(bool flip) override { flipX = flip; }
    void setFlipY(bool flip) override { flipY = flip; }
    bool flipX = false;
    bool flipY = false;
};

// A reference-counted callback target. It reports its own destruction through a caller's bool,
// which must outlive it; without one, the destruction goes unrecorded.
class Listener : public Object {
public:
    explicit Listener(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~Listener() override {
        if (m_destroyed)
            *m_destroyed = true;
    }
    void hit() { ++hits; }
    void hitWithNode(Node* node, void* data) {
        nodes.push_back(node);
        data_ = data;
    }
    int hits = 0;
    std::vector<Node*> nodes;
    void* data_ = nullptr;

private:
    bool* m_destroyed;
};

using Reading = std::vector<float>;
// The readers share one signature, so a case row can name one directly and the suites can compare
// any property as a list of floats.
Reading position(Node* n) {
    return {n->getPositionX(), n->getPositionY()};
}
Reading scale(Node* n) {
    return {n->getScaleX(), n->getScaleY()};
}
Reading rotation(Node* n) {
    return {n->getRotation()};
}
Reading opacity(Node* n) {
    return {static_cast<float>(static_cast<NodeRGBA*>(n)->getOpacity())};
}
Reading color(Node* n) {
    Color3B c = static_cast<NodeRGBA*>(n)->getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}

// A size mismatch ends this helper before expected is indexed out of range, but the calling test
// carries on, since an ASSERT returns from its own function alone.
void expectNear(const Reading& actual, const Reading& expected, float tolerance, const char* when) {
    ASSERT_EQ(actual.size(), expected.size()) << when;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << when << " value " << i;
}

// setUp, make and read are functions because the table is built before any Stage or node exists;
// the test calls them once its own node is on the stage.
struct IntervalCase {
    const char* name;
    std::function<void(NodeRGBA*)> setUp;
    std::function<Action*()> make; // lasts 1 s
    std::function<Reading(Node*)> read;
    Reading mid;
    Reading end;
    // Rows for opacity and colour raise this to 1, because those are whole bytes: half of 255 is
    // 127.5, which the FadeOut row expects as 128.
    float tolerance = 0.01f;
};

// Mid is the state at 0.5 s. JumpBy's 60 is the jump height of 50 plus half of the 20 rise.
// RotateTo takes the shorter way, so 300 to 20 passes 340 and 20 to 300 passes -20, yet both end
// on the angle asked for. RepeatAddsUp has finished two of its four moves by then, giving 20.
const IntervalCase kIntervals[] = {
    {"MoveTo",
     [](NodeRGBA* n) { n->setPosition(10, 20); },
     [] { return MoveTo::create(1, Point(110, -20)); },
     position,
     {60, 0},
     {110, -20}},
    {"MoveBy",
     [](NodeRGBA* n) { n->setPosition(10, 20); },
     [] { return MoveBy::create(1, Point(100, -40)); },
     position,
     {60, 0},
     {110, -20}},
    {"JumpBy",
     [](NodeRGBA* n) { n->setPosition(0, 0); },
     [] { return JumpBy::create(1, Point(100, 20), 50, 1); },
     position,
     {50, 60},
     {100, 20}},
    {"JumpTo",
     [](NodeRGBA* n) { n->setPosition(10, 0); },
     [] { return JumpTo::create(1, Point(110, 0), 30, 1); },
     position,
     {60, 30},
     {110, 0}},
    {"BezierBy",
     [](NodeRGBA* n) { n->setPosition(10, 10); },
     [] {
         // The end point comes first, then the two control points, all relative to the start. At
         // half time a cubic weighs the controls 3/8 each and the end 1/8: x is 37.5 + 12.5 = 50
         // and y is 37.5 + 37.5 = 75, which from (10, 10) gives (60, 85).
         return BezierBy::create(1, BezierConfig{Point(100, 0), Point(0, 100), Point(100, 100)});
     },
     position,
     {60, 85},
     {110, 10}},
    {"BezierTo",
     [](NodeRGBA* n) { n->setPosition(10, 10); },
     [] {
         // The same curve as BezierBy in absolute points: taking the start (10, 10) off each one
         // gives the relative values above, so both rows expect the same readings.
         return BezierTo::create(1, BezierConfig{Point(110, 10), Point(10, 110), Point(110, 110)});
     },
     position,
     {60, 85},
     {110, 10}},
    {"ScaleTo", [](NodeRGBA*) {}, [] { return ScaleTo::create(1, 3, 2); }, scale, {2, 1.5f}, {3, 2}},
    {"ScaleBy", [](NodeRGBA* n) { n->setScale(2, 1); }, [] { return ScaleBy::create(1, 2, 3); }, scale, {3, 2}, {4, 3}},
    {"RotateToShortWayUp",
     [](NodeRGBA* n) { n->setRotation(300); },
     [] { return RotateTo::create(1, 20); },
     rotation,
     {340},
     {20}},
    {"RotateToShortWayDown",
     [](NodeRGBA* n) { n->setRotation(20); },
     [] { return RotateTo::create(1, 300); },
     rotation,
     {-20},
     {300}},
    {"RotateBy",
     [](NodeRGBA* n) { n->setRotation(10); },
     [] { return RotateBy::create(1, -90); },
     rotation,
     {-35},
     {-80}},
    {"FadeInFromZero",
     [](NodeRGBA* n) { n->setOpacity(200); },
     [] { return FadeIn::create(1); },
     opacity,
     {128},
     {255},
     1},
    {"FadeOut", [](NodeRGBA*) {}, [] { return FadeOut::create(1); }, opacity, {128}, {0}, 1},
    {"FadeTo",
     [](NodeRGBA* n) { n->setOpacity(200); },
     [] { return FadeTo::create(1, 100); },
     opacity,
     {150},
     {100},
     1},
    {"TintTo",
     [](NodeRGBA* n) {
         // The channels start apart but cross at the middle: 0 to 200, 100 to 100 and 200 to 0 all
         // read 100 there.
         n->setColor(Color3B{0, 100, 200});
     },
     [] { return TintTo::create(1, 200, 100, 0); },
     color,
     {100, 100, 100},
     {200, 100, 0},
     1},
    {"TintByClamps",
     [](NodeRGBA* n) {
         // Blue would reach 100 + 200 = 300 and has to stop at 255, while its midpoint of 200 is
         // still within range.
         n->setColor(Color3B{100, 100, 100});
     },
     [] { return TintBy::create(1, 100, -50, 200); },
     color,
     {150, 75, 200},
     {200, 50, 255},
     1},
    {"SpawnLastsAsLongAsTheLongest",
     [](NodeRGBA*) {},
     [] { return Spawn::create(MoveBy::create(1, Point(100, 0)), ScaleTo::create(0.5f, 2), nullptr); },
     [](Node* n) {
         // Reads both parts at once. The scale is already 2 at the midpoint, because its half
         // second is over, while the move is only halfway.
         return Reading{n->getPositionX(), n->getScaleX()};
     },
     {50, 2},
     {100, 2}},
    {"SequenceOfTwo",
     [](NodeRGBA*) {},
     [] { return Sequence::create(MoveBy::create(0.5f, Point(100, 0)), MoveBy::create(0.5f, Point(0, 100)), nullptr); },
     position,
     {100, 0},
     {100, 100}},
    {"RepeatAddsUp",
     [](NodeRGBA*) {},
     [] { return Repeat::create(MoveBy::create(0.25f, Point(10, 0)), 4); },
     position,
     {20, 0},
     {40, 0}},
};

} // namespace

class IntervalAction : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalAction, MidpointAndEndState) {
    test_support::Stage stage;
    NodeRGBA* node = addNode(onStage(stage));
    const IntervalCase& c = GetParam();
    c.setUp(node);
    start(stage, node, c.make());
    stage.advance(0.5);
    expectNear(c.read(node), c.mid, c.tolerance, "mid");
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // 1.1 s in total, a little past the action's 1 s, so rounded frame times cannot leave it
    // unfinished.
    stage.advance(0.6);
    expectNear(c.read(node), c.end, c.tolerance, "end");
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Families, IntervalAction, ::testing::ValuesIn(kIntervals),
                         [](const ::testing::TestParamInfo<IntervalCase>& info) { return info.param.name; });

TEST(Actions, RunInScaledTime) {
    test_support::Stage stage;
    NodeRGBA* node = addNode(onStage(stage));
    // Set on the scheduler, so it speeds up both actions on the node without either knowing of it.
    stage.director()->getScheduler()->setTimeScale(2.5f);
    int boundaryCalls = 0;
    node->runAction(MoveTo::create(1, Point(100, 0)));
    node->runAction(Sequence::create(DelayTime::create(0.75f), CallFunc::create([&] { ++boundaryCalls; }),
                                     DelayTime::create(0.25f), nullptr));
    stage.frame(); // starts both
    // 0.4 s of real time is 12 frames; at 2.5x they make the whole second, and 9 make 0.75 s
    // (both sums of rounded frame times fall a hair short).
    for (int i = 1; i <= 11; ++i) {
        stage.frame();
        // The callback is due on frame 9, where 9 x 2.5 / 30 makes 0.75 s. As the float sum falls
        // just short, a strict comparison with the duration would deliver it a frame late.
        EXPECT_EQ(boundaryCalls, i >= 9 ? 1 : 0) << "frame " << i;
    }
    // Frame 11 stands at about 0.92 s of scaled time, so neither action may have ended yet.
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    stage.frame();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

TEST(Actions, NodeRemovedWithCleanupStopsItsActions) {
    test_support::Stage stage;
    Scene* scene = onStage(stage);
    NodeRGBA* node = addNode(scene);
    int calls = 0;
    start(stage, node, Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++calls; }), nullptr));
    // An endless action beside the finite one: cleanup has to stop it too, since it would never
    // end by itself.
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    stage.advance(0.5);
    // Keeps the node alive once its parent lets go, so that it can still be read; the release at
    // the end balances it.
    node->retain();
    node->removeFromParentAndCleanup(true);
    float rotation = node->getRotation();
    // Runs well past the 0.5 s the callback still had to wait, so a surviving sequence would show
    // up in calls.
    stage.advance(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getRotation(), rotation);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->release();
}

TEST(Actions, CallbackTargetLivesAsLongAsTheAction) {
    test_support::Stage stage;
    NodeRGBA* node = addNode(onStage(stage));
    bool destroyed = false;
    auto* listener = new Listener(&destroyed);
    node->runAction(Sequence::create(DelayTime::create(0.5f),
                                     CallFunc::create(listener, callfunc_selector(Listener::hit)), nullptr));
    // One reference belongs to the test, from new, and one to the action.
    EXPECT_EQ(listener->retainCount(), 2u);
    // From here the action alone keeps the listener alive.
    listener->release();
    stage.advance(0.2);
    // Must stop the test on failure, as the next lines would read a deleted object.
    ASSERT_FALSE(destroyed);
    EXPECT_EQ(listener->hits, 0);
    listener->retain(); // to read it after the action has gone
    stage.advance(1);
    EXPECT_EQ(listener->hits, 1);
    // The finished action has dropped its reference, so the release below is the last one and
    // destroys the listener.
    EXPECT_EQ(listener->retainCount(), 1u);
    listener->release();
    EXPECT_TRUE(destroyed);
}

TEST(Actions, InstantActionsApplyOnTheirStep) {
    test_support::Stage stage;
    Scene* scene = onStage(stage);
    FlipNode* node = FlipNode::create();
    scene->addChild(node);
    auto* listener = new Listener();
    int payload = 0;
    std::vector<Node*> seen;
    // A single frame has to carry out all six, as none of them takes time.
    start(stage, node,
          Sequence::create(Hide::create(), Place::create(Point(5, 6)), FlipX::create(true), FlipY::create(true),
                           CallFuncN::create([&](Node* n) { seen.push_back(n); }),
                           CallFuncND::create(listener, callfuncND_selector(Listener::hitWithNode), &payload),
                           nullptr));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Point(5, 6));
    EXPECT_TRUE(node->flipX);
    EXPECT_TRUE(node->flipY);
    EXPECT_EQ(seen, std::vector<Node*>{node});
    EXPECT_EQ(listener->nodes, std::vector<Node*>{node});
    EXPECT_EQ(listener->data_, &payload);

    // The two toggles cancel out after Show. A reversed FlipX(true) flips back to false, and a
    // reversed Hide shows the node.
    start(stage, node,
          Sequence::create(Show::create(), ToggleVisibility::create(), ToggleVisibility::create(),
                           FlipX::create(true)->reverse(), Hide::create()->reverse(), nullptr));
    EXPECT_TRUE(node->isVisible());
    EXPECT_FALSE(node->flipX);
    listener->release();

    // Nodes without colour or flipping are left alone.
    Node* plain = Node::create();
    scene->addChild(plain);
    // These actions look for an interface this node lacks; they must skip it and still finish
    // instead of staying on the node.
    start(stage, plain, Spawn::create(FlipX::create(true), FadeOut::create(0), TintTo::create(0, 1, 2, 3), nullptr));
    stage.frame();
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}

TEST(Actions, BlinkTogglesAndRestoresVisibility) {
    for (bool visibleAtStart : {true, false}) {
        test_support::Stage stage;
        NodeRGBA* node = addNode(onStage(stage));
        node->setVisible(visibleAtStart);
        start(stage, node, Blink::create(1, 2));
        // Holds changes of visibility, not frames: it starts with the state after the first step,
        // and the loop adds an entry when the state differs from the last one.
        std::vector<bool> runs{node->isVisible()};
        // 32 frames at 30 a second is about 1.07 s, enough to pass the end of the 1 s blink.
        for (int i = 0; i < 32; ++i) {
            stage.frame();
            if (node->isVisible() != runs.back())
                runs.push_back(node->isVisible());
        }
        std::vector<bool> expected{false, true, false, true};
        // Two blinks give hidden, visible, hidden, visible. Restoring a visible node changes
        // nothing more, but one that began hidden goes back to hidden, which adds a fifth entry.
        if (!visibleAtStart)
            expected.push_back(false);
        EXPECT_EQ(runs, expected) << "visible at start: " << visibleAtStart;
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST(Actions, OrbitCameraTurnsACardByItsProjectedWidth) {
    test_support::Stage stage;
    NodeRGBA* node = addNode(onStage(stage));
    node->setScaleX(2);
    OrbitCamera* firstHalf = OrbitCamera::create(0.5f, 1, 0, 0, 90, 0, 0);
    // Starts at 270 and not at 90, so the width grows again from edge-on to full as the angle
    // reaches 360.
    OrbitCamera* secondHalf = OrbitCamera::create(0.5f, 1, 0, 270, 90, 0, 0);
    float widthAtTurn = -1;
    start(stage, node,
          Sequence::create(firstHalf, CallFuncN::create([&](Node* n) { widthAtTurn = n->getScaleX(); }), secondHalf,
                           nullptr));
    stage.advance(0.25);
    EXPECT_NEAR(firstHalf->getCurrentAngleZ(), 45, 0.01);
    // The width follows the cosine of the angle: at 45 degrees the starting scale of 2 becomes 2 x
    // 0.707, about 1.41.
    EXPECT_NEAR(node->getScaleX(), 2 * std::sqrt(0.5f), 1e-3);
    // Now 0.75 s in, halfway through the second half: 270 + 45 = 315 degrees, with the same width
    // as at 45.
    stage.advance(0.5);
    EXPECT_EQ(widthAtTurn, 2.0f); // the first half has stopped and put the scale back
    EXPECT_NEAR(secondHalf->getCurrentAngleZ(), 315, 0.01);
    EXPECT_NEAR(node->getScaleX(), 2 * std::sqrt(0.5f), 1e-3);
    stage.advance(0.3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->getScaleX(), 2.0f);

    // Edge-on at 90 degrees.
    OrbitCamera* probe = OrbitCamera::create(1, 1, 0, 0, 90, 0, 0);
    // Drives the action by hand, without runAction, to hold it exactly at its end; update takes
    // the fraction done, not seconds. stop() then has to be called here as well, and it puts the
    // scale back.
    probe->startWithTarget(node);
    probe->update(1);
    EXPECT_NEAR(node->getScaleX(), 0, 1e-5);
    probe->stop();
    EXPECT_EQ(node->getScaleX(), 2.0f);
}

TEST(Sequence, FinalCallbackRunsInTheFrameTheMoveEndsAndStillFindsTheSequence) {
    test_support::Stage stage;
    NodeRGBA* node = addNode(onStage(stage));
    int calls = 0;
    bool foundByTag = false;
    Point atCall;
    Action* seq = Sequence::create(MoveTo::create(1, Point(100, 0)), CallFunc::create([&] {
                                       ++calls;
                                       // The sequence must still be registered on its node while
                                       // its last callback runs, so that the callback can look it
                                       // up or act on it by tag.
                                       foundByTag = node->getActionByTag(kTag) != nullptr;
                                       atCall = node->getPosition();
                                   }),
                                   nullptr);
    seq->setTag(kTag);
    start(stage, node, seq);
    bool arrived = false;
    // The move needs about 30 frames, and the limit of 40 keeps a move that never arrives from
    // looping for ever.
    for (int i = 0; i < 40 && !arrived; ++i) {
        stage.frame();
        arrived = node->getPositionX() == 100.0f;
        // Checked on each frame, so a callback that comes a frame before or after the arrival
        // fails.
        EXPECT_EQ(calls, arrived ? 1 : 0) << "frame " << i;
    }
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(foundByTag);
    EXPECT_EQ(atCall, Point(100, 0));
    EXPECT_EQ(node->getActionByTag(kTag), nullptr);
    stage.advance(1);
    EXPECT_EQ(calls, 1);
}

TEST(Sequence, BigStepsCrossBoundariesInOrderAndOnce) {
    test_support::Stage stage;
    NodeRGBA* node = addNode(onStage(stage));
    std::vector<std::string> events;
    auto mark = [&](const char* name) {
        // The name and node are captured by value because the callback runs long after mark() has
        // returned; events is a local of the test and outlives the actions.
        return CallFunc::create([&events, node, name] {
            // The cast cuts off decimals, so a move stopped at 9.99 would be logged as 9: the move
            // before a callback must be brought to its exact end first.
            events.push_back(std::string(name) + "@" + std::to_string(static_cast<int>(node->getPositionX())) + "," +
                             std::to_string(static_cast<int>(node->getPositionY())));
        });
    };
    start(stage, node,
          Sequence::create(mark("a"), MoveBy::create(0.1f, Point(10, 0)), mark("b"), MoveBy::create(0.1f, Point(0, 10)),
                           mark("c"), DelayTime::create(0), mark("d"), MoveBy::create(0.1f, Point(5, 5)), mark("e"),
                           nullptr));
    EXPECT_EQ(events, std::vector<std::string>{"a@0,0"});
    // The first move uses 0.1 s of this step and the remaining 0.05 s goes to the second one,
    // which is therefore halfway at y = 5.
    stage.frame(0.15);
    EXPECT_EQ(events, (std::vector<std::string>{"a@0,0", "b@10,0"}));
    EXPECT_NEAR(node->getPositionY(), 5, 1e-3);
    // One step covers everything left, yet c, d and e must each run once and see the position of
    // their own moment, not the final one.
    stage.frame(10);
    EXPECT_EQ(events, (std::vector<std::string>{"a@0,0", "b@10,0", "c@10,10", "d@10,10", "e@15,15"}));
    EXPECT_EQ(node->getPosition(), Point(15, 15));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST(Sequence, ZeroDurationActionsAllRunOnTheFirstStep) {
    test_support::Stage stage;
    NodeRGBA* node = addNode(onStage(stage));
    int calls = 0;
    // A null inside the vector is skipped and the entries after it still run, unlike the variadic
    // form, where nullptr ends the list.
    std::vector<FiniteTimeAction*> list{MoveBy::create(0, Point(5, 0)), nullptr, CallFunc::create([&] { ++calls; }),
                                        DelayTime::create(0), MoveTo::create(0, Point(7, 1))};
    start(stage, node, Sequence::create(list));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPosition(), Point(7, 1));
    stage.advance(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // An empty list yields no action at all, so a caller building lists at run time has to check
    // the result.
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
}

TEST(Repeat, RunsItsCountInTheTotalDuration) {
    for (bool oneBigStep : {false, true}) {
        test_support::Stage stage;
        NodeRGBA* node = addNode(onStage(stage));
        int calls = 0;
        start(
            stage, node,
            Repeat::create(
                Sequence::create(MoveBy::create(0.25f, Point(10, 0)), CallFunc::create([&] { ++calls; }), nullptr), 3));
        if (oneBigStep) {
            stage.frame(10);
        } else {
            // Two rounds of 0.25 s are over and 0.2 s of the third has passed: 20 + 8 = 28.
            stage.advance(0.7);
            EXPECT_EQ(calls, 2);
            EXPECT_NEAR(node->getPositionX(), 28, 1e-3);
            EXPECT_EQ(node->numberOfRunningActions(), 1u);
            // Reaches 0.8 s, just past the total of 3 x 0.25 = 0.75 s.
            stage.advance(0.1);
        }
        EXPECT_EQ(calls, 3) << "one big step: " << oneBigStep;
        EXPECT_FLOAT_EQ(node->getPositionX(), 30);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST(Repeat, ForeverKeepsGoingAndCarriesTheExcess) {
    test_support::Stage stage;
    NodeRGBA* node = addNode(onStage(stage));
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, Point(10, 0)), CallFunc::create([&] { ++calls; }), nullptr)));
    stage.frame(0.3); // starts it
    for (int i = 0; i < 7; ++i)
        stage.frame(0.3);
    // 2.1 s hold four full rounds of 0.5 s, with 0.1 s left for 2 more points. If the excess at
    // each round's end were dropped, there would be 3 calls and a position of 36.
    EXPECT_EQ(calls, 4);
    EXPECT_NEAR(node->getPositionX(), 42, 1e-3); // 2.1 s at 20 points a second
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST(Speed, ScalesTheInnerActionsTime) {
    test_support::Stage stage;
    NodeRGBA* node = addNode(onStage(stage));
    Speed* speed = Speed::create(MoveBy::create(1, Point(100, 0)), 2);
    start(stage, node, speed);
    stage.advance(0.25);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    // Changing the speed midway affects the time to come, not the 50 points already covered: 0.5 s
    // now counts as 0.25 s, which adds 25. The last quarter then needs another 0.5 s.
    speed->setSpeed(0.5f);
    EXPECT_EQ(speed->getSpeed(), 0.5f);
    stage.advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3);
    stage.advance(0.6);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

namespace {

// The action from make must last 0.5 s in total, because the test's sampling times are placed
// around that turning point. The Sequence row, for example, adds up 0.2 + 0.1 + 0.2.
struct ReverseCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    std::function<Reading(Node*)> read;
};

const ReverseCase kReversible[] = {
    {"MoveBy", [] { return MoveBy::create(0.5f, Point(30, -10)); }, position},
    {"ScaleBy", [] { return ScaleBy::create(0.5f, 4, 0.5f); }, scale},
    {"JumpBy", [] { return JumpBy::create(0.5f, Point(30, 5), 20, 3); }, position},
    {"BezierBy",
     [] {
         return BezierBy::create(0.5f, BezierConfig{Point(40, 0), Point(0, 30), Point(40, 30)});
     },
     position},
    {"TintBy", [] { return TintBy::create(0.5f, 20, -20, 10); }, color},
    {"Sequence",
     [] {
         return Sequence::create(MoveBy::create(0.2f, Point(10, 0)), RotateBy::create(0.1f, 30),
                                 ScaleBy::create(0.2f, 2), nullptr);
     },
     [](Node* n) {
         // One value for each part of the sequence, so a part that is not undone shows up.
         return Reading{n->getPositionX(), n->getRotation(), n->getScaleX()};
     }},
    {"Spawn", [] { return Spawn::create(MoveBy::create(0.5f, Point(10, 0)), ScaleBy::create(0.2f, 3), nullptr); },
     [](Node* n) {
         return Reading{n->getPositionX(), n->getScaleX()};
     }},
};

} // namespace

class ReverseAction : public ::testing::TestWithParam<ReverseCase> {};

TEST_P(ReverseAction, ActionThenReverseReturnsToTheStart) {
    test_support::Stage stage;
    NodeRGBA* node = addNode(onStage(stage));
    node->setPosition(5, 5);
    // Uneven scales show whether the factors are undone on each axis, and the grey below leaves
    // room both ways: a tint that hit 0 or 255 would be cut and could not return to its start.
    node->setScale(1.5f, 2);
    node->setColor(Color3B{100, 100, 100});
    Reading before = GetParam().read(node);
    FiniteTimeAction* forward = GetParam().make();
    // Taken before the forward action has run, so the reverse has to come from the action's own
    // settings and not from the node.
    FiniteTimeAction* backward = forward->reverse();
    ASSERT_NE(backward, nullptr);
    EXPECT_FLOAT_EQ(backward->getDuration(), forward->getDuration());
    start(stage, node, Sequence::create(forward, backward, nullptr));
    // The reverse retraces the path: 0.1 s into it looks like 0.1 s before the forward end.
    stage.advance(0.4);
    // Read at 0.4 s, which is 0.1 s before the turn; the next reading at 0.6 s is 0.1 s after it.
    Reading beforeTurn = GetParam().read(node);
    stage.advance(0.2);
    expectNear(GetParam().read(node), beforeTurn, 1e-3f, "retraced");
    // Without this, an action that did nothing would pass the other checks.
    EXPECT_NE(beforeTurn, before);
    stage.advance(0.5);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    expectNear(GetParam().read(node), before, 1e-3f, "after reverse");
}

INSTANTIATE_TEST_SUITE_P(Reversible, ReverseAction, ::testing::ValuesIn(kReversible),
                         [](const ::testing::TestParamInfo<ReverseCase>& info) { return info.param.name; });

TEST(Reverse, SequenceRunsItsActionsBackwards) {
    test_support::Stage stage;
    NodeRGBA* node = addNode(onStage(stage));
    std::vector<Point> seen;
    FiniteTimeAction* forward = Sequence::create(
        MoveBy::create(0.5f, Point(10, 0)), CallFuncN::create([&seen](Node* n) { seen.push_back(n->getPosition()); }),
        MoveBy::create(0.5f, Point(0, 20)), nullptr);
    // The order must be reversed as well as the moves: the way back first undoes the 20 in y, then
    // calls the callback at (10, 0) again, then undoes the 10 in x.
    start(stage, node, Sequence::create(forward, forward->reverse(), nullptr));
    stage.advance(2.1);
    EXPECT_EQ(seen, (std::vector<Point>{Point(10, 0), Point(10, 0)}));
    EXPECT_TRUE(node->getPosition().equals(Point(0, 0)));

    // Empties the record so that the message found below can only come from this reverse() call.
    clearLogRecord();
    // MoveTo does not know where it will start, so it has no reverse, and one such member leaves
    // the whole sequence without one.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Point(1, 0)), MoveTo::create(1, Point(0, 0)), nullptr)->reverse(),
              nullptr);
    EXPECT_TRUE(logContains("no reverse"));
}
