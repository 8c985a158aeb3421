/*
 * Plays sprite effects on a host node and checks when they leave it. An effect from
 * playCartoon_Recycle removes itself after its last frame, while one from playCartoon_UnRecycle
 * loops until it is stopped by its tag. Tests advance the stage clock and look up the host's
 * children. The picture frames sit in a shared cache, where they stay after an effect ends until a
 * purge drops the unused ones.
 */
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"

#include "Classes/SkeletonFramework/Kit/OverlaySupport/OverlayScene.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr int kTag = 5;

class GameEffectCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::useFixtureArt();
        m_scene = Scene::create();
        m_host = Node::create();
        m_scene->addChild(m_host);
        stage.run(m_scene);
    }
    // The player is a singleton, so it is purged after each test to keep one test's effects from
    // reaching the next.
    void TearDown() override { GameEffectCache::purgeInstance(true); }

    static GameEffectCache* effects() { return GameEffectCache::getInstance(); }
    // Takes frame 02 as the sign that an effect's frames are cached, for example effect_1_02.png.
    // Effects 1 and 2 both have that number, although they start at 00 and 01.
    static bool framesCached(int n) {
        return SpriteFrameCache::getInstance()->hasSpriteFrame("effect_" + std::to_string(n) + "_02.png");
    }

    test_support::Stage stage;
    Scene* m_scene = nullptr;
    Node* m_host = nullptr;
};

TEST_F(GameEffectCacheTest, APlayedOnceEffectRemovesItselfAfterItsLastFrame) {
    Sprite* sprite = effects()->playCartoon_Recycle(m_host, 1, kTag, 0.1f, Point(30, 40), true, 1.5f);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(m_host->getChildByTag(kTag), sprite);
    EXPECT_EQ(sprite->getZOrder(), kTag);
    EXPECT_EQ(sprite->getPosition().x, 30);
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.5f);

    // Twelve frames at 0.1 s.
    stage.advance(1.1);
    EXPECT_EQ(m_host->getChildByTag(kTag), sprite);
    // The effect lasts 12 times 0.1 s, or 1.2 s. It is still present at 1.1 s and gone at 1.3 s.
    stage.advance(0.2);
    EXPECT_EQ(m_host->getChildByTag(kTag), nullptr);
}

TEST_F(GameEffectCacheTest, ALoopingEffectRunsUntilStopped) {
    Sprite* sprite = effects()->playCartoon_UnRecycle(m_host, 1, kTag, 0.1f, Point(10, 10), false, 1.0f);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnchorPoint().x, 0.5f);
    stage.advance(0.35);
    // At 0.35 s the fourth frame is showing. This effect counts from 00, so the fourth is 03.
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName("effect_1_03.png")));
    stage.advance(5);
    EXPECT_EQ(m_host->getChildByTag(kTag), sprite);
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
    EXPECT_TRUE(effects()->isCartoonPlaying(m_host, kTag, false));

    effects()->stopCartoon_UnRecycle(m_host, kTag);
    EXPECT_EQ(m_host->getChildByTag(kTag), nullptr);
    EXPECT_FALSE(effects()->isCartoonPlaying(m_host, kTag, false));
    // Stopping again with nothing left under the tag must do no harm.
    effects()->stopCartoon_UnRecycle(m_host, kTag);
}

TEST_F(GameEffectCacheTest, EachLoopUnderATagIsItsOwnChild) {
    effects()->playCartoon_UnRecycle(m_host, 1, kTag, 0.1f, Point(0, 0), false, 1.0f);
    effects()->playCartoon_UnRecycle(m_host, 1, kTag, 0.1f, Point(0, 0), false, 1.0f);
    EXPECT_EQ(m_host->getChildrenCount(), 2u);
    // A stop takes away one child with the tag, not all of them, so two loops need two removals.
    effects()->stopCartoon_UnRecycle(m_host, kTag);
    EXPECT_EQ(m_host->getChildrenCount(), 1u);
    // With true as the last argument the query also removes the effect it finds, so the child
    // count falls from 1 to 0. With false it only answers.
    EXPECT_TRUE(effects()->isCartoonPlaying(m_host, kTag, true));
    EXPECT_EQ(m_host->getChildrenCount(), 0u);
}

TEST_F(GameEffectCacheTest, NothingIsAddedWithoutAnEffect) {
    struct Case {
        Node* node;
        int n;
    };
    // Covers zero, a negative number, a number for which no effect is found, and a null host. Both
    // play methods return null and leave the host unchanged.
    for (const Case c : {Case{m_host, 0}, Case{m_host, -3}, Case{m_host, 7}, Case{nullptr, 1}}) {
        EXPECT_EQ(effects()->playCartoon_UnRecycle(c.node, c.n, kTag, 0.1f, Point(0, 0), false, 1.0f), nullptr);
        EXPECT_EQ(effects()->playCartoon_Recycle(c.node, c.n, kTag, 0.1f, Point(0, 0), false, 1.0f), nullptr);
    }
    EXPECT_EQ(m_host->getChildrenCount(), 0u);
}

TEST_F(GameEffectCacheTest, AnAtlasNumberedFromOnePlaysAllItsFrames) {
    // Effect 2 has frames 01 to 04 and no 00.
    Sprite* sprite = effects()->playCartoon_Recycle(m_host, 2, kTag, 0.1f, Point(0, 0), false, 1.0f);
    ASSERT_NE(sprite, nullptr);
    // Four frames last 0.4 s. At 0.35 s the last one, numbered 04, is showing, and at 0.45 s the
    // sprite has gone. Treating the absent 00 as a frame would shift both moments.
    stage.advance(0.35);
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName("effect_2_04.png")));
    EXPECT_EQ(m_host->getChildByTag(kTag), sprite);
    stage.advance(0.1);
    EXPECT_EQ(m_host->getChildByTag(kTag), nullptr);
}

TEST_F(GameEffectCacheTest, PurgeDropsOnlyTheFramesNothingUses) {
    effects()->playCartoon_Recycle(m_host, 1, kTag, 0.1f, Point(0, 0), false, 1.0f);
    effects()->playCartoon_UnRecycle(m_host, 2, kTag + 1, 0.1f, Point(0, 0), false, 1.0f);
    // Longer than the 1.2 s of effect 1, which has therefore finished while effect 2 still loops.
    stage.advance(1.5);
    ASSERT_TRUE(framesCached(1));

    GameEffectCache::purgeInstance();
    EXPECT_FALSE(framesCached(1)) << "the finished effect's frames go";
    EXPECT_TRUE(framesCached(2)) << "the looping effect still uses its frames";
    EXPECT_EQ(GameEffectCache::getInstance(), effects()) << "the player stays";

    effects()->stopCartoon_UnRecycle(m_host, kTag + 1);
    // The purge goes by use, so the stopped sprite must have let go of its frames first; a frame
    // runs in between.
    stage.frame();
    GameEffectCache::purgeInstance();
    EXPECT_FALSE(framesCached(2));
}

} // namespace
