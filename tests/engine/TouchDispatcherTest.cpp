/*
 * Puts small recording layers on a stage, plays taps and drags, and compares the exact order of
 * the callbacks they receive. Delegates with lower priority numbers are asked first; each answers
 * whether it claims the touch, and a claim by a swallowing delegate ends the asking. The touch
 * tests share one log, to which the layers append their name and the phase, so each of them clears
 * it before it starts. Layers have to be on a running scene before a touch is sent, since that is
 * when they take part in dispatch. The back key test counts calls in the layers instead.
 */
#include "engine/TouchDispatcher.h"
#include "engine/Scene.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by the recording layers of every test here and emptied by nothing but the tests
// themselves; a skipped clear would leave an earlier test's entries in front.
std::vector<std::string> g_log;

// A targeted delegate with a name, a claim answer and a swallow flag.
class Catcher : public Layer {
public:
    // Priority and swallowing are set before touch is enabled, because the registration reads
    // them. The layer comes back autoreleased, so it has to be given a parent or retained to stay
    // alive.
    static Catcher* make(const std::string& name, int priority, bool swallows, bool claims) {
        Catcher* c = createAutoreleased<Catcher>();
        c->m_name = name;
        c->m_priority = priority;
        c->m_swallows = swallows;
        c->m_claims = claims;
        c->setTouchEnabled(true);
        return c;
    }
    // Replaces the default registration, which would deliver touches in groups as AllTouches
    // receives them, with a targeted one that is asked touch by touch.
    void registerWithTouchDispatcher() override {
        Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, m_swallows);
    }
    // Logs before it answers, so a layer that declines still shows that it was asked. The hook
    // runs in the middle of dispatch, which lets a test change the scene at that moment.
    bool ccTouchBegan(Touch*, Event*) override {
        g_log.push_back(m_name + " began");
        if (onBegan)
            onBegan();
        return m_claims;
    }
    void ccTouchMoved(Touch*, Event*) override { g_log.push_back(m_name + " moved"); }
    void ccTouchEnded(Touch*, Event*) override { g_log.push_back(m_name + " ended"); }

    std::string m_name;
    int m_priority = 0;
    bool m_swallows = false;
    bool m_claims = false;
    std::function<void()> onBegan;
};

// Keeps the default registration and so stands for the standard delegates, which hear a touch
// after the targeted ones and not at all once it was swallowed.
class AllTouches : public Layer {
public:
    void ccTouchesBegan(const std::vector<Touch*>&, Event*) override { g_log.push_back("standard began"); }
    void ccTouchesEnded(const std::vector<Touch*>&, Event*) override { g_log.push_back("standard ended"); }
};

struct Arbitration {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters and
    // digits.
    const char* name;
    // (name, priority, swallows, claims) in registration order
    std::vector<std::tuple<std::string, int, bool, bool>> delegates;
    std::vector<std::string> expected;
};

} // namespace

class TouchArbitration : public ::testing::TestWithParam<Arbitration> {};

TEST_P(TouchArbitration, BeganAndEndedReachTheRightDelegates) {
    test_support::Stage stage;
    g_log.clear();
    Scene* scene = Scene::create();
    for (auto& [name, priority, swallows, claims] : GetParam().delegates)
        scene->addChild(Catcher::make(name, priority, swallows, claims));
    // Added to every case though the table does not list it: where a delegate swallows the touch,
    // the missing "standard" entries are part of what is checked.
    AllTouches* standard = createAutoreleased<AllTouches>();
    standard->setTouchEnabled(true);
    scene->addChild(standard);
    stage.run(scene);
    stage.tap(Point(100, 100));
    EXPECT_EQ(g_log, GetParam().expected);
}

// The whole log is compared, so an extra callback fails as surely as a missing one. In
// EqualPriority, "third" claims without swallowing, "second" claims and swallows, and "first" is
// therefore not asked.
INSTANTIATE_TEST_SUITE_P(
    Table, TouchArbitration,
    ::testing::Values(
        // A swallowing modal layer (-134) above a button (-128): the button never hears the touch.
        Arbitration{"ModalOverButton",
                    {{"button", -128, true, true}, {"modal", -134, true, true}},
                    {"modal began", "modal ended"}},
        // A non-swallowing table view (-128) and a button inside it (-129): both claim and both end.
        Arbitration{"ButtonInTableView",
                    {{"table", -128, false, true}, {"button", -129, true, true}},
                    {"button began", "button ended"}},
        Arbitration{"NonSwallowingFirst",
                    {{"table", -130, false, true}, {"button", -129, true, true}},
                    {"table began", "button began", "table ended", "button ended"}},
        // Declining delegates pass the touch on, even when they swallow.
        Arbitration{"DeclineThenStandard",
                    {{"a", -10, true, false}, {"b", -5, false, false}},
                    {"a began", "b began", "standard began", "standard ended"}},
        // Among equal priorities the latest registered is asked first.
        Arbitration{"EqualPriority",
                    {{"first", -128, true, true}, {"second", -128, true, true}, {"third", -128, false, true}},
                    {"third began", "second began", "third ended", "second ended"}}),
    [](const ::testing::TestParamInfo<Arbitration>& info) { return std::string(info.param.name); });

// A layer registers before entering its children, so at its own priority what it holds is asked first:
// a swallowing screen does not hide its own buttons, and a panel added over it later hides both.
TEST(TouchDispatcher, AtEqualPriorityAChildAndALaterLayerAreAskedBeforeTheLayer) {
    test_support::Stage stage;
    g_log.clear();
    Scene* scene = Scene::create();
    Catcher* screen = Catcher::make("screen", -128, true, true);
    // Both layers would claim and swallow, so whichever is asked first is the only one in the log.
    // The button registers after the screen that holds it and wins.
    screen->addChild(Catcher::make("button", -128, true, true));
    scene->addChild(screen);
    stage.run(scene);
    stage.tap(Point(10, 10));
    EXPECT_EQ(g_log, (std::vector<std::string>{"button began", "button ended"}));
    g_log.clear();
    scene->addChild(Catcher::make("panel", -128, true, true));
    stage.frame();
    stage.tap(Point(10, 10));
    EXPECT_EQ(g_log, (std::vector<std::string>{"panel began", "panel ended"}));
}

TEST(TouchDispatcher, ChangesDuringDispatchApplyAfterIt) {
    test_support::Stage stage;
    g_log.clear();
    Scene* scene = Scene::create();
    Catcher* low = Catcher::make("low", -10, true, true);
    Catcher* high = Catcher::make("high", -20, false, false);
    // Held by a RefPtr because it has no parent until the hook adds it; the pool's reference alone
    // might be gone by then.
    RefPtr<Catcher> added(Catcher::make("added", -30, true, true));
    scene->addChild(low);
    scene->addChild(high);
    stage.run(scene);
    // While asked first, "high" removes "low" and adds "added" ahead of everything.
    high->onBegan = [&] {
        low->removeFromParent();
        scene->addChild(added.get());
    };
    stage.tap(Point(10, 10));
    // "high" declines, yet the touch goes no further: "low" is next in line but already removed,
    // and "added" was not there when the touch began, although -30 would put it first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"high began"}));
    // The hook must not run twice: by now "low" may be freed and "added" already has a parent.
    high->onBegan = nullptr;
    g_log.clear();
    stage.tap(Point(10, 10));
    EXPECT_EQ(g_log, (std::vector<std::string>{"added began", "added ended"}));
}

TEST(TouchDispatcher, SetPriorityReordersAndRetainsDelegates) {
    test_support::Stage stage;
    g_log.clear();
    Scene* scene = Scene::create();
    Catcher* a = Catcher::make("a", -1, true, true);
    Catcher* b = Catcher::make("b", -2, true, true);
    scene->addChild(a);
    scene->addChild(b);
    stage.run(scene);
    TouchDispatcher* d = stage.director()->getTouchDispatcher();
    // Moves a from behind b to ahead of it, -5 against -2. Both swallow, so the log shows just the
    // one that was asked first.
    d->setPriority(-5, a);
    EXPECT_EQ(d->getPriority(a), -5);
    stage.tap(Point(1, 1));
    EXPECT_EQ(g_log, (std::vector<std::string>{"a began", "a ended"}));
    // Level with b again, a counts as the newer registration.
    g_log.clear();
    d->setPriority(-2, a);
    stage.tap(Point(1, 1));
    EXPECT_EQ(g_log, (std::vector<std::string>{"a began", "a ended"}));
    unsigned int before = a->retainCount();
    a->setTouchEnabled(false);
    // The dispatcher keeps one reference to each registered delegate, and turning touch off gives
    // it back.
    EXPECT_EQ(a->retainCount(), before - 1);
}

TEST(TouchDispatcher, MovedGoesOnlyToClaimersAndLocationIsInDesignSpace) {
    test_support::Stage stage;
    g_log.clear();
    Scene* scene = Scene::create();
    scene->addChild(Catcher::make("claimer", -1, false, true));
    scene->addChild(Catcher::make("decliner", -2, false, false));
    stage.run(scene);
    Point seen;
    class Where : public Layer {
    public:
        // Must be set before the first touch, since it is written through without a check, and its
        // target has to outlive the drag.
        Point* out = nullptr;
        bool ccTouchBegan(Touch* t, Event*) override {
            *out = t->getLocation();
            return false;
        }
        // At -100 it is asked before the other two, and since it neither claims nor swallows, it
        // leaves their log untouched.
        void registerWithTouchDispatcher() override {
            Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, -100, false);
        }
    };
    Where* where = createAutoreleased<Where>();
    where->out = &seen;
    where->setTouchEnabled(true);
    scene->addChild(where);
    stage.drag(Point(50, 60), Point(70, 80), 2);
    EXPECT_TRUE(seen.equals(Point(50, 60), 0.01f));
    // Two steps of the drag give two moves. The decliner at -2 is asked before the claimer at -1
    // but hears nothing after its answer.
    EXPECT_EQ(g_log, (std::vector<std::string>{"decliner began", "claimer began", "claimer moved", "claimer moved",
                                               "claimer ended"}));
}

TEST(Keypad, BackKeyReachesEnabledLayers) {
    test_support::Stage stage;
    struct BackLayer : Layer {
        int backs = 0;
        void keyBackClicked() override { ++backs; }
    };
    Scene* scene = Scene::create();
    BackLayer* on = createAutoreleased<BackLayer>();
    // Differs from the other layer just in that its keypad is not enabled, so its count has to
    // stay at 0.
    BackLayer* off = createAutoreleased<BackLayer>();
    on->setKeypadEnabled(true);
    scene->addChild(on);
    scene->addChild(off);
    stage.run(scene);
    stage.pressBack();
    EXPECT_EQ(on->backs, 1);
    EXPECT_EQ(off->backs, 0);
}

TEST(TouchDispatcher, AStolenTouchIsCancelledForTheOtherClaimers) {
    test_support::Stage stage;
    g_log.clear();
    // Steals on every move, so the second move steals a touch it already has alone; that must not
    // cancel anyone again.
    class Thief : public Catcher {
    public:
        void ccTouchMoved(Touch* touch, Event* event) override {
            Catcher::ccTouchMoved(touch, event);
            Director::getInstance()->getTouchDispatcher()->stealTouch(touch, this);
        }
    };
    class Loser : public Catcher {
    public:
        void ccTouchCancelled(Touch*, Event*) override { g_log.push_back(m_name + " cancelled"); }
    };
    Scene* scene = Scene::create();
    Loser* button = createAutoreleased<Loser>();
    // The fields are set by hand because make creates a plain Catcher. Swallowing stays off, so
    // the button's claim at -130 still lets the pager at -128 claim the same touch.
    button->m_name = "button";
    button->m_priority = -130;
    button->m_claims = true;
    button->setTouchEnabled(true);
    Thief* pager = createAutoreleased<Thief>();
    pager->m_name = "pager";
    pager->m_priority = -128;
    pager->m_claims = true;
    pager->setTouchEnabled(true);
    scene->addChild(button);
    scene->addChild(pager);
    stage.run(scene);
    stage.drag(Point(10, 10), Point(60, 10), 2);
    // The first move reaches both in priority order. The pager steals during its own callback, the
    // button is cancelled at once, and the second move and the end go to the pager alone.
    EXPECT_EQ(g_log, (std::vector<std::string>{"button began", "pager began", "button moved", "pager moved",
                                               "button cancelled", "pager moved", "pager ended"}));
}
