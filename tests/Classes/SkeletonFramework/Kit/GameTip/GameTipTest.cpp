/*
 * Runs a GameTip on a fixture stage and checks its timed removal, its text and box layout, and
 * which touches it blocks. A fresh scene with a panel layer is built for each test, and tips are
 * added to that layer once they have their text and duration. Time moves only through the stage's
 * advance calls, so the checks sit just before and just after a deadline.
 */
#include "SkeletonFramework/Kit/GameTip/GameTip.h"

#include "Classes/SkeletonFramework/Kit/OverlaySupport/OverlayScene.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"

#include "engine/Scene.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using test_support::TouchProbe;

namespace {

class GameTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::useFixtureArt();
        m_scene = Scene::create();
        m_panels = Layer::create();
        m_scene->addChild(m_panels, 0, 0);
        stage.run(m_scene);
    }

    GameTip* addTip(const std::string& text, float seconds) {
        GameTip* tip = GameTip::create();
        tip->gameInit(text, seconds);
        const Size window = stage.director()->getWinSize();
        tip->setAnchorPoint(Point(0.5f, 0.5f));
        tip->ignoreAnchorPointForPosition(false);
        tip->setPosition(window.width / 2, window.height / 2);
        m_panels->addChild(tip);
        return tip;
    }
    // Compares addresses only and never reads through the pointer, so it can be asked about a tip
    // that has already been removed and perhaps freed.
    bool onStage(GameTip* tip) const {
        for (Node* child : m_panels->getChildren())
            if (child == tip)
                return true;
        return false;
    }

    test_support::Stage stage;
    Scene* m_scene = nullptr;
    Layer* m_panels = nullptr;
};

TEST_F(GameTipTest, RemovesItselfAfterItsSeconds) {
    GameTip* tip = addTip("背包已满", 2.0f);
    // The two steps straddle the two-second limit: still there at 1.9, gone by 2.1.
    stage.advance(1.9);
    EXPECT_TRUE(onStage(tip));
    stage.advance(0.2);
    EXPECT_FALSE(onStage(tip));
}

TEST_F(GameTipTest, ASecondInitReplacesTheTextAndRestartsTheCountdown) {
    GameTip* tip = addTip("first", 1.0f);
    stage.advance(0.8);
    tip->gameInit_Left("second", 1.0f);
    // A single child in the holder shows that the second init took the first text out instead of
    // stacking on it.
    EXPECT_EQ(tip->getChildByTag(GameTip::kHolderTag)->getChildrenCount(), 1u);
    ASSERT_NE(tip->getText(), nullptr);
    EXPECT_EQ(tip->getText()->getUrlString(), "second");
    EXPECT_EQ(tip->getText()->getKTextAlignment(), 0);
    // By now 1.7 seconds have passed since the first init, beyond its limit, but only 0.9 since
    // the second. The next step brings that to 1.1.
    stage.advance(0.9);
    EXPECT_TRUE(onStage(tip));
    stage.advance(0.2);
    EXPECT_FALSE(onStage(tip));
}

TEST_F(GameTipTest, TheBoxGrowsOnlyForTextTallerThanIt) {
    GameTip* tip = addTip("一行", 3.0f);
    ASSERT_NE(tip->getBox(), nullptr);
    EXPECT_EQ(tip->getBox()->getContentSize().width, 200);
    EXPECT_EQ(tip->getBox()->getContentSize().height, 80);
    EXPECT_EQ(tip->getText()->getKTextAlignment(), 1);

    std::string lines = "一";
    // The separator is a backslash followed by the letter n, two characters and not a line break,
    // and the text must still come out as eight lines.
    for (const char* line : {"二", "三", "四", "五", "六", "七", "八"})
        lines += std::string("\\n") + line;
    tip->gameInit(lines, 3.0f);
    const Size text = tip->getText()->getContentSize();
    ASSERT_GT(text.height, 80);
    // The 16 extra units are split evenly: the text starts 8 above the bottom, which leaves 8 over
    // it.
    EXPECT_EQ(tip->getBox()->getContentSize().height, text.height + 16);
    EXPECT_EQ(tip->getText()->getPosition().y, 8);
}

TEST_F(GameTipTest, SwallowsAt128WhilePanelsAboveStillHearTouches) {
    // Lower priority values hear a touch first, so the probes sit on either side of -128: -129
    // comes before the tip and -127 after it.
    TouchProbe* screen = TouchProbe::create(-127);
    TouchProbe* panel = TouchProbe::create(-129);
    m_scene->addChild(screen);
    addTip("稍等", 2.0f);
    stage.tap(Point(10, 10));
    EXPECT_EQ(screen->touches(), 0);

    m_scene->addChild(panel);
    stage.tap(Point(10, 10));
    EXPECT_EQ(panel->touches(), 1);

    // With the tip expired, the tap gets through. A total of exactly 1 also proves that neither
    // earlier tap reached this probe.
    stage.advance(2.1);
    m_scene->removeChild(panel);
    stage.tap(Point(10, 10));
    EXPECT_EQ(screen->touches(), 1);
}

TEST_F(GameTipTest, WithoutItsFrameArtTheTextStillShows) {
    // The root changes after the scene is set up but before the tip is created, so the tip finds
    // no art to load.
    engine::FileUtils::getInstance()->setResourceRoot("/nonexistent");
    GameTip* tip = addTip("无框", 1.0f);
    ASSERT_NE(tip->getBox(), nullptr);
    EXPECT_EQ(tip->getBox()->getContentSize().height, 80);
    EXPECT_NE(tip->getText(), nullptr);
}

} // namespace
