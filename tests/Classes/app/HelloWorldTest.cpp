/*
 * Runs the HelloWorld scene on a test stage and looks up its nodes by tag, once with placeholder
 * art and once without. The first test also taps the screen to show that only the close button
 * ends the director.
 */
#include "app/HelloWorld.h"

#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

namespace {

TEST(HelloWorldTest, CloseButtonAtTheLowerRightEndsTheDirector) {
    test_support::Stage stage;
    // Stands in for the image files; without it the menu and the picture are not created, as the
    // second test shows.
    stage.director()->setPlaceholderArtEnabled(true);
    engine::Scene* scene = HelloWorld::scene();
    ASSERT_NE(scene, nullptr);
    stage.run(scene);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    engine::Node* layer = scene->getChildren()[0];
    ASSERT_NE(layer->getChildByTag(HelloWorld::kTagMenu), nullptr);
    auto* title = dynamic_cast<engine::LabelTTF*>(layer->getChildByTag(HelloWorld::kTagTitle));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Hello World");
    engine::Node* picture = layer->getChildByTag(HelloWorld::kTagPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), engine::Point(160, 240));

    // A tap at the lower left misses the button, so the director must still be running after a
    // frame.
    stage.tap(engine::Point(20, 20));
    stage.frame();
    EXPECT_FALSE(stage.director()->isEnded());
    stage.tap(engine::Point(300, 20));
    stage.frame(); // the director ends at the next frame
    EXPECT_TRUE(stage.director()->isEnded());
}

TEST(HelloWorldTest, MissingArtLeavesOnlyTheTitle) {
    // Keeps the expected messages about missing art out of the output; it is switched back on at
    // the end for later tests.
    engine::setLogEcho(false);
    test_support::Stage stage;
    engine::Scene* scene = HelloWorld::scene();
    ASSERT_NE(scene, nullptr);
    stage.run(scene);
    engine::Node* layer = scene->getChildren()[0];
    EXPECT_EQ(layer->getChildByTag(HelloWorld::kTagMenu), nullptr);
    EXPECT_EQ(layer->getChildByTag(HelloWorld::kTagPicture), nullptr);
    EXPECT_NE(layer->getChildByTag(HelloWorld::kTagTitle), nullptr);
    engine::setLogEcho(true);
}

} // namespace
