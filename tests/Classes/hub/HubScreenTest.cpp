// The hub screens' base: the screen swallows every tap that its own buttons do not take, at the
// priorities the screen gives, and builds its two base layers.
#include "hub/HubScreen.h"

#include "SkeletonFramework/Kit/Screen/FaceButton.h"

#include "support/Stage.h"

#include "engine/Scene.h"

#include "Classes/SkeletonFramework/Kit/KitTouch.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Puts a minimal screen with one button over a node that counts the touches reaching it, then taps
// on and beside the button. The screen's base layers and the button are built in init, with the
// button at the control priority derived from the screen's own. A tap is thus counted by the
// button, swallowed by the screen, or seen by the catcher below.
class TestScreen : public HubScreen {
public:
    static constexpr int kContentTag = 1;
    static TestScreen* create() { return createAutoreleased<TestScreen>(); }
    TestScreen() : HubScreen({-128, -129}) {}
    bool init() override {
        // On the 480-point-high window, 100 is taken off the content's height, leaving 380, and 20
        // lifts its centre from 240 to 260.
        if (!initWithBaseLayers(100, 20, Color4B{0, 0, 0, 0}, kContentTag))
            return false;
        Button* button = screen_kit::faceButton(this, menu_selector(TestScreen::onTap),
                                                test_support::imageOfSize(60, 30), controlPriority());
        // Relative to the content layer, whose lower edge is at 260 - 190 = 70, so the button's
        // centre is at 310 in the window.
        button->setPosition(160, 240);
        getChildByTag(kContentTag)->addChild(button);
        return true;
    }
    void onTap(Object*) { ++taps; }
    int taps = 0;
};

class HubScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        catcher = test_support::Catcher::create();
        // Placed below the screen, so it is touched only if the screen lets a tap through.
        scene->addChild(catcher, -1);
        screen = TestScreen::create();
        scene->addChild(screen);
        stage.run(scene);
    }

    test_support::Stage stage;
    test_support::Catcher* catcher = nullptr;
    TestScreen* screen = nullptr;
};

TEST_F(HubScreenTest, ItsButtonsTakeTheirTapsAndEveryOtherTapStopsAtTheScreen) {
    // The content layer starts 70 points up (380 high, centred 20 above the window's centre).
    stage.tap(Point(160, 310));
    EXPECT_EQ(screen->taps, 1);
    // Both corner taps miss the content layer too, which spans 70 to 450, so the screen must
    // swallow taps over its whole area.
    stage.tap(Point(10, 10));
    stage.tap(Point(300, 470));
    EXPECT_EQ(screen->taps, 1);
    EXPECT_EQ(catcher->touches, 0) << "nothing under the screen takes a tap";
}

TEST_F(HubScreenTest, TheBaseLayersCoverTheWindowAndTheContentSitsAboveTheMenuBand) {
    Node* back = screen->getChildByTag(0);
    Node* content = screen->getChildByTag(TestScreen::kContentTag);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(back->getContentSize(), Size(320, 480));
    EXPECT_EQ(content->getContentSize(), Size(320, 380));
    EXPECT_EQ(content->getPosition(), Point(160, 260));
}

TEST_F(HubScreenTest, APanelsPriorityMovesItsButtonsOneStepAboveIt) {
    EXPECT_EQ(screen->touchPriority(), -128);
    EXPECT_EQ(screen->controlPriority(), -129);
    // The control priority is worked out from the current value, always one lower: -140 gives
    // -141. Lower numbers are served first, which lets a button take its tap before the screen
    // swallows it.
    screen->setMenuHandlerPriorityAsRewrite(-140);
    EXPECT_EQ(screen->getMenuHandlerPriorityAsRewrite(), -140);
    EXPECT_EQ(screen->controlPriority(), -141);
}

} // namespace
