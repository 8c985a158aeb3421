/*
 * Exercises Button through simulated touches on a test stage. Two 60 by 30 buttons share one click
 * target, and a catcher below them counts the touches that no button kept. Each test acts through
 * the stage, then compares the target's counters, the catcher's count and the button's own state
 * or look. A button refuses a touch that follows its last accepted one too closely, so a test that
 * wants another click advances the clock or taps the other button.
 */
#include "SkeletonFramework/Kit/Button/Button.h"

#include "support/Stage.h"

#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"

#include "Classes/SkeletonFramework/Kit/KitTouch.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Receives both the direct click callback and the posted notification, counted apart so that a
// test can tell when one arrives without the other. The sender is kept as a plain pointer for
// comparison and is not owned.
class ClickTarget : public Object {
public:
    void onClick(Object* sender) {
        ++clicks;
        last = sender;
        // Detaches the button from inside its own click callback, while the button is still
        // handling the release.
        if (removeOnClick)
            static_cast<Node*>(sender)->removeFromParentAndCleanup(true);
    }
    // Ignores its argument, so the count covers posts from both buttons and does not say which one
    // posted.
    void onNotified(Object*) { ++notified; }
    int clicks = 0;
    int notified = 0;
    Object* last = nullptr;
    bool removeOnClick = false;
};

using test_support::Catcher;

using test_support::imageOfSize;

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        catcher = Catcher::create();
        scene->addChild(catcher, -1);
        holder = Node::create();
        scene->addChild(holder);
        first = makeButton(Point(100, 240));
        second = makeButton(Point(220, 240));
        NotificationCenter::getInstance()->addObserver(&target, callfuncO_selector(ClickTarget::onNotified),
                                                       "BUTTON_CLICK", nullptr);
        stage.run(scene);
        // Cleared last, so lines logged while the scene was built cannot satisfy a later log
        // check.
        clearLogRecord();
    }
    // The notification centre is a singleton while the target dies with the fixture. Without this
    // removal the centre would keep a registration for an observer that no longer exists.
    void TearDown() override { NotificationCenter::getInstance()->removeAllObservers(&target); }

    // Builds a button without picture files and gives it a plain 60 by 30 picture for the normal
    // state. The picture is centred on the button's origin, so the first button, at (100, 240),
    // takes touches from x 70 to 130 and y 225 to 255.
    Button* makeButton(const Point& at) {
        Button* button =
            Button::buttonWithFiles(&target, menu_selector(ClickTarget::onClick), nullptr, nullptr, nullptr, -129);
        button->setImageForState(imageOfSize(60, 30), Button::kStateNormal);
        button->setPosition(at);
        holder->addChild(button);
        return button;
    }

    test_support::Stage stage;
    ClickTarget target;
    Scene* scene = nullptr;
    Catcher* catcher = nullptr;
    Node* holder = nullptr;
    Button* first = nullptr;
    Button* second = nullptr;
};

TEST_F(ButtonTest, ReleaseInsideClicksAndPostsTheNotification) {
    stage.tap(Point(110, 250));
    EXPECT_EQ(target.clicks, 1);
    EXPECT_EQ(target.last, first);
    EXPECT_EQ(target.notified, 1);
    EXPECT_EQ(catcher->touches, 0) << "an accepted touch is swallowed";
    // The first button ends at x 130 and the second starts at x 190, so x 160 hits neither and the
    // catcher gets the touch.
    stage.tap(Point(160, 240));
    EXPECT_EQ(target.clicks, 1) << "between the buttons";
    EXPECT_EQ(catcher->touches, 1);
}

// Screens give buttons an anchor point: the pictures stay centred on the origin, and so does the area.
TEST_F(ButtonTest, AnAnchoredButtonTakesTapsWhereItsPictureShows) {
    Node* picture = imageOfSize(60, 30);
    picture->setAnchorPoint(Point(0.5f, 0.5f));
    first->setImageForState(picture, Button::kStateNormal);
    first->setAnchorPoint(Point(0.5f, 0.5f));
    const Point shown = picture->convertToWorldSpace(Point(30, 15));
    // The anchor moves the origin from (100, 240) by half of 60 by 30, to (70, 225). The picture
    // is centred there and spans x 40 to 100 and y 210 to 240, which leaves (120, 250) outside and
    // (45, 215) inside.
    ASSERT_EQ(shown, Point(70, 225));
    stage.tap(Point(120, 250));
    EXPECT_EQ(target.clicks, 0) << "around the anchor point, off the picture";
    stage.tap(Point(45, 215));
    EXPECT_EQ(target.clicks, 1);
    EXPECT_EQ(target.last, first);
}

TEST_F(ButtonTest, DoubleTapWithinTheGuardIsRefused) {
    stage.tap(Point(100, 240));
    // 150 ms is under the 222 named in the log line, so the second touch is refused. The third
    // comes 100 ms after that, 250 ms after the accepted one. It would fail too if a refused touch
    // restarted the guard.
    stage.advance(0.15);
    stage.tap(Point(100, 240));
    EXPECT_EQ(target.clicks, 1);
    EXPECT_EQ(target.notified, 1);
    EXPECT_TRUE(logContains("time is less than 222 "));
    EXPECT_EQ(catcher->touches, 1) << "the refused touch goes on to lower-priority handlers";
    EXPECT_EQ(first->getState(), Button::kStateNormal);

    stage.tap(Point(220, 240));
    EXPECT_EQ(target.clicks, 2) << "the guard is per button";
    EXPECT_EQ(target.last, second);

    stage.advance(0.1);
    stage.tap(Point(100, 240));
    EXPECT_EQ(target.clicks, 3) << "counted from the last accepted touch, 250 ms ago";
}

TEST_F(ButtonTest, LeavingAndComingBackDoesNotClick) {
    stage.touchDown(Point(100, 240));
    EXPECT_EQ(first->getState(), Button::kStatePressed);
    // The button reaches up to y 255, so y 300 is outside and ends the press. Coming back before
    // the release does not revive it: there is neither a click nor a notification.
    stage.touchMove(Point(100, 300));
    EXPECT_EQ(first->getState(), Button::kStateNormal);
    stage.touchMove(Point(100, 240));
    stage.touchUp(Point(100, 240));
    EXPECT_EQ(target.clicks, 0);
    EXPECT_EQ(target.notified, 0);
    EXPECT_EQ(first->getState(), Button::kStateNormal);
}

TEST_F(ButtonTest, TouchesOutsideTheViewRectAreIgnored) {
    // This rectangle stops at y 200, below the button. The later one starts at y 200 and is 100
    // high, so it includes y 240. The refused tap does not start the repeat guard, which is why
    // the next one is accepted without advancing the clock.
    first->setViewRect(Rect(0, 0, 320, 200));
    stage.tap(Point(100, 240));
    EXPECT_EQ(target.clicks, 0);
    EXPECT_EQ(catcher->touches, 1);
    first->setViewRect(Rect(0, 200, 320, 100));
    stage.tap(Point(100, 240));
    EXPECT_EQ(target.clicks, 1);
}

TEST_F(ButtonTest, HiddenButtonOrAncestorTakesNoTouches) {
    holder->setVisible(false);
    stage.tap(Point(100, 240));
    EXPECT_EQ(target.clicks, 0);
    // The button's own flag stays true while its parent is hidden, so checking that flag alone
    // would not be enough to refuse the touch.
    EXPECT_TRUE(first->isVisible());
    holder->setVisible(true);
    first->setVisible(false);
    stage.tap(Point(100, 240));
    EXPECT_EQ(target.clicks, 0);
    EXPECT_EQ(catcher->touches, 2);
}

TEST_F(ButtonTest, PressWithoutAPressedImageShrinks) {
    stage.touchDown(Point(100, 240));
    // Without a pressed picture the press shows as a scale of 0.9, undone on release. Once a
    // pressed picture is set, the scale stays at 1.0 and the picture is exchanged instead.
    EXPECT_FLOAT_EQ(first->getScale(), 0.9f);
    stage.touchUp(Point(100, 240));
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f);
    EXPECT_EQ(target.clicks, 1);

    Node* pressed = imageOfSize(60, 30);
    second->setImageForState(pressed, Button::kStatePressed);
    Node* normal = second->getChildByTag(Button::kTagImage);
    stage.touchDown(Point(220, 240));
    EXPECT_FLOAT_EQ(second->getScale(), 1.0f);
    EXPECT_EQ(second->getChildByTag(Button::kTagImage), pressed);
    // The normal picture has no parent while the pressed one shows, yet it comes back on release.
    // The button therefore has to hold its own reference to the picture it has detached.
    EXPECT_EQ(normal->getParent(), nullptr);
    stage.touchUp(Point(220, 240));
    EXPECT_EQ(second->getChildByTag(Button::kTagImage), normal);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(target.clicks, 2);
}

TEST_F(ButtonTest, DisabledButtonRefusesUntilEnabled) {
    Node* disabledLook = imageOfSize(60, 30);
    first->setImageForState(disabledLook, Button::kStateDisabled);
    first->setDisable(true);
    EXPECT_EQ(first->getState(), Button::kStateDisabled);
    EXPECT_TRUE(first->isDisabled());
    EXPECT_EQ(first->getChildByTag(Button::kTagImage), disabledLook);
    stage.tap(Point(100, 240));
    EXPECT_EQ(target.clicks, 0);
    // A disabled button does not claim the touch, so the catcher below receives it.
    EXPECT_EQ(catcher->touches, 1);

    first->setDisable(false);
    EXPECT_EQ(first->getState(), Button::kStateNormal);
    EXPECT_FALSE(first->isDisabled());
    stage.tap(Point(100, 240));
    EXPECT_EQ(target.clicks, 1);
}

TEST_F(ButtonTest, CancelledTouchDoesNotClick) {
    stage.touchDown(Point(100, 240));
    // A cancel restores the state and the scale just as a release does, but makes no click.
    stage.touchCancel(Point(100, 240));
    EXPECT_EQ(first->getState(), Button::kStateNormal);
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f);
    EXPECT_EQ(target.clicks, 0);
}

TEST_F(ButtonTest, ToggleKeepsTheStateItsOwnerSets) {
    first->setIsToggle(true);
    first->setState(Button::kStatePressed);
    stage.tap(Point(100, 240));
    EXPECT_EQ(target.clicks, 1);
    // A plain button returns to normal on release. With the toggle flag the click still fires, but
    // the state stays as the owner set it.
    EXPECT_EQ(first->getState(), Button::kStatePressed);
}

TEST_F(ButtonTest, HandlerMayRemoveTheButton) {
    target.removeOnClick = true;
    stage.tap(Point(100, 240));
    EXPECT_EQ(target.clicks, 1);
    // The button must survive until its touch handling ends, although the handler has just removed
    // it from its parent. The notification is still posted exactly once.
    EXPECT_EQ(target.notified, 1);
    stage.frame();
    stage.tap(Point(100, 240));
    EXPECT_EQ(target.clicks, 1) << "off stage, no longer registered";
    EXPECT_EQ(catcher->touches, 1);
}

TEST_F(ButtonTest, TitleFollowsTheStateButTheFirstColourStaysRecorded) {
    first->setTitleForState("确定", Button::kStateNormal);
    first->setTitleForState("按下", Button::kStatePressed);
    auto* label = dynamic_cast<LabelTTF*>(first->getChildByTag(Button::kTagTitle));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "确定");
    EXPECT_EQ(label->getFontName(), Button::kTitleFont);
    EXPECT_EQ(label->getZOrder(), 2);
    stage.touchDown(Point(100, 240));
    EXPECT_EQ(label->getString(), "按下");
    stage.touchUp(Point(100, 240));
    EXPECT_EQ(label->getString(), "确定");

    const Color3B red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    first->setTitleColorForState(red, Button::kStateNormal);
    first->setTitleColorForState(green, Button::kStateNormal);
    // The record and the label part ways here: the first colour stored for a state stays recorded,
    // while a later call still paints the label if that state is current.
    EXPECT_EQ(first->titleColorForState(Button::kStateNormal), red);
    EXPECT_EQ(label->getColor(), green) << "the current state's label is still recoloured";
    first->setTitleColorForState(blue, Button::kStatePressed);
    EXPECT_EQ(label->getColor(), green) << "not the current state";
    first->setState(Button::kStatePressed);
    EXPECT_EQ(label->getColor(), green) << "a state change does not reapply a colour";
    // A state without its own colour reports black, and a state without a title reports null, so
    // callers must be ready for a null title.
    EXPECT_EQ(first->titleColorForState(Button::kStateDisabled), Color3Black);
    EXPECT_EQ(first->titleForState(Button::kStateDisabled), nullptr);
    EXPECT_STREQ(first->titleForState(Button::kStatePressed), "按下");

    // A negative scale is ignored and the label keeps 1.0.
    first->setTitleScale(-1);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    first->setTitleScale(0.8f);
    EXPECT_FLOAT_EQ(label->getScale(), 0.8f);
}

} // namespace
