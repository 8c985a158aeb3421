/*
 * Exercises the node tree and the director, mostly by comparing event lists with an exact expected
 * order. Test nodes append enter, exit, tick and destruction to g_events and their draws to
 * g_draws, two globals shared by the tests, so a list is cleared before a test records into it.
 * The middle part changes the tree from inside a draw or a scheduled callback; the later tests
 * cover heap use, coordinate spaces, scene replacement, window scaling and the clock.
 */
#include "support/AllocationMeter.h"

#include "engine/Director.h"
#include "engine/IntervalActions.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_events;

// Writes its life to g_events under a name. The line is written before the base onEnter and after
// the base onExit, because those base calls are where children enter and leave; with the order
// swapped, a parent would no longer show first on enter and last on exit.
class Probe : public Node {
public:
    static Probe* make(const std::string& name) {
        Probe* p = createAutoreleased<Probe>();
        p->m_name = name;
        return p;
    }
    // A derived destructor body runs before the Node part is torn down, so a dying parent logs its
    // line ahead of a child that it alone kept alive.
    ~Probe() override { g_events.push_back("~" + m_name); }
    void onEnter() override {
        g_events.push_back("enter " + m_name);
        Node::onEnter();
    }
    void onExit() override {
        Node::onExit();
        g_events.push_back("exit " + m_name);
    }
    void tick(float) { g_events.push_back("tick " + m_name); }

    std::string m_name;
};

std::vector<int> tagsOf(const Node* n) {
    std::vector<int> tags;
    for (Node* c : n->getChildren())
        tags.push_back(c->getTag());
    return tags;
}

} // namespace

TEST(Node, ChildrenOrderByZThenInsertion) {
    test_support::Stage stage;
    Node* root = Node::create();
    root->addChild(Node::create(), 1, 10);
    root->addChild(Node::create(), 0, 11);
    root->addChild(Node::create(), 1, 12);
    root->addChild(Node::create(), -1, 13);
    root->addChild(Node::create(), 0, 14);
    // Sorted by z first, -1, 0, 0, 1, 1, and by time of adding within one z: 13, then 11 before
    // 14, then 10 before 12.
    EXPECT_EQ(tagsOf(root), (std::vector<int>{13, 11, 14, 10, 12}));

    // Equal tags: the first in that order wins.
    Node* dupA = Node::create();
    Node* dupB = Node::create();
    // dupB goes in first but at z 5, so the lookup returning dupA at z 2 proves that the search
    // follows the sorted order and not the order of adding.
    root->addChild(dupB, 5, 99);
    root->addChild(dupA, 2, 99);
    EXPECT_EQ(root->getChildByTag(99), dupA);

    // Reordering moves the child behind its new z-equals.
    root->reorderChild(root->getChildByTag(11), 1);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{13, 14, 10, 12, 11, 99, 99}));
    EXPECT_EQ(root->getChildByTag(1234), nullptr);
}

TEST(Node, EnterParentFirstExitChildrenFirst) {
    test_support::Stage stage;
    g_events.clear();
    Scene* scene = Scene::create();
    Probe* parent = Probe::make("parent");
    parent->addChild(Probe::make("child"));
    scene->addChild(parent);
    stage.run(scene);
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter parent", "enter child"}));

    g_events.clear();
    parent->removeFromParent();
    stage.frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"exit child", "exit parent", "~parent", "~child"}));
}

TEST(Node, RemovalWithCleanupStopsCallbacksWithoutKeepsThem) {
    test_support::Stage stage;
    g_events.clear();
    Scene* scene = Scene::create();
    stage.run(scene);

    // This reference keeps the node alive off stage; gone has none and is destroyed by the end of
    // the frame that follows its removal.
    RefPtr<Probe> kept(Probe::make("kept"));
    Probe* gone = Probe::make("gone");
    scene->addChild(kept.get());
    scene->addChild(gone);
    kept->schedule(schedule_selector(Probe::tick), 0);
    gone->schedule(schedule_selector(Probe::tick), 0);
    stage.frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter kept", "enter gone", "tick kept", "tick gone"}));

    g_events.clear();
    kept->removeFromParentAndCleanup(false);
    gone->removeFromParentAndCleanup(true);
    stage.frame();
    // "gone" was destroyed; "kept" is paused off stage but still scheduled.
    EXPECT_EQ(g_events, (std::vector<std::string>{"exit kept", "exit gone", "~gone"}));
    EXPECT_TRUE(kept->isScheduled(schedule_selector(Probe::tick)));

    g_events.clear();
    // Entering the stage again is enough to resume the tick, since nothing schedules it a second
    // time here.
    scene->addChild(kept.get());
    stage.frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter kept", "tick kept"}));
    kept->removeFromParent();
}

// A callback that removes its own node and a sibling mid-frame, and a sibling added mid-visit.
class Mutator : public Node {
public:
    // The parent is read into a local and used for the two sibling changes before the node removes
    // itself, so nothing in the tick needs the node once it has left the tree.
    void tick(float) {
        g_events.push_back("mutate");
        Node* parent = getParent();
        parent->removeChildByTag(2);
        parent->addChild(Probe::make("late"), 0, 3);
        removeFromParent();
    }
};

TEST(Node, TreeChangesDuringFrameAreSafe) {
    test_support::Stage stage;
    g_events.clear();
    Scene* scene = Scene::create();
    Mutator* m = createAutoreleased<Mutator>();
    scene->addChild(m, 0, 1);
    Probe* victim = Probe::make("victim");
    scene->addChild(victim, 0, 2);
    // The victim is scheduled ahead of the mutator and so gets its tick in the same frame, before
    // the mutator's tick takes it out. The late probe is never scheduled, so it logs its entry and
    // no tick.
    victim->schedule(schedule_selector(Probe::tick), 0);
    m->schedule(schedule_selector(Mutator::tick), 0);
    stage.run(scene);
    stage.frame();
    // The victim was unscheduled before its turn came; nothing ran on a freed node.
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter victim", "tick victim", "mutate", "exit victim", "enter late",
                                                  "~victim"}));
    EXPECT_EQ(tagsOf(scene), (std::vector<int>{3}));
    stage.director()->setDrawingEnabled(true);
    stage.frame();
}

// ---- changes in the middle of a walk ----

std::vector<std::string> g_draws;

// Records its draws by tag; runs its hook once, from inside its draw (in its parent's walk).
class Drawer : public Node {
public:
    static Drawer* make(int tag, std::function<void(Node*)> hook = {}) {
        Drawer* d = createAutoreleased<Drawer>();
        d->setTag(tag);
        d->m_hook = std::move(hook);
        return d;
    }
    void draw() override {
        g_draws.push_back(std::to_string(m_tag));
        // The hook is moved to a local before it runs, for two reasons: a hook that visits the
        // parent draws this node again, and would recurse without end if it were still set, and
        // the callable must outlive a hook that removes its own node. The explicit null is needed
        // because a moved-from std::function is left in an unspecified state.
        if (auto hook = std::move(m_hook)) {
            m_hook = nullptr;
            hook(getParent());
        }
    }

private:
    std::function<void(Node*)> m_hook;
};

std::vector<std::string> drawsOf(Node* root) {
    g_draws.clear();
    root->visit();
    return g_draws;
}

using Draws = std::vector<std::string>;

// Sets the rules for changes made while a node walks its children. A child taken out before its
// turn is skipped at once, while an added or moved one takes its new place after the walk. For
// instance, removing 3 from within 2 gives draws 1, 2, whereas adding 4 at z -1 still gives 1, 2,
// 3 and shows 4 in front on the next walk.
TEST(Node, ChangesDuringAVisitLandWhenTheWalkEnds) {
    struct Case {
        const char* what;
        std::function<void(Node*)> middle; // run by child 2 while its parent walks 1, 2, 3
        Draws during;                      // that walk
        std::vector<int> after;            // children once the walk is over
        Draws next;                        // the following walk
    };
    const Case cases[] = {
        {"remove a sibling not visited yet", [](Node* p) { p->removeChildByTag(3); }, {"1", "2"}, {1, 2}, {"1", "2"}},
        {"remove a visited sibling", [](Node* p) { p->removeChildByTag(1); }, {"1", "2", "3"}, {2, 3}, {"2", "3"}},
        {"remove itself", [](Node* p) { p->removeChildByTag(2); }, {"1", "2", "3"}, {1, 3}, {"1", "3"}},
        {"add a child",
         [](Node* p) {
             // The new child can be found by tag straight away, although getChildren keeps listing
             // 1, 2, 3 until the walk is over.
             p->addChild(Drawer::make(4), 0, 4);
             EXPECT_NE(p->getChildByTag(4), nullptr);
             EXPECT_EQ(tagsOf(p), (std::vector<int>{1, 2, 3}));
         },
         {"1", "2", "3"},
         {1, 2, 3, 4},
         {"1", "2", "3", "4"}},
        {"add a child in front",
         [](Node* p) { p->addChild(Drawer::make(4), -1, 4); },
         {"1", "2", "3"},
         {4, 1, 2, 3},
         {"4", "1", "2", "3"}},
        {"move a visited sibling to the back",
         [](Node* p) { p->reorderChild(p->getChildByTag(1), 1); },
         {"1", "2", "3"},
         {2, 3, 1},
         {"2", "3", "1"}},
        {"take out a sibling not visited yet and put it in front",
         [](Node* p) {
             // The reference carries the child over the gap between removal and adding, when the
             // parent may no longer keep it. Once back, it still misses the current walk and is
             // drawn in its new place from the next one.
             RefPtr<Node> third(p->getChildByTag(3));
             p->removeChild(third.get(), false);
             p->addChild(third.get(), -1, 3);
         },
         {"1", "2"},
         {3, 1, 2},
         {"3", "1", "2"}},
        {"add a child and remove it again",
         [](Node* p) {
             Drawer* fourth = Drawer::make(4);
             p->addChild(fourth, 0, 4);
             p->removeChild(fourth);
         },
         {"1", "2", "3"},
         {1, 2, 3},
         {"1", "2", "3"}},
        {"remove every child", [](Node* p) { p->removeAllChildren(); }, {"1", "2"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::Stage stage;
        RefPtr<Node> parent(Node::create());
        parent->addChild(Drawer::make(1), 0, 1);
        // Child 2 carries the change, so 1 stands for a sibling already visited and 3 for one
        // still to come. Its hook runs once, which leaves the second walk below undisturbed.
        parent->addChild(Drawer::make(2, c.middle), 0, 2);
        parent->addChild(Drawer::make(3), 0, 3);
        EXPECT_EQ(drawsOf(parent.get()), c.during);
        EXPECT_EQ(tagsOf(parent.get()), c.after);
        EXPECT_EQ(drawsOf(parent.get()), c.next);
    }
}

// A draw that visits its own parent again (a picture of the screen taken mid-frame): the inner
// walk and the outer one both see the change, and what was added waits for the outer one to end.
TEST(Node, AVisitWithinAVisitOfTheSameNode) {
    test_support::Stage stage;
    RefPtr<Node> parent(Node::create());
    // The outer walk draws 1, whose hook starts the inner walk: it draws 1 and 2, and 2 removes 3
    // and adds 4. The outer walk then goes on with 2, giving 1, 1, 2, 2; 3 is gone for both, and 4
    // joins the list after the outer walk.
    parent->addChild(Drawer::make(1, [](Node* p) { p->visit(); }), 0, 1);
    parent->addChild(Drawer::make(2,
                                  [](Node* p) {
                                      p->removeChildByTag(3);
                                      p->addChild(Drawer::make(4), 0, 4);
                                  }),
                     0, 2);
    parent->addChild(Drawer::make(3), 0, 3);
    EXPECT_EQ(drawsOf(parent.get()), (Draws{"1", "1", "2", "2"}));
    EXPECT_EQ(tagsOf(parent.get()), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(drawsOf(parent.get()), (Draws{"1", "2", "4"}));
}

// A node that removes its parent from the tree while the grandparent walks it: nothing is
// freed under a walk (the sanitizer build would see it).
TEST(Node, ADrawThatRemovesItsOwnBranch) {
    test_support::Stage stage;
    RefPtr<Node> root(Node::create());
    Node* branch = Node::create();
    root->addChild(branch, 0, 1);
    branch->addChild(Drawer::make(2, [](Node* p) { p->removeFromParent(); }), 0, 2);
    branch->addChild(Drawer::make(3), 0, 3);
    root->addChild(Drawer::make(4), 0, 4);
    // Child 3 is still drawn, as the hook detached the branch from the root and left the branch's
    // own children in place.
    EXPECT_EQ(drawsOf(root.get()), (Draws{"2", "3", "4"}));
    EXPECT_EQ(tagsOf(root.get()), (std::vector<int>{4}));
}

class Ticker : public Node {
public:
    void tick(float) { ++ticks; }
    int ticks = 0;
};

// Frames of a scene that does not change: actions and callbacks run, the tree is walked and drawn,
// and the heap is not touched.
TEST(Node, ASteadyFrameAllocatesNothing) {
    if (!test_support::allocationCountingAvailable())
        GTEST_SKIP() << "no allocation counting in this build";
    test_support::Stage stage;
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{30, 40, 60, 255}));
    std::vector<Ticker*> ticking;
    for (int b = 0; b < 5; ++b) {
        Node* branch = Node::create();
        scene->addChild(branch, b % 3 - 1);
        for (int l = 0; l < 10; ++l) {
            Ticker* leaf = createAutoreleased<Ticker>();
            branch->addChild(leaf, l % 3);
            leaf->addChild(LayerColor::create(Color4B{200, 100, 50, 128}, 4, 4));
            if (l % 2 == 0)
                leaf->runAction(RepeatForever::create(MoveBy::create(1.0f, Point(5, 0))));
            if (l % 3 == 0) {
                leaf->schedule(schedule_selector(Ticker::tick), 0);
                ticking.push_back(leaf);
            }
        }
    }
    stage.run(scene);
    stage.director()->setDrawingEnabled(true);
    for (int i = 0; i < 3; ++i)
        stage.frame(); // scratch buffers reach their size
    std::uint64_t before = test_support::allocationsOnThisThread();
    for (int i = 0; i < 10; ++i)
        stage.frame();
    EXPECT_EQ(test_support::allocationsOnThisThread() - before, 0u);
    // Three warm-up frames and ten measured ones make 13 ticks, proof that the measured frames did
    // run the callbacks.
    EXPECT_EQ(ticking.front()->ticks, 13);
}

TEST(Node, TransformsAndSpaces) {
    test_support::Stage stage;
    Node* parent = Node::create();
    parent->setContentSize(Size(100, 50));
    parent->setAnchorPoint(Point(0.5f, 0.5f));
    parent->setPosition(200, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setPosition(10, 20);
    parent->addChild(child);

    // parent origin sits at 200 - 50*2, 100 - 25*2
    EXPECT_TRUE(child->convertToWorldSpace(Point(0, 0)).equals(Point(120, 90)));
    EXPECT_TRUE(parent->convertToNodeSpace(Point(120, 90)).equals(Point(10, 20)));
    Rect box = parent->boundingBox();
    EXPECT_TRUE(box.origin.equals(Point(100, 50)));
    EXPECT_FLOAT_EQ(box.size.width, 200);

    // 90 degrees clockwise turns +x into -y.
    Node* turned = Node::create();
    turned->setRotation(90);
    EXPECT_TRUE(turned->convertToWorldSpace(Point(1, 0)).equals(Point(0, -1)));

    // Layers ignore the anchor for position.
    Layer* layer = Layer::create();
    layer->setPosition(5, 5);
    EXPECT_TRUE(layer->convertToWorldSpace(Point(0, 0)).equals(Point(5, 5)));
}

TEST(Director, ReplaceSceneDestroysOldBeforeNextFrame) {
    test_support::Stage stage;
    g_events.clear();
    Scene* first = Scene::create();
    first->addChild(Probe::make("first"));
    stage.run(first);
    Scene* second = Scene::create();
    second->addChild(Probe::make("second"));
    // The swap waits for the next frame, so the first scene is still the running one below. Within
    // that frame the old scene exits and is destroyed before the new one enters, so the pointer
    // first must not be followed afterwards.
    stage.director()->replaceScene(second);
    EXPECT_EQ(stage.director()->getRunningScene(), first);
    stage.frame();
    EXPECT_EQ(stage.director()->getRunningScene(), second);
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter first", "exit first", "~first", "enter second"}));
}

TEST(Director, NoBorderDesignResolution) {
    // A 640 x 1136 window on a 320 x 480 design: the larger scale (1136 / 480) wins and the
    // sides are cut, so 270.4 points of the width are visible.
    test_support::Stage stage(640, 1136, 320, 480);
    Director* d = stage.director();
    EXPECT_EQ(d->getWinSize(), Size(320, 480));
    EXPECT_NEAR(d->getVisibleSize().width, 640 / (1136.0 / 480), 1e-3);
    EXPECT_NEAR(d->getVisibleSize().height, 480, 1e-3);
    EXPECT_NEAR(d->getVisibleOrigin().x, (320 - 640 / (1136.0 / 480)) / 2, 1e-3);
    // Window points count down from the top, so y 1136 is the bottom edge; its left corner must
    // map to the visible origin, x (320 - 270.4) / 2 = 24.8.
    Point gl = d->convertToGL(Point(0, 1136));
    EXPECT_TRUE(gl.equals(d->getVisibleOrigin(), 1e-3f));
    EXPECT_TRUE(d->convertToUI(d->convertToGL(Point(123, 456))).equals(Point(123, 456)));
}

TEST(Director, StoppedAnimationRunsNoFramesAndSkipsTheGap) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    std::vector<float> deltas;
    stage.director()->getScheduler()->scheduleFunction([&](float dt) { deltas.push_back(dt); }, scene, "dt", 0,
                                                       kRepeatForever, 0, false);
    stage.director()->stopAnimation();
    stage.advance(5);
    EXPECT_TRUE(deltas.empty());
    stage.director()->startAnimation();
    stage.frame();
    stage.frame();
    ASSERT_EQ(deltas.size(), 2u);
    // The first frame after the restart reports 0 and not the 5 seconds spent stopped; the normal
    // step of 1/30 follows.
    EXPECT_FLOAT_EQ(deltas[0], 0);
    EXPECT_NEAR(deltas[1], 1.0 / 30, 1e-6);
}
