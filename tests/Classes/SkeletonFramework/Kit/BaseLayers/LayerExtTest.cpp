/*
 * Drives LayerExt on a test stage and reads what reaches the Java bridge and the log. A test
 * builds a scene with or without the layer, runs it, presses the back or menu key through the
 * stage, then counts the recorded finishgame calls. Those records live outside the fixture, so it
 * clears them before the test body runs.
 */
#include "SkeletonFramework/Kit/BaseLayers/LayerExt.h"

#include "support/Stage.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/JavaBridge.h"

#include <gtest/gtest.h>

using namespace engine;
using platform::JavaBridge;

namespace {

class LayerExtTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaBridge::reset();
        clearLogRecord();
    }
    void TearDown() override { JavaBridge::reset(); }

    // A scene built the way the screen builders do: screen layer at z 0 tag 0, then the back layer.
    Scene* screenScene(bool withBackLayer) {
        Scene* scene = Scene::create();
        scene->addChild(Layer::create(), 0, 0);
        if (withBackLayer)
            scene->addChild(LayerExt::create());
        return scene;
    }

    // Constructed before SetUp and destroyed after TearDown, so the stage exists for the whole of
    // each test.
    test_support::Stage stage;
};

TEST_F(LayerExtTest, CreateEnablesTheKeypadOverTheWholeWindow) {
    LayerExt* layer = LayerExt::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isKeypadEnabled());
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getContentSize().width, 320);
    EXPECT_EQ(layer->getContentSize().height, 480);
}

TEST_F(LayerExtTest, BackKeyQuitsAtOnceAndLogs) {
    stage.run(screenScene(true));
    stage.pressBack();
    EXPECT_EQ(JavaBridge::calls("finishgame").size(), 1u) << "no confirmation step";
    EXPECT_TRUE(logContains("Android- KeyBackClicked!"));
}

TEST_F(LayerExtTest, EachPressQuitsAgain) {
    stage.run(screenScene(true));
    stage.pressBack();
    stage.pressBack();
    EXPECT_EQ(JavaBridge::calls("finishgame").size(), 2u);
}

TEST_F(LayerExtTest, SceneWithoutTheLayerIgnoresBack) {
    // The logo scene carries none.
    stage.run(screenScene(false));
    stage.pressBack();
    EXPECT_TRUE(JavaBridge::calls("finishgame").empty());
    EXPECT_FALSE(logContains("Android- KeyBackClicked!"));
}

TEST_F(LayerExtTest, MenuKeyDoesNothing) {
    stage.run(screenScene(true));
    stage.pressMenu();
    EXPECT_TRUE(JavaBridge::calls("finishgame").empty());
}

TEST_F(LayerExtTest, RemovedLayerNoLongerHearsBack) {
    Scene* scene = screenScene(false);
    LayerExt* layer = LayerExt::create();
    scene->addChild(layer);
    stage.run(scene);
    layer->removeFromParentAndCleanup(true);
    // A frame passes between the removal and the key press, so a press in the same frame as the
    // removal is not covered here.
    stage.frame();
    stage.pressBack();
    EXPECT_TRUE(JavaBridge::calls("finishgame").empty());
}

TEST_F(LayerExtTest, ReplacedSceneHandsBackToTheNewOne) {
    stage.run(screenScene(false));
    // The first scene has no back layer, so the single finishgame call can come only from the
    // scene that replaced it. The frame that follows lets the switch happen before the key
    // arrives.
    Director::getInstance()->replaceScene(screenScene(true));
    stage.frame();
    stage.pressBack();
    EXPECT_EQ(JavaBridge::calls("finishgame").size(), 1u);
}

} // namespace
