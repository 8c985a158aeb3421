/*
 * Checks a clipped layer whose content is dragged, flicked on after a quick release and sprung
 * back when it leaves its bounds. The fixture puts a 200 x 600 content in a 200 x 200 frame, with
 * a Catcher behind it that counts the touches the layer lets through. Tests drive touches and time
 * through the stage, then compare the content position and the callbacks held by the Recorder. The
 * content is anchored at its top middle, so its position is that of its top edge, and with this
 * size it may rest at any y from 200 to 600.
 */
#include "SkeletonFramework/Kit/ScrollLayerExt/ScrollLayerExt.h"

#include "support/Stage.h"

#include "engine/Renderer.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class Recorder : public ScrollLayerExtDelegate {
public:
    void scrllViewWillBeginDecelerating(ScrollLayerExt*) override { calls.push_back("willDecelerate"); }
    void scrollViewDidEndDecelerating(ScrollLayerExt*) override { calls.push_back("didEndDecelerating"); }
    void scrollViewTouchMoving(ScrollLayerExt*) override { ++moves; }
    void scrollViewDidEndMoving(ScrollLayerExt*) override { calls.push_back("didEndMoving"); }
    std::vector<std::string> calls;
    int moves = 0;
};

// Stands in for whatever lies behind the scroll layer. It claims each touch offered to it, so its
// count tells whether the scroll layer swallowed a touch or passed it on.
class Catcher : public Layer {
public:
    static Catcher* create() { return createAutoreleased<Catcher>(); }
    bool init() override {
        if (!Layer::init())
            return false;
        setTouchMode(TouchMode::OneByOne);
        // The scroll layer is built with priority -128 and is served before this one.
        setTouchPriority(0);
        setTouchEnabled(true);
        return true;
    }
    bool ccTouchBegan(Touch*, Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

// The frame spans (20, 100)–(220, 300); the content starts top-aligned at (100, 200).
const Point kInside(120, 200);

class ScrollLayerExtTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        catcher = Catcher::create();
        scene->addChild(catcher, -1);
        layer = new ScrollLayerExt(Rect(20, 100, 200, 200), -128);
        // The layer is made with new, so autorelease hands over that first reference and the scene
        // keeps the layer alive once it is added.
        layer->autorelease();
        // With the top edge at y, the bottom edge is at y - 600. The frame stays covered while y
        // is at least 200 and y - 600 is at most 0, which gives the range 200 to 600.
        layer->setContentLayerSize(Size(200, 600));
        layer->setScrollDelegate(&recorder);
        scene->addChild(layer);
        stage.run(scene);
    }
    Point contentPosition() const { return layer->getContentLayer()->getPosition(); }
    // Down, then after `seconds` one move by `delta` and the release there.
    void swipe(const Point& delta, double seconds) {
        stage.touchDown(kInside);
        stage.advance(seconds);
        stage.touchMove(kInside + delta);
        stage.touchUp(kInside + delta);
    }

    test_support::Stage stage;
    Recorder recorder;
    Scene* scene = nullptr;
    Catcher* catcher = nullptr;
    ScrollLayerExt* layer = nullptr;
};

TEST_F(ScrollLayerExtTest, ConstructionSetsTheDocumentedDefaults) {
    EXPECT_EQ(layer->getPosition(), Point(20, 100));
    EXPECT_EQ(layer->getContentSize(), Size(200, 200));
    EXPECT_TRUE(layer->getClipsToBounds());
    EXPECT_TRUE(layer->getTouchPass());
    EXPECT_FALSE(layer->getTouchDispatch());
    EXPECT_FALSE(layer->getLockHorizontal());
    EXPECT_FALSE(layer->getLockVertical());
    EXPECT_FALSE(layer->getShowsVerticalScrollIndicator());
    EXPECT_EQ(layer->getDefaultTouchPriority(), -128);
    LayerColor* content = layer->getContentLayer();
    EXPECT_EQ(content->getAnchorPoint(), Point(0.5f, 1.0f));
    EXPECT_EQ(content->getPosition(), Point(100, 200));
    EXPECT_EQ(content->getOpacity(), 0);
    EXPECT_FALSE(layer->getVerticalScrollIndicator()->isVisible());
    EXPECT_FALSE(layer->getHorizontalScrollIndicator()->isVisible());
}

TEST_F(ScrollLayerExtTest, QuickDragFlicksASecondTimeAsFarThenSettles) {
    // The drag takes the content from 200 to 300 and the flick adds the same 100 again. The end at
    // 400 is inside the allowed range, so no spring back mixes into the result.
    swipe(Point(0, 100), 0.15); // 0.67 points per millisecond
    EXPECT_EQ(contentPosition(), Point(100, 300));
    EXPECT_TRUE(layer->getIsScrolling());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"willDecelerate"}));
    stage.advance(0.35);
    EXPECT_TRUE(contentPosition().equals(Point(100, 400)));
    EXPECT_EQ(recorder.calls.back(), "didEndMoving");
}

TEST_F(ScrollLayerExtTest, SlowDragOnlySettles) {
    swipe(Point(0, 100), 0.4); // 0.25 points per millisecond
    EXPECT_EQ(contentPosition(), Point(100, 300));
    // Without a flick or a spring back the move is reported as ended at the release itself, before
    // any time passes.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"didEndMoving"}));
    stage.advance(0.5);
    EXPECT_EQ(contentPosition(), Point(100, 300));
}

// Down and up with no time between them give a distance and a duration of zero. The release has to
// count as a plain end of the move and leave the position a real number.
TEST_F(ScrollLayerExtTest, SameInstantReleaseDoesNotDivideByZero) {
    stage.touchDown(kInside);
    stage.touchUp(kInside);
    stage.frame();
    EXPECT_EQ(contentPosition(), Point(100, 200));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"didEndMoving"}));
}

TEST_F(ScrollLayerExtTest, LocksKeepTheirAxisStill) {
    struct Case {
        bool lockHorizontal, lockVertical;
        Point expected;
    };
    const Case cases[] = {{true, true, {100, 200}}, {true, false, {100, 250}}, {false, true, {130, 200}}};
    for (const Case& c : cases) {
        // Each case starts from the top again, since the one before may have left the content at
        // 250.
        layer->getContentLayer()->setPosition(Point(100, 200));
        layer->setLockHorizontal(c.lockHorizontal);
        layer->setLockVertical(c.lockVertical);
        swipe(Point(30, 50), 0.4);
        EXPECT_EQ(contentPosition().y, c.expected.y) << c.lockHorizontal << c.lockVertical;
        // A free x is not compared. The content is as wide as the frame, so 30 points sideways
        // puts it out of bounds.
        if (c.lockHorizontal) {
            EXPECT_EQ(contentPosition().x, c.expected.x);
        }
        // Lets any settling finish, so that it cannot run on into the next swipe.
        stage.advance(0.5);
        if (c.lockHorizontal && c.lockVertical) {
            // 50 points up in 50 ms is 1 point per millisecond, faster than the 0.67 that flicks
            // in the quick drag test.
            swipe(Point(30, 50), 0.05); // a flick does not move a fully locked layer either
            stage.advance(0.5);
            EXPECT_EQ(contentPosition(), Point(100, 200));
        }
    }
}

TEST_F(ScrollLayerExtTest, DragPastTheTopSpringsBackWithAnEaseOut) {
    // At 0.15 points per millisecond this is too slow to flick. It pulls the top edge to 140, 60
    // below the frame's top, so the release starts the spring back.
    swipe(Point(0, -60), 0.4);
    EXPECT_EQ(contentPosition(), Point(100, 140));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"willDecelerate"}));
    stage.advance(0.1);
    const float third = contentPosition().y;
    // Halfway back is 170, and the content must be past it after 0.1 s.
    EXPECT_GT(third, 140 + 60 * 0.5f) << "an ease-out covers most of the way early";
    EXPECT_LT(third, 200);
    stage.advance(0.25);
    EXPECT_EQ(contentPosition(), Point(100, 200));
    // A spring back ends with this callback, where a flick or a slow drag inside the bounds ends
    // with didEndMoving.
    EXPECT_EQ(recorder.calls.back(), "didEndDecelerating");
    EXPECT_FALSE(layer->getIsScrolling());
}

TEST_F(ScrollLayerExtTest, NarrowContentSnapsItsLeftEdgeToTheFrame) {
    layer->setContentLayerSize(Size(100, 200));
    // At a width of 100 the left edge is at x - 50, so x = 50 lines it up with the frame's left
    // side.
    layer->getContentLayer()->setPosition(Point(50, 200));
    swipe(Point(30, 0), 0.4);
    stage.advance(0.35);
    EXPECT_EQ(contentPosition(), Point(50, 200));
    // The left edge is now at 50, right of the frame's left side, and the right edge at 150, short
    // of 200. Each test alone would pull the content its own way.
    layer->getContentLayer()->setPosition(Point(100, 200)); // past both edge tests at once
    layer->constraintContent();
    stage.advance(0.35);
    EXPECT_EQ(contentPosition(), Point(50, 200)) << "the left edge wins for narrow content";
}

TEST_F(ScrollLayerExtTest, TouchDispatchLetsTouchesThrough) {
    layer->setTouchDispatch(true);
    stage.tap(kInside);
    // The catcher's count runs on through the test, so each expected value is the one before plus
    // the touches let through since.
    EXPECT_EQ(catcher->touches, 1);
    layer->setTouchDispatch(false);
    stage.tap(kInside);
    EXPECT_EQ(catcher->touches, 1) << "swallowed when taken";
    stage.tap(Point(300, 400));
    EXPECT_EQ(catcher->touches, 2) << "outside the frame";
    layer->setVisible(false);
    stage.tap(kInside);
    EXPECT_EQ(catcher->touches, 3) << "hidden";
}

TEST_F(ScrollLayerExtTest, OnlyTheTrackedTouchMovesTheContent) {
    // The first finger down is the one tracked. The second then moves 50 points without effect,
    // while 40 points by the first take the content from 200 to 240.
    stage.touchDown(kInside, 0);
    stage.frame();
    stage.touchDown(kInside + Point(20, 0), 1);
    stage.touchMove(kInside + Point(20, 50), 1);
    stage.frame();
    EXPECT_EQ(contentPosition(), Point(100, 200));
    stage.touchMove(kInside + Point(0, 40), 0);
    EXPECT_EQ(contentPosition(), Point(100, 240));
    // Lifting the second finger must not end the first one's drag.
    stage.touchUp(kInside + Point(20, 50), 1);
    stage.advance(0.5);
    stage.touchUp(kInside + Point(0, 40), 0);
    EXPECT_FALSE(layer->getIsTouch());
}

TEST_F(ScrollLayerExtTest, NewTouchCatchesAFlyingList) {
    swipe(Point(0, 100), 0.15);
    stage.advance(0.1);
    const float caught = contentPosition().y;
    stage.touchDown(kInside);
    // Longer than the rest of the flight would take, so a flick that was not stopped would show as
    // a changed y.
    stage.advance(0.5);
    EXPECT_EQ(contentPosition().y, caught);
    stage.touchUp(kInside);
}

TEST_F(ScrollLayerExtTest, CancelSettlesTheContent) {
    stage.touchDown(kInside);
    stage.advance(0.3);
    // Pulls the content down to 150, out of bounds, so the cancel has something to bring back.
    stage.touchMove(kInside + Point(0, -50));
    stage.touchCancel(kInside + Point(0, -50));
    stage.advance(0.35);
    EXPECT_EQ(contentPosition(), Point(100, 200));
    stage.advance(0.5);
    // A tap that never reaches the catcher shows that the cancelled touch is no longer tracked and
    // the layer accepts a new one.
    stage.tap(kInside);
    EXPECT_EQ(catcher->touches, 0) << "the layer takes touches again";
}

TEST_F(ScrollLayerExtTest, ContentOffsetIsAPositionAndIsConstrained) {
    layer->setContentOffset(Point(100, 350), false);
    EXPECT_EQ(contentPosition(), Point(100, 350));
    // An offset of 700 puts the bottom edge at 100, above the frame's bottom. The animation first
    // goes all the way there, and the next 0.35 s bring the content back to 600.
    layer->setContentOffset(Point(100, 700), true);
    stage.advance(0.35);
    EXPECT_TRUE(contentPosition().equals(Point(100, 700)));
    stage.advance(0.35);
    EXPECT_EQ(contentPosition(), Point(100, 600)) << "brought back to the bottom edge";
}

TEST_F(ScrollLayerExtTest, AddToContentLayerGrowsAndRestacks) {
    layer->setContentLayerSize(Size(200, 200));
    Node* first = Node::create();
    first->setContentSize(Size(50, 40));
    first->setPosition(Point(10, 50));
    layer->addToContentLayer(first);
    // The y given is a depth below the content's top: 200 - 50 = 150.
    EXPECT_EQ(first->getPosition(), Point(10, 150));
    Node* second = Node::create();
    second->setContentSize(Size(50, 40));
    second->setPosition(Point(30, 300));
    layer->addToContentLayer(second);
    // A depth of 300 does not fit a content 200 high, so the height grows to 400 and both children
    // get a new y while keeping their x. The first ends at 260, not at 400 - 50 = 350, so growth
    // does not keep depths.
    EXPECT_EQ(layer->getContentLayer()->getContentSize().height, 400);
    EXPECT_EQ(first->getPosition(), Point(10, 260));
    EXPECT_EQ(second->getPosition(), Point(30, 20));
}

TEST_F(ScrollLayerExtTest, IndicatorsFollowTheContent) {
    layer->setShowsVerticalScrollIndicator(true);
    layer->setShowsHorizontalScrollIndicator(true);
    layer->setContentLayerSize(Size(400, 600));
    // The content's left edge is at 0 and its top is 100 above the frame's, so it is scrolled
    // vertically but not sideways.
    layer->getContentLayer()->setPosition(Point(200, 300));
    stage.frame();
    LayerColor* vertical = layer->getVerticalScrollIndicator();
    LayerColor* horizontal = layer->getHorizontalScrollIndicator();
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_NEAR(vertical->getContentSize().height, 200.0f * 200 / 600, 1e-3);
    // The bar is 66.7 high. It moves down by 100 x 66.7 / 200 = 33.3 and is placed by its middle
    // another 33.3 lower, which gives 133.3.
    EXPECT_NEAR(vertical->getPositionY(), 200 - 100 * (200.0f / 3) / 200 - 100.0f / 3, 1e-3);
    EXPECT_NEAR(horizontal->getContentSize().width, 100, 1e-3);
    EXPECT_NEAR(horizontal->getPositionX(), 0 + 100 - 50, 1e-3);
    layer->setContentLayerSize(Size(0, 0));
    stage.frame(); // an empty content must not divide by zero
    // With nothing to measure against, the bar keeps its last height.
    EXPECT_NEAR(vertical->getContentSize().height, 200.0f * 200 / 600, 1e-3);
}

TEST_F(ScrollLayerExtTest, ClipsDrawingToItsFrame) {
    LayerColor* swatch = LayerColor::create(Color4B(0, 255, 0, 255), 50, 50);
    layer->getContentLayer()->addChild(swatch);
    stage.director()->drawFrame();
    Renderer* renderer = stage.director()->getRenderer();
    ASSERT_NE(renderer, nullptr);
    // Recording starts after one frame has been drawn, so the records come from the second frame
    // alone.
    renderer->setRecording(true);
    stage.director()->drawFrame();
    bool found = false;
    for (const DrawRecord& record : renderer->records()) {
        if (record.color != Color4B(0, 255, 0, 255))
            continue;
        found = true;
        EXPECT_TRUE(record.scissored);
        EXPECT_EQ(record.scissor, Rect(20, 100, 200, 200));
    }
    // Without this check the test would also pass if the swatch were never drawn.
    EXPECT_TRUE(found);
    // Clipping must be off again after the frame, or it would cut whatever is drawn next.
    EXPECT_FALSE(renderer->isScissorEnabled());
}

} // namespace
