// A tutorial box lies over what the player sees and taps: a button's box is centred on its origin, where it
// draws and takes taps, any other node's on its content; a box measured mid pop-in is the settled one.
#include "SkeletonFramework/Kit/Screen/GuideBox.h"

#include "support/GuideBoxCheck.h"
#include "support/Stage.h"

#include "engine/Scene.h"

#include "Classes/SkeletonFramework/Kit/KitTouch.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ClickTarget : public Object {
public:
    void onClick(Object*) { ++clicks; }
    int clicks = 0;
};

class GuideBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        scene->addChild(test_support::Catcher::create(), -1);
        // A scrolled layer, as a list or the home page's town moves its buttons.
        scrolled = Layer::create();
        scrolled->setPosition(-37, 22);
        scene->addChild(scrolled);
        button = Button::buttonWithFiles(&target, menu_selector(ClickTarget::onClick), nullptr, nullptr, nullptr, -129);
        // Centred on the button's origin, as a sprite face is.
        Node* face = test_support::imageOfSize(60, 30);
        face->setAnchorPoint(Point(0.5f, 0.5f));
        button->setImageForState(face, Button::kStateNormal);
        button->setPosition(150, 200);
        scrolled->addChild(button);
        stage.run(scene);
    }

    test_support::Stage stage;
    Scene* scene = nullptr;
    Layer* scrolled = nullptr;
    Button* button = nullptr;
    ClickTarget target;
};

TEST_F(GuideBoxTest, AButtonsBoxIsCentredOnItsDrawnPictureAndATapAtItsCentrePressesIt) {
    const Rect box = screen_kit::guideBox(button);
    EXPECT_EQ(box, Rect(83, 207, 60, 30));
    EXPECT_EQ(test_support::drawnRect(button), box);
    stage.tap(test_support::centreOf(box));
    EXPECT_EQ(target.clicks, 1);
}

TEST_F(GuideBoxTest, AnyOtherNodesBoxIsItsContentWhateverItsAnchor) {
    Node* panel = test_support::imageOfSize(80, 40);
    panel->setAnchorPoint(Point(0.5f, 0.5f));
    panel->ignoreAnchorPointForPosition(false);
    panel->setPosition(100, 100);
    scrolled->addChild(panel);
    EXPECT_EQ(screen_kit::guideBox(panel), Rect(23, 102, 80, 40));
    EXPECT_EQ(screen_kit::guideBox(nullptr), Rect());
}

TEST_F(GuideBoxTest, ABoxMeasuredDuringThePopInIsTheSettledOneAndTheScaleIsKept) {
    const Rect settled = screen_kit::guideBox(button);
    scrolled->setScale(0.6f);
    EXPECT_NE(screen_kit::guideBox(button), settled);
    EXPECT_EQ(screen_kit::settledGuideBox(button, scrolled), settled);
    EXPECT_FLOAT_EQ(scrolled->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(scrolled->getScaleY(), 0.6f);
    EXPECT_EQ(screen_kit::settledGuideBox(button, nullptr), screen_kit::guideBox(button));
}

} // namespace
