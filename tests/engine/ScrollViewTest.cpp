/*
 * Drives a vertical scroll view on a simulated stage: a fixture puts the view in a running scene,
 * and the tests set offsets or play finger touches, let frames pass and compare the content offset
 * with its limits. The recorder is the view's delegate and keeps the offsets reported on the way,
 * so a passing overshoot can still be seen after the view has settled. Dragging state follows the
 * touch calls at once, while animation, deceleration and spring-back need time to advance first.
 * The last tests look at who receives a touch and at the clip rectangle of drawn children.
 */
#include "engine/ScrollView.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Recorder : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    float lowestY() const {
        // With nothing recorded this start value is returned, so a "less than" check on an empty
        // record fails instead of passing by accident.
        float y = 1e9f;
        for (const Point& p : offsets)
            y = std::min(y, p.y);
        return y;
    }
    std::vector<Point> offsets;
    int zooms = 0;
};

// A 200 x 200 window at (60, 140) onto 200 x 600 of content: offsets run from -400 to 0.
struct Fixture {
    test_support::Stage stage;
    Recorder recorder;
    ScrollView* view = nullptr;
    Scene* scene = nullptr;

    explicit Fixture(bool bounce) {
        view = ScrollView::create(Size(200, 200));
        view->setDirection(kScrollViewDirectionVertical);
        view->setContentSize(Size(200, 600));
        view->setBounceable(bounce);
        view->setPosition(60, 140);
        view->setDelegate(&recorder);
        scene = Scene::create();
        scene->addChild(view);
        stage.run(scene);
    }
    float y() const { return view->getContentOffset().y; }
};

// The centre of the view: 60 + 200 / 2 and 140 + 200 / 2.
const Point kInside(160, 240);

} // namespace

TEST(ScrollViewOffset, LimitsFollowTheContentAndTheView) {
    Fixture f(false);
    EXPECT_EQ(f.view->minContainerOffset(), Point(0, -400));
    EXPECT_EQ(f.view->maxContainerOffset(), Point(0, 0));
    EXPECT_EQ(f.view->getContentSize(), Size(200, 600));
    EXPECT_EQ(f.view->getViewRect(), Rect(60, 140, 200, 200));

    // Both axes clamp: x goes back to 0 because the content is just as wide as the view, and y
    // stops at 200 - 600 = -400.
    f.view->setContentOffset(Point(30, -1000)); // clamped without bounce
    EXPECT_EQ(f.view->getContentOffset(), Point(0, -400));
    EXPECT_FALSE(f.recorder.offsets.empty());

    f.view->setContentOffset(Point(0, -100), true);
    EXPECT_EQ(f.y(), -400); // animated: not there yet
    f.stage.advance(0.5);
    EXPECT_EQ(f.view->getContentOffset(), Point(0, -100));
    EXPECT_EQ(f.recorder.offsets.back(), Point(0, -100));
}

namespace {

struct DragCase {
    const char* name;
    bool bounce;
    float fingerDy;   // up is positive: content follows the finger
    float whileDown;  // offset with the finger still down
    float afterwards; // after release and time to settle
};

} // namespace

class ScrollViewDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(ScrollViewDrag, ClampsOrSpringsBack) {
    const DragCase& c = GetParam();
    Fixture f(c.bounce);
    // Starting halfway leaves 200 points of travel in either direction, so a drag of 300 passes a
    // limit by 100.
    f.view->setContentOffset(Point(0, -200));
    f.stage.touchDown(kInside);
    // The finger covers the distance in four equal moves with a frame after each, as a real drag
    // would.
    for (int i = 1; i <= 4; ++i) {
        f.stage.touchMove(kInside + Point(0, c.fingerDy * i / 4));
        f.stage.frame();
    }
    f.stage.frame(); // the finger rests, so no flick
    EXPECT_TRUE(f.view->isDragging());
    // Without bounce the offset stops at the limit while the finger is still down. With bounce it
    // follows the finger one to one, for example -200 + 300 = 100.
    EXPECT_FLOAT_EQ(f.y(), c.whileDown);
    f.stage.touchUp(kInside + Point(0, c.fingerDy));
    EXPECT_FALSE(f.view->isDragging());
    f.stage.advance(1);
    EXPECT_FLOAT_EQ(f.y(), c.afterwards);
}

INSTANTIATE_TEST_SUITE_P(Scroll, ScrollViewDrag,
                         ::testing::Values(DragCase{"InsideLimits", false, 80, -120, -120},
                                           DragCase{"PastTopClamped", false, 300, 0, 0},
                                           DragCase{"PastBottomClamped", false, -300, -400, -400},
                                           DragCase{"PastTopSpringsBack", true, 300, 100, 0},
                                           DragCase{"PastBottomSpringsBack", true, -300, -500, -400}),
                         [](const auto& info) { return std::string(info.param.name); });

class ScrollViewFlick : public ::testing::TestWithParam<bool> {};

TEST_P(ScrollViewFlick, KeepsGoingAfterReleaseAndSettlesAtTheLimit) {
    bool bounce = GetParam();
    Fixture f(bounce);
    // The finger goes down from y 330 to y 150, which takes the offset from 0 to -180 and leaves
    // 220 points to coast before the limit.
    f.stage.drag(kInside + Point(0, 90), kInside - Point(0, 90), 3); // 60 points a frame
    float atRelease = f.y();
    EXPECT_FLOAT_EQ(atRelease, -180);
    f.stage.advance(0.1);
    EXPECT_LT(f.y(), atRelease);
    EXPECT_TRUE(f.view->isDecelerating());
    f.stage.advance(5);
    EXPECT_FALSE(f.view->isDecelerating());
    EXPECT_FLOAT_EQ(f.y(), -400);
    // The final offset is the same in both modes, so the lowest recorded one has to tell them
    // apart.
    if (bounce)
        EXPECT_LT(f.recorder.lowestY(), -400); // it overshot, then came back
    else
        EXPECT_FLOAT_EQ(f.recorder.lowestY(), -400);
}

INSTANTIATE_TEST_SUITE_P(Scroll, ScrollViewFlick, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Bounce" : "NoBounce"); });

TEST(ScrollViewTouch, ClaimsInsideTheViewOnlyAndDoesNotSwallow) {
    Fixture f(false);
    // A second touch target at priority 10, against the view's 0. It asks to swallow touches but
    // declines them after counting, so it records the arrival without taking part in the touch.
    struct Later : Layer {
        bool ccTouchBegan(Touch*, Event*) override {
            ++began;
            return false;
        }
        void registerWithTouchDispatcher() override {
            Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 10, true);
        }
        int began = 0;
    };
    auto* later = createAutoreleased<Later>();
    later->setTouchEnabled(true);
    f.scene->addChild(later);
    f.stage.frame();

    f.stage.touchDown(kInside);
    EXPECT_TRUE(f.view->isDragging());
    f.stage.touchUp(kInside);
    // The view had claimed this touch, yet it still arrived here, which shows that a claim does
    // not stop later targets.
    EXPECT_EQ(later->began, 1);

    f.stage.touchDown(Point(10, 10)); // outside the view
    EXPECT_FALSE(f.view->isDragging());
    f.stage.touchUp(Point(10, 10));

    f.view->setTouchEnabled(false);
    f.stage.touchDown(kInside);
    EXPECT_FALSE(f.view->isDragging());
    f.stage.touchUp(kInside);
    EXPECT_EQ(f.view->getTouchPriority(), 0);
}

TEST(ScrollViewDraw, ClipsItsChildrenToTheView) {
    Fixture f(false);
    LabelTTF* label = LabelTTF::create("内容", "Arial", 20);
    // The tag is how the label's draw record is found again below.
    label->setTag(7);
    label->setPosition(100, 100);
    f.view->addChild(label);
    // A child added to the view lands in its container, which is what moves when the view scrolls.
    EXPECT_EQ(label->getParent(), f.view->getContainer());

    Director* d = f.stage.director();
    // The first frame brings the renderer into being. Recording can be switched on only after
    // that, so the frame that is inspected is the second one.
    d->drawFrame();
    Renderer* renderer = d->getRenderer();
    ASSERT_NE(renderer, nullptr);
    renderer->setRecording(true);
    renderer->clearRecords();
    d->drawFrame();
    auto records = renderer->records();
    auto it = std::find_if(records.begin(), records.end(), [](const DrawRecord& r) { return r.tag == 7; });
    ASSERT_NE(it, records.end());
    EXPECT_TRUE(it->scissored);
    EXPECT_EQ(it->scissor, Rect(60, 140, 200, 200));
    // Clipping must be off again once the frame is done, or whatever is drawn next would be cut to
    // this view.
    EXPECT_FALSE(renderer->isScissorEnabled());
}
