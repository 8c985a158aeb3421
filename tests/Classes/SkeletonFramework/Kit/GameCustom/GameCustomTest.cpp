/*
 * Checks GameCustom as a backdrop that claims touches: how its rectangle sets size and position,
 * and how its priority and swallow flag decide whether a button under the same finger still
 * reacts. Handlers with lower priority numbers are asked first. A test adds a button and a
 * backdrop to the scene, runs it, taps and counts the clicks.
 */
#include "SkeletonFramework/Kit/GameCustom/GameCustom.h"

#include "SkeletonFramework/Kit/Button/Button.h"

#include "support/Stage.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

class ClickTarget : public Object {
public:
    void onClick(Object* sender) { last = sender, ++clicks; }
    int clicks = 0;
    Object* last = nullptr;
};

class GameCustomTest : public ::testing::Test {
protected:
    void SetUp() override { scene = Scene::create(); }

    Button* addButton(int priority, const Point& at) {
        Button* button =
            Button::buttonWithFiles(&target, menu_selector(ClickTarget::onClick), nullptr, nullptr, nullptr, priority);
        Node* image = Node::create();
        // The node draws nothing; its size alone gives the button a 60 by 30 area to hit.
        image->setContentSize(Size(60, 30));
        button->setImageForState(image, Button::kStateNormal);
        button->setPosition(at);
        scene->addChild(button);
        return button;
    }

    GameCustom* addBackdrop(int priority, bool swallow) {
        auto* custom = new GameCustom(Rect(), priority, swallow);
        scene->addChild(custom);
        // The scene holds its own reference after addChild, so the one from new is given up here.
        // The returned pointer is good only as long as the backdrop stays in the scene.
        custom->release();
        return custom;
    }

    test_support::Stage stage;
    ClickTarget target;
    Scene* scene = nullptr;
};

TEST_F(GameCustomTest, ZeroRectangleCoversTheWindow) {
    auto* custom = new GameCustom(Rect(), -129, true);
    EXPECT_EQ(custom->getContentSize().width, 320);
    EXPECT_EQ(custom->getContentSize().height, 480);
    EXPECT_EQ(custom->getPosition().x, 0);
    EXPECT_EQ(custom->getPosition().y, 0);
    EXPECT_EQ(custom->getDefaultTouchPriority(), -129);
    // This flag mirrors the swallow argument of the constructor. Setting it to false later lets a
    // claimed touch go on to other handlers.
    EXPECT_TRUE(custom->getInvalidTouchPriority());
    custom->release();
}

TEST_F(GameCustomTest, GivenRectangleSetsSizeAndPositionButViewRectIsTheWindow) {
    auto* custom = new GameCustom(Rect(10, 20, 100, 50), -129, false);
    EXPECT_EQ(custom->getContentSize().width, 100);
    EXPECT_EQ(custom->getContentSize().height, 50);
    EXPECT_EQ(custom->getPosition().x, 10);
    EXPECT_EQ(custom->getPosition().y, 20);
    // The view rectangle stays at the window size of 320 by 480 and does not shrink to the given
    // 100 by 50.
    Rect view = custom->getViewRect();
    EXPECT_EQ(view.size.width, 320);
    EXPECT_EQ(view.size.height, 480);
    custom->release();
}

// One pairing of a button's priority with the backdrop's swallow flag, the backdrop itself being
// fixed at -129, and whether the button should get the tap.
struct PriorityCase {
    int buttonPriority;
    bool swallow;
    bool buttonReacts;
};

class GameCustomPriorityTest : public GameCustomTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(GameCustomPriorityTest, OnlyHandlersAskedFirstOrUnswallowedReact) {
    const PriorityCase& c = GetParam();
    addButton(c.buttonPriority, Point(160, 240));
    addBackdrop(-129, c.swallow);
    stage.run(scene);
    stage.tap(Point(160, 240));
    EXPECT_EQ(target.clicks, c.buttonReacts ? 1 : 0);
}

// At -130 the button is asked before the backdrop and reacts. At -128 or 0 it comes after and
// loses the swallowed touch. The last case has the button at -128 again, but without swallowing
// the touch reaches it.
INSTANTIATE_TEST_SUITE_P(Cases, GameCustomPriorityTest,
                         ::testing::Values(PriorityCase{-128, true, false}, PriorityCase{-130, true, true},
                                           PriorityCase{0, true, false}, PriorityCase{-128, false, true}));

TEST_F(GameCustomTest, TouchOutsideItsRectangleIsClaimedToo) {
    // The view rect and the rectangle are not consulted: every touch is the backdrop's.
    addButton(-128, Point(300, 460));
    auto* custom = new GameCustom(Rect(0, 0, 50, 50), -129, true);
    scene->addChild(custom);
    custom->release();
    stage.run(scene);
    stage.tap(Point(300, 460));
    EXPECT_EQ(target.clicks, 0);
}

TEST_F(GameCustomTest, RemovedBackdropLetsTouchesThrough) {
    addButton(-128, Point(160, 240));
    GameCustom* custom = addBackdrop(-129, true);
    stage.run(scene);
    custom->removeFromParentAndCleanup(true);
    stage.frame();
    stage.tap(Point(160, 240));
    EXPECT_EQ(target.clicks, 1);
}

TEST_F(GameCustomTest, PriorityChangeOnStageTakesEffect) {
    addButton(-128, Point(160, 240));
    GameCustom* custom = addBackdrop(-129, true);
    stage.run(scene);
    // Moves the backdrop from -129 to -127, behind the button at -128. The new number has to reach
    // the dispatcher as well as the object, which is why the dispatcher is asked for it below.
    custom->setDefaultTouchPriority(-127);
    stage.tap(Point(160, 240));
    EXPECT_EQ(target.clicks, 1) << "the button is now asked first";
    EXPECT_EQ(Director::getInstance()->getTouchDispatcher()->getPriority(custom), -127);
    // Lets the button's guard against quick repeat taps run out; otherwise the second click would
    // be refused for that reason.
    stage.advance(0.3);
    custom->setInvalidTouchPriority(false);
    custom->setDefaultTouchPriority(-131);
    stage.tap(Point(160, 240));
    EXPECT_EQ(target.clicks, 2) << "claimed first but not swallowed";
}

TEST_F(GameCustomTest, DestructorWritesItsLine) {
    engine::clearLogRecord();
    auto* custom = new GameCustom(Rect(), -129, true);
    custom->addChild(Node::create());
    // Drops the only reference, so the destructor runs here, with a child still attached.
    custom->release();
    EXPECT_TRUE(engine::logContains("析构函数---------~GameCustom"));
}

} // namespace
