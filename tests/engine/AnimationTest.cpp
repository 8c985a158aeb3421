/*
 * Checks frame animations by moving an action to a chosen moment and asking which sprite frame the
 * sprite then displays. The fixture cuts five frames from one texture, four for the animation and
 * one as the sprite's original look. Some tests let the stage's clock drive the action, while
 * others start it by hand and pass update a fraction of the whole duration. The animation cache
 * outlives a single test, so it is purged after each one.
 */
#include "engine/Animation.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Holds the sprite and frames as raw pointers for easy use in the tests, while m_keep holds the
// references that keep them alive.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<unsigned char> pixels(64 * 64 * 4, 255);
        auto* texture = new Texture2D();
        texture->initWithRGBA(pixels.data(), 64, 64, true);
        texture->autorelease();
        // Lies at y 20, apart from the animation's row at y 0, so the original's rect equals none
        // of the four others and shown() can tell them apart.
        m_original = SpriteFrame::createWithTexture(texture, Rect(0, 20, 8, 8));
        // The four rects start at x 0, 8, 16 and 24 and do not overlap.
        for (int i = 0; i < 4; ++i)
            m_frames.push_back(SpriteFrame::createWithTexture(texture, Rect(8.0f * i, 0, 8, 8)));
        m_sprite = Sprite::createWithSpriteFrame(m_original);
        // Kept past the frames' pool drains.
        m_keep = {m_original, m_sprite};
        // Has to follow the assignment above, which replaces the whole list.
        for (SpriteFrame* f : m_frames)
            m_keep.emplace_back(f);
    }
    void TearDown() override { AnimationCache::purge(); }

    // Which of m_frames the sprite shows; -1 for none of them.
    int shown() const {
        for (std::size_t i = 0; i < m_frames.size(); ++i)
            if (m_sprite->isFrameDisplayed(m_frames[i]))
                return static_cast<int>(i);
        return -1;
    }

    // Declared first, so it is built before the other members and destroyed after them; the
    // references in m_keep are dropped while the stage still exists.
    test_support::Stage m_stage;
    SpriteFrame* m_original = nullptr;
    std::vector<SpriteFrame*> m_frames;
    Sprite* m_sprite = nullptr;
    std::vector<RefPtr<Object>> m_keep;
};

TEST_F(AnimationTest, AnimateShowsTheFrameOfEachMomentAndRestores) {
    Scene* scene = Scene::create();
    scene->addChild(m_sprite);
    m_stage.run(scene);
    Animation* animation = Animation::createWithSpriteFrames(m_frames, 0.25f);
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.0f);
    m_sprite->runAction(animate);
    m_stage.advance(0.6); // inside the third quarter
    EXPECT_EQ(shown(), 2);
    // 1.2 s have now passed, more than the 1.0 s duration, so the action has ended and put the
    // original frame back.
    m_stage.advance(0.6);
    EXPECT_EQ(m_sprite->numberOfRunningActions(), 0u);
    EXPECT_TRUE(m_sprite->isFrameDisplayed(m_original));
}

TEST_F(AnimationTest, DelayUnitsAndLoopsShapeTheTimeline) {
    // Units 1, 2, 1 at 0.1 s: one loop is 0.4 s; two loops 0.8 s.
    std::vector<AnimationFrame*> frames{AnimationFrame::create(m_frames[0], 1), AnimationFrame::create(m_frames[1], 2),
                                        AnimationFrame::create(m_frames[2], 1)};
    Animation* animation = Animation::create(frames, 0.1f, 2);
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 4);
    Animate* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    animate->startWithTarget(m_sprite);
    struct Moment {
        float seconds;
        int frame;
    };
    // 0.45 s is 0.05 s into the second loop and shows frame 0 again; 0.55 s is 0.15 s into it and
    // shows frame 1. The very end, 0.8 s, must hold the last frame and not wrap round to the
    // first.
    for (Moment m : {Moment{0.05f, 0}, {0.15f, 1}, {0.25f, 1}, {0.35f, 2}, {0.45f, 0}, {0.55f, 1}, {0.8f, 2}}) {
        SCOPED_TRACE(m.seconds);
        // update takes a fraction of both loops together, so 0.25 s is passed as 0.3125.
        animate->update(m.seconds / 0.8f);
        EXPECT_EQ(shown(), m.frame);
    }
    // Without restoring, stopping leaves the last frame.
    animate->stop();
    EXPECT_EQ(shown(), 2);
}

TEST_F(AnimationTest, ReversePlaysBackwards) {
    Animate* reversed = Animate::create(Animation::createWithSpriteFrames(m_frames, 0.25f))->reverse();
    ASSERT_NE(reversed, nullptr);
    reversed->startWithTarget(m_sprite);
    // The reversed action also lasts 1 s, so 0.1 falls in its first quarter, which shows the last
    // frame, and 0.9 in its last quarter, which shows the first.
    reversed->update(0.1f);
    EXPECT_EQ(shown(), 3);
    reversed->update(0.9f);
    EXPECT_EQ(shown(), 0);
}

// The calls on the plain node have no expectation of their own: the test passes them if they
// return normally. A null animation, by contrast, yields no action at all.
TEST_F(AnimationTest, AnimateOnANonSpriteDoesNothing) {
    Node* node = Node::create();
    Animate* animate = Animate::create(Animation::createWithSpriteFrames(m_frames, 0.1f));
    animate->startWithTarget(node);
    animate->update(0.5f);
    animate->stop();
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(AnimationTest, CacheKeepsAnimationsByName) {
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* walk = Animation::createWithSpriteFrames(m_frames, 0.1f);
    cache->addAnimation(walk, "walk");
    EXPECT_EQ(cache->animationByName("walk"), walk);
    EXPECT_EQ(cache->animationByName("run"), nullptr);

    // Shows the frame at index 3 of the cached animation directly, with no action running.
    m_sprite->setDisplayFrameWithAnimationName("walk", 3);
    EXPECT_EQ(shown(), 3);

    Animation* replacement = Animation::create();
    // Adding under a name already in use replaces the entry; the lookup below compares pointers,
    // so it must find this very object.
    cache->addAnimation(replacement, "walk");
    EXPECT_EQ(cache->animationByName("walk"), replacement);
    cache->removeAnimationByName("walk");
    EXPECT_EQ(cache->animationByName("walk"), nullptr);
}

} // namespace
