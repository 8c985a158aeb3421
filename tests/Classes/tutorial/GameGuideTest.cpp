// The tutorial overlay on a bare stage: which touches continue, which reach the widget under the hole, where
// the pointer stands and how the framed hole dims the window.
#include "tutorial/GameGuide.h"
#include "tutorial/GameGuideManage.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "support/Stage.h"

#include "engine/ClippingNode.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_support::Stage;

// Counts what the overlay and the widget under it are told.
class Counter : public engine::Object {
public:
    void onNext(engine::Object*) { ++next; }
    void onSkip(engine::Object*) { ++skip; }
    void onUnder(engine::Object*) { ++under; }
    int next = 0;
    int skip = 0;
    int under = 0;
};

// GoogleTest builds a new fixture for each test, so stage, widget and counters start afresh.
// Within one test they are shared, which is why loops over cases must take each overlay down
// themselves.
class GameGuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer, 0, 0);
        stage.run(scene);
        // The fixture holds the reference that comes with new until TearDown releases it. The same
        // object is the target of the widget here and of the continue and skip callbacks set in
        // record.
        counter = new Counter();
        // A widget under the target box's centre, at a screen's own priority.
        widget = Button::buttonWithFiles(counter, menu_selector(Counter::onUnder), nullptr, nullptr, nullptr, -128);
        // The image is fully transparent but gives the button a 40 by 40 face, smaller than the 60
        // by 40 target box.
        widget->setImageForState(engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, 40, 40), Button::kStateNormal);
        widget->setPosition(kCentre);
        layer->addChild(widget);
    }
    void TearDown() override { counter->release(); }

    // Fills only what the tests have in common. Angle, pointer position, bob action, text and skip
    // button keep their defaults unless a test sets them on the returned copy.
    Guidance record(signed char kind, bool swallow) const {
        Guidance r;
        r.type = kind;
        r.swallow = swallow;
        r.targetRect = kBox;
        r.target = counter;
        r.nextCallback = menu_selector(Counter::onNext);
        r.skipCallback = menu_selector(Counter::onSkip);
        return r;
    }
    // Runs gameInit before the overlay joins the layer, then one frame, so callers get an overlay
    // that is already on stage. The second 12 is the tag by which the skip test looks for it.
    GameGuide* show(const Guidance& r) {
        GameGuide* guide = GameGuide::create();
        guide->gameInit(r);
        layer->addChild(guide, 12, 12);
        stage.frame();
        return guide;
    }

    static constexpr engine::Rect kBox{100, 200, 60, 40};
    // The middle of kBox: 100 + 60 / 2 = 130 and 200 + 40 / 2 = 220.
    static constexpr engine::Point kCentre{130, 220};
    Stage stage;
    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
    Counter* counter = nullptr;
    Button* widget = nullptr;
};

// One tap per row, with both counts checked. An unswallowed tap inside the hole is expected to
// count twice, once for the overlay's continue and once for the widget below, hence the rows
// ending in 1, 1.
TEST_F(GameGuideTest, TouchesContinueInsideTheTargetAndReachTheWidgetOnlyWhenNotSwallowed) {
    struct Case {
        signed char kind;
        bool inside;
        bool swallow;
        int next;
        int under;
    };
    const Case cases[] = {
        // A speech continues on any tap and lets nothing through.
        {Guidance::kSpeech, true, true, 1, 0},
        {Guidance::kSpeech, false, true, 1, 0},
        {Guidance::kSpeech, true, false, 1, 0},
        {Guidance::kArrow, true, true, 1, 0},
        {Guidance::kArrow, true, false, 1, 1},
        {Guidance::kArrow, false, false, 0, 0},
        {Guidance::kPointer, true, true, 1, 0},
        {Guidance::kPointer, true, false, 1, 1},
        {Guidance::kPointer, false, true, 0, 0},
        {Guidance::kPointerSpeech, true, true, 1, 0},
        {Guidance::kPointerSpeech, false, false, 0, 0},
        {Guidance::kFramed, true, true, 1, 0},
        {Guidance::kFramed, true, false, 1, 1},
        {Guidance::kFramed, false, true, 0, 0},
        // An unknown kind claims everything and never continues.
        {7, true, false, 0, 0},
        {7, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        // The kind is a signed char, which to_string promotes to int, so a failure prints a number
        // such as 7 and not a control character.
        SCOPED_TRACE(std::to_string(c.kind) + (c.inside ? " inside" : " outside") + (c.swallow ? " swallow" : ""));
        // Both counts carry over between cases, since one Counter serves the whole table.
        counter->next = counter->under = 0;
        GameGuide* guide = show(record(c.kind, c.swallow));
        stage.advance(0.3);
        // The outside point (20, 20) is clear of the box, which starts at (100, 200), and of the
        // widget too.
        stage.tap(c.inside ? kCentre : engine::Point(20, 20));
        stage.frame();
        EXPECT_EQ(counter->next, c.next);
        EXPECT_EQ(counter->under, c.under);
        // Without this the next case would put its overlay beside this one, and a single tap could
        // be answered by the old record.
        guide->removeFromParentAndCleanup(true);
        stage.advance(0.3);
    }
}

TEST_F(GameGuideTest, ThePointerStandsBesideTheTargetByItsAngleAndBobs) {
    struct Case {
        float angle;
        engine::Point at;
    };
    // The box is (100, 200, 60, 40).
    const Case cases[] = {{0, {130, 276}}, {90, {192, 220}}, {180, {130, 164}}, {270, {104, 220}}, {45, {7, 8}}};
    // At 0 the pointer stands 36 above the box's top edge, 200 + 40 + 36 = 276; at 90 it stands 32
    // past the right edge, 160 + 32 = 192; at 180 it is 36 below the bottom, 200 - 36 = 164.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Guidance r = record(Guidance::kPointer, true);
        r.angle = c.angle;
        // Set in every case but expected only at 45, so the four right angles also show that they
        // ignore the record's own position.
        r.pointerPosition = engine::Point(7, 8);
        GameGuide* guide = show(r);
        engine::Node* arrow = guide->pointerLayer()->getChildByTag(GameGuide::kArrowTag);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->getPosition(), c.at);
        EXPECT_FLOAT_EQ(arrow->getRotation(), c.angle);
        guide->removeFromParentAndCleanup(true);
    }
    // The pointer layouts bob it 4 points, sideways at 90, and back.
    for (float angle : {0.0f, 90.0f}) {
        Guidance r = record(Guidance::kPointer, true);
        r.angle = angle;
        r.pointerAction = GameGuideManage::pointerBob(angle);
        GameGuide* guide = show(r);
        engine::Node* arrow = guide->pointerLayer()->getChildByTag(GameGuide::kArrowTag);
        // The bob is measured from here, after show has run its frame, so the checks compare
        // offsets and allow half a point for frame timing.
        const engine::Point start = arrow->getPosition();
        stage.advance(0.1);
        const engine::Point out = arrow->getPosition();
        EXPECT_NEAR(out.x - start.x, angle == 90 ? 4 : 0, 0.5) << angle;
        EXPECT_NEAR(out.y - start.y, angle == 90 ? 0 : 4, 0.5) << angle;
        // The second 0.1 seconds completes the cycle: out by 4 in the first, back at the start by
        // 0.2.
        stage.advance(0.1);
        EXPECT_NEAR(arrow->getPosition().x, start.x, 0.5);
        EXPECT_NEAR(arrow->getPosition().y, start.y, 0.5);
        guide->removeFromParentAndCleanup(true);
    }
}

TEST_F(GameGuideTest, TheFramedHoleDimsAtAlpha200AndDrawsNoArrow) {
    GameGuide* guide = show(record(Guidance::kFramed, true));
    auto* clip = dynamic_cast<engine::ClippingNode*>(guide->maskLayer()->getChildByTag(GameGuide::kClipTag));
    ASSERT_NE(clip, nullptr);
    // An inverted clip draws its children outside the stencil, so the dim layer covers the window
    // and leaves the hole clear.
    EXPECT_TRUE(clip->isInverted());
    // With exactly one child, front() below must be the dim layer; an empty list would make that
    // call undefined.
    ASSERT_EQ(clip->getChildrenCount(), 1u);
    auto* dim = dynamic_cast<engine::LayerColor*>(clip->getChildren().front());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 200);
    EXPECT_EQ(guide->pointerLayer()->getChildByTag(GameGuide::kArrowTag), nullptr);
    EXPECT_EQ(guide->pointerLayer()->getChildByTag(GameGuide::kHandTag), nullptr);
    engine::Node* frame = guide->pointerLayer()->getChildByTag(GameGuide::kFrameTag);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getPosition(), kBox.origin);
    EXPECT_EQ(frame->getContentSize(), kBox.size);

    // The pointer's mask is clear.
    guide->removeFromParentAndCleanup(true);
    guide = show(record(Guidance::kPointer, true));
    clip = dynamic_cast<engine::ClippingNode*>(guide->maskLayer()->getChildByTag(GameGuide::kClipTag));
    ASSERT_NE(clip, nullptr);
    // The pointer kind keeps the same clip and layer, but at opacity 0, so nothing darkens around
    // its target.
    EXPECT_EQ(dynamic_cast<engine::LayerColor*>(clip->getChildren().front())->getOpacity(), 0);
}

TEST_F(GameGuideTest, ASpeechWithoutAPositionStandsAtAQuarterOfTheWindow) {
    const engine::Size window = stage.director()->getWinSize();
    struct Case {
        engine::Point given;
        engine::Point shown;
    };
    // A zero or a negative x falls back to half the width and a quarter of the height, so a 320 by
    // 480 window would give (160, 120). The last row's point is used as given.
    const Case cases[] = {{{0, 0}, {window.width / 2, window.height / 4}},
                          {{-5, 0}, {window.width / 2, window.height / 4}},
                          {{100, 48}, {100, 48}}};
    for (const Case& c : cases) {
        Guidance r = record(Guidance::kSpeech, true);
        r.textPosition = c.given;
        r.speechText = "说话";
        GameGuide* guide = show(r);
        engine::Node* host = guide->maskLayer()->getChildByTag(GameGuide::kSpeechHostTag);
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->getChildByTag(GameGuide::kBoxTag)->getPosition(), c.shown);
        guide->removeFromParentAndCleanup(true);
    }
}

TEST_F(GameGuideTest, TheSkipButtonCallsTheSkipAndTakesTheOverlayAway) {
    Guidance r = record(Guidance::kPointer, true);
    r.showSkip = true;
    // This point lies outside the target box, so the tap can only be meant for the skip button,
    // and next must stay 0.
    r.skipPosition = engine::Point(40, 440);
    // The returned pointer is not kept, because the skip removes the overlay; the last check asks
    // the layer by tag instead.
    show(r);
    stage.advance(0.3);
    stage.tap(engine::Point(40, 440));
    stage.frame();
    EXPECT_EQ(counter->skip, 1);
    EXPECT_EQ(counter->next, 0);
    EXPECT_EQ(layer->getChildByTag(12), nullptr);
}

} // namespace
