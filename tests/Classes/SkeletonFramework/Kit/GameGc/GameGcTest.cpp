/*
 * Tests a wait overlay kept as a singleton that blocks touches while it is up. A show records the
 * awaited id and puts the overlay on the running scene. It leaves on a matching id, a forced or
 * unconditional dismissal, a link failure, or after sixty one-second ticks. Network code reaches
 * it through WaitOverlaySeam. Both the overlay and the seam outlive a test, so the fixture resets
 * them.
 */
#include "SkeletonFramework/Kit/GameGc/GameGc.h"

#include "engine/Scheduler.h"

#include "Classes/SkeletonFramework/Kit/OverlaySupport/OverlayScene.h"

#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/NetService.h"
#include "net/WaitOverlay.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;
using test_support::TouchProbe;

namespace {

const Point kCentre{160, 240};

// Runs a scene with a touch probe at priority -133, so a test can tell whether a tap got past the
// overlay.
class GameGcTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::useFixtureArt();
        m_scene = Scene::create();
        m_probe = TouchProbe::create(-133);
        m_scene->addChild(m_probe, 0, 0);
        stage.run(m_scene);
    }
    void TearDown() override {
        GameGc::purgeInstance();
        WaitOverlaySeam::set(nullptr);
    }

    // The overlay as the running scene holds it, or null.
    Node* overlayOnStage() const {
        Scene* scene = stage.director()->getRunningScene();
        return scene ? scene->getChildByTag(GameGc::kTag) : nullptr;
    }

    static long timeoutLines() {
        const auto lines = logRecord();
        // Counts lines that start with the text; one that has it further in does not count.
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.find("服务器延迟-----------") == 0; });
    }

    test_support::Stage stage;
    Scene* m_scene = nullptr;
    TouchProbe* m_probe = nullptr;
};

TEST_F(GameGcTest, StandsOverTheRunningSceneAndBlocksTouchesBelow) {
    GameGc::show(10500);
    stage.frame();

    Node* overlay = overlayOnStage();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay, GameGc::getInstance());
    EXPECT_EQ(overlay->getZOrder(), 20000);
    EXPECT_EQ(m_scene->getChildren().back(), overlay) << "drawn last, over everything";
    EXPECT_TRUE(GameGc::isShow());
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10500);
    // One step ahead of the probe at -133, since lower numbers are asked first.
    EXPECT_EQ(stage.director()->getTouchDispatcher()->getPriority(GameGc::getInstance()), -134);

    stage.tap(kCentre);
    EXPECT_EQ(m_probe->touches(), 0) << "a popup at -133 hears nothing while the overlay is up";

    GameGc::disappear(10500, false);
    stage.tap(kCentre);
    EXPECT_EQ(m_probe->touches(), 1);
}

TEST_F(GameGcTest, BuildsTheWaitArtAndTurnsItsAnimation) {
    GameGc::show(10500);
    stage.advance(0.2);
    Node* drop = GameGc::getInstance()->getChildByTag(1);
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(drop->getChildrenCount(), 2u);
    for (Node* copy : drop->getChildren())
        EXPECT_EQ(copy->numberOfRunningActions(), 1u);

    // A second show moves the overlay with clean-up; the wait animation keeps turning.
    GameGc::show(10240);
    stage.frame();
    // The same drop pointer is used after the second show, so the overlay must keep its children
    // when it is shown again instead of rebuilding them.
    for (Node* copy : drop->getChildren())
        EXPECT_EQ(copy->numberOfRunningActions(), 1u);
}

// One show, an optional second show with another id, and one dismissal. The name becomes the
// suffix of the test's name.
struct DismissCase {
    const char* name;
    int shown;
    int replacedBy; // 0: no second show
    int dismissId;
    bool force;
    bool removed;
};

class GameGcDismissTest : public GameGcTest, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(GameGcDismissTest, RemovesOnlyForTheAwaitedIdOrWhenForced) {
    const DismissCase& c = GetParam();
    GameGc::show(c.shown);
    if (c.replacedBy != 0)
        GameGc::show(c.replacedBy);
    stage.frame();

    GameGc::disappear(c.dismissId, c.force);
    stage.frame();

    // The scene and the isShow flag are checked separately, so a flag that disagrees with the
    // stage fails the case.
    EXPECT_EQ(overlayOnStage() == nullptr, c.removed);
    EXPECT_EQ(GameGc::isShow(), !c.removed);
}

// A second show overwrites the awaited id. After 10500 and then 10240, a reply to 10500 leaves the
// overlay up and a reply to 10240 takes it down.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameGcDismissTest,
    ::testing::Values(DismissCase{"MatchingId", 10500, 0, 10500, false, true},
                      DismissCase{"OtherId", 10500, 0, 10501, false, false},
                      DismissCase{"OtherIdForced", 10500, 0, 10501, true, true},
                      DismissCase{"ReplacedIdNoLongerDismisses", 10500, 10240, 10500, false, false},
                      DismissCase{"ReplacingIdDismisses", 10500, 10240, 10240, false, true}),
    [](const ::testing::TestParamInfo<DismissCase>& info) { return std::string(info.param.name); });

TEST_F(GameGcTest, UnconditionalDismissalAndRepeatedDismissals) {
    GameGc::show(10500);
    GameGc::disappear();
    EXPECT_EQ(overlayOnStage(), nullptr);
    EXPECT_FALSE(GameGc::isShow());

    // Nothing left to dismiss: both forms do nothing.
    GameGc::disappear();
    // Even a forced dismissal has nothing to act on here and must not bring the overlay back.
    GameGc::disappear(10500, true);
    stage.frame();
    EXPECT_EQ(overlayOnStage(), nullptr);

    // The next show builds a fresh overlay.
    GameGc::show(10240);
    ASSERT_NE(overlayOnStage(), nullptr);
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10240);
    EXPECT_EQ(GameGc::getInstance()->getalertCount(), 0);
}

TEST_F(GameGcTest, TakesItselfDownAfterSixtyTicksAndLogsOnce) {
    GameGc::show(10500);
    stage.advance(59.5);
    ASSERT_NE(overlayOnStage(), nullptr);
    // Ticks fall on whole seconds, so 59 have passed at 59.5 s. The next 0.6 s reaches 60.1 s and
    // includes the sixtieth, which removes the overlay and writes the log line.
    EXPECT_EQ(GameGc::getInstance()->getalertCount(), 59);
    EXPECT_EQ(timeoutLines(), 0);

    stage.advance(0.6);
    EXPECT_EQ(overlayOnStage(), nullptr);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(timeoutLines(), 1);

    stage.advance(120);
    EXPECT_EQ(timeoutLines(), 1) << "the tick stopped with the overlay";
}

TEST_F(GameGcTest, TheSixtySecondsAreRealSecondsWhateverTheTimeScale) {
    for (float scale : {0.5f, 3.5f}) {
        SCOPED_TRACE(scale);
        // If the ticks followed the time scale, 0.5 would stretch the wait to 120 s and 3.5 would
        // cut it to about 17 s. The checks at 59.5 s and 60.1 s would catch both.
        stage.director()->getScheduler()->setTimeScale(scale);
        GameGc::show(10242);
        stage.advance(59.5);
        EXPECT_NE(overlayOnStage(), nullptr);
        stage.advance(0.6);
        EXPECT_EQ(overlayOnStage(), nullptr);
    }
    // Puts the scheduler back to normal speed once both scales have been tried.
    stage.director()->getScheduler()->setTimeScale(1.0f);
}

TEST_F(GameGcTest, ANewShowRestartsTheSixtySeconds) {
    GameGc::show(10500);
    stage.advance(40);
    GameGc::show(10240);
    stage.advance(40);
    // By now 80 s have passed since the first show but only 40 s since the second. The overlay
    // goes at 60.5 s after the second show, with a single timeout line.
    EXPECT_NE(overlayOnStage(), nullptr);
    stage.advance(20.5);
    EXPECT_EQ(overlayOnStage(), nullptr);
    EXPECT_EQ(timeoutLines(), 1);
}

TEST_F(GameGcTest, LeavesWithAReplacedSceneAndReturnsOnTheNextShow) {
    GameGc::show(10500);
    stage.frame();
    Scene* next = Scene::create();
    stage.run(next);
    // Past the sixty seconds, so a tick still running would have logged the timeout by now.
    stage.advance(70);
    EXPECT_EQ(timeoutLines(), 0) << "its tick stopped with the old scene";

    GameGc::show(10240);
    EXPECT_EQ(next->getChildByTag(GameGc::kTag), GameGc::getInstance());
    GameGc::disappear(10240, false);
    EXPECT_EQ(next->getChildByTag(GameGc::kTag), nullptr);
}

TEST_F(GameGcTest, TheServerLinkShowsItAndALinkFailureRemovesIt) {
    WaitOverlaySeam::set(GameGc::waitOverlay());
    showWaitOverlay(10611);
    ASSERT_NE(overlayOnStage(), nullptr);
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10611);

    // A four-byte response state of -1 reports the link failure. It carries no message id, and the
    // overlay goes down although it was waiting for 10611.
    ByteArray failure(4);
    failure.write_int(-1);
    DataDealCenter::instanceWithoutSendThread()->notifyResponseState(&failure);
    EXPECT_EQ(overlayOnStage(), nullptr);

    // The fixture's TearDown does not cover these two network singletons, so the test purges them
    // itself.
    DataDealCenter::purgeInstance();
    NetService::purgeInstance();
}

TEST_F(GameGcTest, TheSeamDismissesItByReplyId) {
    WaitOverlaySeam::set(GameGc::waitOverlay());
    GameGc::show(10161);
    // 10162 is not the awaited 10161, so a reply to some other request leaves the overlay
    // standing.
    dismissWaitOverlay(10162);
    EXPECT_NE(overlayOnStage(), nullptr);
    dismissWaitOverlay(10161);
    EXPECT_EQ(overlayOnStage(), nullptr);
}

// Uses no fixture, because the fixture's SetUp would put a scene on stage. With none running, show
// must leave the overlay unshown.
TEST(GameGcWithoutScene, ShowDoesNothing) {
    test_support::Stage stage;
    GameGc::show(10500);
    EXPECT_FALSE(GameGc::isShow());
    GameGc::purgeInstance();
}

} // namespace
