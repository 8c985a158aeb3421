#include "SkeletonFramework/Kit/GameFade/GameFade.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(GameFade, ChildrenWaitFadeInFadeOutWaitForever) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    GameFade* fade = GameFade::create();
    ASSERT_NE(fade, nullptr);
    NodeRGBA* child = NodeRGBA::create();
    Node* plain = Node::create(); // takes no opacity: still gets the action, nothing breaks
    fade->addChild(child);
    fade->addChild(plain);
    scene->addChild(fade);
    stage.run(scene);

    fade->setFade(1.0f, 0.5f, 0.5f, 0x1234); // low byte 0x34
    stage.frame();                           // actions begin counting on the frame after they start
    EXPECT_EQ(child->getOpacity(), 0x34);
    EXPECT_EQ(child->numberOfRunningActions(), 1u);
    EXPECT_EQ(plain->numberOfRunningActions(), 1u);

    stage.advance(0.4);
    EXPECT_EQ(child->getOpacity(), 0x34); // still waiting
    stage.advance(0.6);                   // t = 1.0: half way through the fade-in
    EXPECT_NEAR(child->getOpacity(), 128, 6);
    stage.advance(0.5); // t = 1.5: fully in
    EXPECT_NEAR(child->getOpacity(), 255, 2);
    stage.advance(0.5); // t = 2.0: half way out
    EXPECT_NEAR(child->getOpacity(), 128, 6);
    stage.advance(0.5); // t = 2.5: out, waiting after
    EXPECT_NEAR(child->getOpacity(), 0, 2);
    stage.advance(1.5); // next round (3 s each), t = 4.0: half way in again
    EXPECT_NEAR(child->getOpacity(), 128, 6);
    EXPECT_EQ(child->numberOfRunningActions(), 1u);
}

TEST(GameFade, DestructorDropsUnusedTexturesAndSaysGoodbye) {
    test_support::Stage stage;
    const unsigned char pixel[4] = {255, 0, 0, 255};
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithRGBA(pixel, 1, 1, false));
    TextureCache::getInstance()->addTexture("fade-test", texture);
    texture->release(); // only the cache holds it now
    ASSERT_NE(TextureCache::getInstance()->textureForKey("fade-test"), nullptr);

    engine::clearLogRecord();
    auto* fade = new GameFade();
    ASSERT_TRUE(fade->init());
    fade->addChild(NodeRGBA::create());
    fade->release();
    EXPECT_TRUE(engine::logContains("~GameFade"));
    EXPECT_EQ(TextureCache::getInstance()->textureForKey("fade-test"), nullptr);
}
