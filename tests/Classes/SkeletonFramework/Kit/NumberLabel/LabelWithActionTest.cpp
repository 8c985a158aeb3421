/*
 * Checks a label that shows a signed number and plays a short scale animation when the number
 * changes. Calls to setNumAndPlayAction set the text and colour at once, while the scale moves as
 * the stage advances. The tests of the animation put the label into a running scene first, then
 * read the inner text label's scale and its count of running actions.
 */
#include "SkeletonFramework/Kit/NumberLabel/LabelWithAction.h"

#include "engine/LabelTTF.h"
#include "engine/Scene.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace engine;

TEST(LabelWithAction, CreateGivesAnEmptyCentredLabel) {
    test_support::Stage stage;
    LabelWithAction* label = LabelWithAction::create();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(40, 14));
    EXPECT_EQ(label->getAnchorPoint(), Point(0, 0.5f));
    LabelTTF* num = label->getNumLabel();
    ASSERT_NE(num, nullptr);
    EXPECT_EQ(num->getString(), "");
    EXPECT_EQ(num->getFontName(), "fonts/FZLBJW--GB1-0.ttf");
    EXPECT_EQ(num->getFontSize(), 8);
    EXPECT_EQ(num->getAnchorPoint(), Point(0.5f, 0.5f));
    // The inner label sits at half the content size, 40 / 2 = 20 and 14 / 2 = 7, and its own
    // anchor is its centre.
    EXPECT_EQ(num->getPosition(), Point(20, 7));
}

// One label is reused, so the order of rows matters: zero expects red because the row before it
// was negative. INT_MIN is included because its magnitude, 2147483648, does not fit in an int, so
// negating it as an int would overflow.
TEST(LabelWithAction, SignTextAndColourByNumber) {
    const struct {
        int n;
        std::string text;
        Color3B color;
    } cases[] = {
        {5, "+ 5", {0, 255, 0}},
        {-12, "- 12", {255, 0, 0}},
        {INT_MIN, "- 2147483648", {255, 0, 0}},
        {0, "", {255, 0, 0}}, // zero keeps the previous colour
    };
    test_support::Stage stage;
    LabelWithAction* label = LabelWithAction::create();
    for (const auto& c : cases) {
        label->setNumAndPlayAction(c.n);
        EXPECT_EQ(label->getNumLabel()->getString(), c.text) << c.n;
        EXPECT_EQ(label->getNumLabel()->getColor(), c.color) << c.n;
    }
}

TEST(LabelWithAction, ChangePopsTo1Point2ThenSettlesAt1) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    LabelWithAction* label = LabelWithAction::create();
    scene->addChild(label);
    stage.run(scene);
    label->setNumAndPlayAction(3);
    LabelTTF* num = label->getNumLabel();
    // The starting scale is set by the call itself, before any frame has run.
    EXPECT_FLOAT_EQ(num->getScale(), 0.7f);
    stage.frame(); // actions begin counting on the frame after they start
    // The scale is near its 1.2 peak after 0.12 seconds. With 0.1 more it has settled at exactly 1
    // and no action remains.
    stage.advance(0.12);
    EXPECT_NEAR(num->getScale(), 1.2f, 0.02f);
    stage.advance(0.1);
    EXPECT_FLOAT_EQ(num->getScale(), 1.0f);
    EXPECT_EQ(num->numberOfRunningActions(), 0u);
}

TEST(LabelWithAction, ZeroShrinksWithoutPopping) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    LabelWithAction* label = LabelWithAction::create();
    scene->addChild(label);
    stage.run(scene);
    label->setNumAndPlayAction(4);
    stage.advance(0.05);
    // Zero arrives 0.05 seconds into the pop of the 4. The running action must be stopped, or it
    // would carry the scale on to 1 during the wait below.
    label->setNumAndPlayAction(0);
    EXPECT_EQ(label->getNumLabel()->numberOfRunningActions(), 0u);
    stage.advance(0.3);
    EXPECT_FLOAT_EQ(label->getNumLabel()->getScale(), 0.7f);
}

TEST(LabelWithAction, NewNumberRestartsThePop) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    LabelWithAction* label = LabelWithAction::create();
    scene->addChild(label);
    stage.run(scene);
    label->setNumAndPlayAction(1);
    stage.advance(0.1);
    label->setNumAndPlayAction(2);
    // A count of 1 shows that the second pop replaced the first. Two at once would both write the
    // scale.
    EXPECT_EQ(label->getNumLabel()->numberOfRunningActions(), 1u);
    stage.advance(0.3);
    EXPECT_FLOAT_EQ(label->getNumLabel()->getScale(), 1.0f);
}
