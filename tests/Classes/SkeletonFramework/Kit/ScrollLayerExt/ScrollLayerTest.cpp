/*
 * Checks a layer that shows one page at a time and turns pages by dragging, by call or by adding
 * and removing them. Type 1 sets pages side by side and type 2 stacks them downwards, and the
 * layer itself moves the opposite way to bring a page to its home position. A drag passes two
 * thresholds: 24 points before the layer follows the finger and 48 before the release changes the
 * page. The fixture builds the layer with red 320 x 480 pages and a PageRecorder as delegate, then
 * sends touches and time through the stage.
 */
#include "SkeletonFramework/Kit/ScrollLayerExt/ScrollLayer.h"

#include "support/Stage.h"

#include "engine/Containers.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

class PageRecorder : public ScrollLayerDelegate {
public:
    void pageScrollStarted(ScrollLayer*) override { ++started; }
    void pageSettled(ScrollLayer*, unsigned int page) override { settled.push_back(page); }
    void pageOverscrolled(ScrollLayer*, unsigned int page, int distance) override {
        overscrolls.emplace_back(page, distance);
    }
    // Tests clear the flag to have the delegate refuse touches.
    bool pageTouchAllowed(Touch*, Event*) override { return allow; }
    int started = 0;
    std::vector<unsigned int> settled;
    std::vector<std::pair<unsigned int, int>> overscrolls;
    bool allow = true;
};

// Page i carries tag firstTag + i, so with the default the page at index 1 has tag 2. The clipping
// test finds pages in the draw records by these tags.
Array* makePages(int count, int firstTag = 1) {
    Array* pages = Array::create();
    for (int i = 0; i < count; ++i) {
        LayerColor* page = LayerColor::create(Color4B{255, 0, 0, 255}, 320, 480);
        page->setTag(firstTag + i);
        pages->addObject(page);
    }
    return pages;
}

class ScrollLayerTest : public ::testing::Test {
protected:
    // The home point is where page 0 rests and also the corner of the clip rectangle. The delegate
    // is set after creation, so nothing from the creation itself is recorded.
    ScrollLayer* build(int pages, int offset = 0, Point home = Point(0, 0), ScrollLayerType type = 1) {
        scene = Scene::create();
        layer = ScrollLayer::nodeWithLayers(makePages(pages), offset, home, type);
        layer->setDelegate(&recorder);
        scene->addChild(layer);
        stage.run(scene);
        return layer;
    }
    // Down at x, then moves along the way, then up.
    void swipeX(float from, std::initializer_list<float> moves, float to) {
        stage.touchDown(Point(from, 240));
        for (float x : moves)
            stage.touchMove(Point(x, 240));
        stage.touchUp(Point(to, 240));
    }

    test_support::Stage stage;
    PageRecorder recorder;
    Scene* scene = nullptr;
    ScrollLayer* layer = nullptr;
};

TEST_F(ScrollLayerTest, NodeWithLayersSetsItsDefaults) {
    build(3, 10, Point(5, 7));
    EXPECT_EQ(layer->getTotalScreens(), 3u);
    EXPECT_EQ(layer->getCurrentScreen(), 0u);
    // The touch distances in the tests below are chosen around these two values: 20 and 24 for the
    // start of sliding, 40 and 60 for changing the page.
    EXPECT_FLOAT_EQ(layer->getMinimumTouchLengthToSlide(), 24);
    EXPECT_FLOAT_EQ(layer->getMinimumTouchLengthToChangePage(), 48);
    EXPECT_TRUE(layer->getStealTouches());
    EXPECT_TRUE(layer->getShowPagesIndicator());
    EXPECT_FLOAT_EQ(layer->getPagesIndicatorPosition().x, 160);
    EXPECT_FLOAT_EQ(layer->getPagesIndicatorPosition().y, 60);
    EXPECT_FLOAT_EQ(layer->getPagesOffset(), 10);
    EXPECT_FLOAT_EQ(layer->getLayerItemWidth(), 320);
    EXPECT_FLOAT_EQ(layer->getMarginOffset(), 320);
    EXPECT_TRUE(layer->getScrollEnable());
    EXPECT_FLOAT_EQ(layer->getPosition().x, 5);
    EXPECT_FLOAT_EQ(layer->getPosition().y, 7);
    EXPECT_FLOAT_EQ(layer->getOriginalPosition().x, 5);
    EXPECT_EQ(stage.director()->getTouchDispatcher()->getPriority(layer), -128);
}

TEST_F(ScrollLayerTest, EmptyOrNullPageListFails) {
    // Emptied first, so the assertion text found below can only come from these two calls. They
    // log it and return null instead of stopping the program.
    clearLogRecord();
    EXPECT_EQ(ScrollLayer::nodeWithLayers(Array::create(), 0, Point(0, 0), 1), nullptr);
    EXPECT_EQ(ScrollLayer::nodeWithLayers(nullptr, 0, Point(0, 0), 1), nullptr);
    EXPECT_TRUE(logContains("Assert"));
}

struct LayoutCase {
    ScrollLayerType type;
    int offset;
    Point page2;
};

class ScrollLayerLayoutTest : public ScrollLayerTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ScrollLayerLayoutTest, PagesSitSideBySideOrStacked) {
    const LayoutCase& c = GetParam();
    build(3, c.offset, Point(0, 0), c.type);
    auto* page2 = static_cast<Node*>(layer->getPages()->objectAtIndex(2));
    EXPECT_EQ(page2->getParent(), layer);
    EXPECT_FLOAT_EQ(page2->getPosition().x, c.page2.x);
    EXPECT_FLOAT_EQ(page2->getPosition().y, c.page2.y);
    // With home at (0, 0) the layer's rest position is the page's own position negated, and
    // looking that position up must lead back to the same page.
    Point rest = layer->positionForPageWithNumber(2);
    EXPECT_FLOAT_EQ(rest.x, -c.page2.x);
    EXPECT_FLOAT_EQ(rest.y, -c.page2.y);
    EXPECT_EQ(layer->pageNumberForPosition(rest), 2u);
}

// A page's step is its size plus the offset: 2 x (320 + 10) = 660 across, and 2 x (480 + 5) = 970
// downwards, hence the negative y.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollLayerLayoutTest,
                         ::testing::Values(LayoutCase{1, 0, Point(640, 0)}, LayoutCase{1, 10, Point(660, 0)},
                                           LayoutCase{2, 0, Point(0, -960)}, LayoutCase{2, 5, Point(0, -970)}));

struct NearestCase {
    float x;
    unsigned int page;
};

class ScrollLayerNearestTest : public ScrollLayerTest, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(ScrollLayerNearestTest, PageNumberIsTheNearestClamped) {
    build(3);
    EXPECT_EQ(layer->pageNumberForPosition(Point(GetParam().x, 0)), GetParam().page);
}

// Dividing by the page width of 320, -150 is 0.47 pages on and stays at 0, -170 is 0.53 and gives
// 1, and -500 is 1.56 and gives 2. -5000 and 400 lie beyond the ends and are clamped to the last
// and the first page.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollLayerNearestTest,
                         ::testing::Values(NearestCase{0, 0}, NearestCase{-150, 0}, NearestCase{-170, 1},
                                           NearestCase{-500, 2}, NearestCase{-5000, 2}, NearestCase{400, 0}));

TEST_F(ScrollLayerTest, FollowsTheFingerOnlyAfter24Points) {
    build(3);
    stage.touchDown(Point(200, 240));
    stage.touchMove(Point(190, 240));
    stage.touchMove(Point(180, 240));
    EXPECT_FLOAT_EQ(layer->getPosition().x, 0) << "20 points: nothing moves";
    EXPECT_EQ(recorder.started, 0);
    // Exactly 24 points from the touch down is enough to start. The layer then counts from 176, so
    // it does not jump by the 24 points already travelled.
    stage.touchMove(Point(176, 240));
    EXPECT_EQ(recorder.started, 1);
    EXPECT_TRUE(layer->isSliding());
    stage.touchMove(Point(170, 240));
    EXPECT_FLOAT_EQ(layer->getPosition().x, -6) << "follows from where sliding began";
    stage.touchUp(Point(170, 240));
}

struct ReleaseCase {
    float distance; // negative: towards the next page
    unsigned int startPage;
    unsigned int endPage;
};

class ScrollLayerReleaseTest : public ScrollLayerTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ScrollLayerReleaseTest, ReleaseSettlesByTheDistanceTravelled) {
    const ReleaseCase& c = GetParam();
    build(3);
    // Going straight to a page is not reported as settled, so the list holds only what the drag
    // causes.
    layer->selectPage(c.startPage);
    float from = 160;
    float to = from + c.distance;
    // Distance is counted from the touch down. A drag of 60 moves the layer by at most 60 - 24 =
    // 36 points, less than 48, and still turns the page.
    stage.drag(Point(from, 240), Point(to, 240), 5);
    stage.advance(0.4);
    EXPECT_EQ(layer->getCurrentScreen(), c.endPage);
    EXPECT_FLOAT_EQ(layer->getPosition().x, layer->positionForPageWithNumber(c.endPage).x);
    // Springing back to the page the drag began on is not reported either.
    EXPECT_EQ(recorder.settled.size(), c.startPage == c.endPage ? 0u : 1u);
}

// 40 points fall short of 48 and 60 exceed it. The two 60-point cases that stay put start on the
// last and the first page, with no page further on.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollLayerReleaseTest,
                         ::testing::Values(ReleaseCase{-40, 0, 0}, ReleaseCase{-60, 0, 1}, ReleaseCase{40, 1, 1},
                                           ReleaseCase{60, 1, 0}, ReleaseCase{-60, 2, 2}, ReleaseCase{60, 0, 0},
                                           ReleaseCase{-150, 1, 2}));

TEST_F(ScrollLayerTest, SettlingHidesTheOtherPages) {
    build(3);
    stage.drag(Point(200, 240), Point(100, 240), 5);
    stage.advance(0.4);
    ASSERT_EQ(recorder.settled, (std::vector<unsigned int>{1}));
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<Node*>(layer->getPages()->objectAtIndex(i))->isVisible(), i == 1);
    stage.touchDown(Point(160, 240));
    // 40 points is past the sliding threshold, and hidden pages must be back by then because a
    // neighbour comes into view as the layer moves.
    stage.touchMove(Point(120, 240));
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_TRUE(static_cast<Node*>(layer->getPages()->objectAtIndex(i))->isVisible()) << "shown while sliding";
    stage.touchUp(Point(120, 240));
}

TEST_F(ScrollLayerTest, DraggingRightOnTheFirstPageOverscrolls) {
    build(3);
    stage.touchDown(Point(100, 240));
    stage.touchMove(Point(130, 240)); // sliding starts here
    stage.touchMove(Point(150, 240));
    // Sliding began at 130, so the finger has moved 20 since, and with the default margin the
    // layer follows in full.
    EXPECT_FLOAT_EQ(layer->getPosition().x, 20);
    ASSERT_FALSE(recorder.overscrolls.empty());
    EXPECT_EQ(recorder.overscrolls.back(), (std::pair<unsigned int, int>{0, 20}));
    stage.touchUp(Point(150, 240));
    stage.advance(0.4);
    EXPECT_FLOAT_EQ(layer->getPosition().x, 0) << "springs back";
}

TEST_F(ScrollLayerTest, ReducedMarginShrinksTheOverscroll) {
    build(2);
    layer->setMarginOffset(160);
    layer->selectPage(1);
    stage.touchDown(Point(200, 240));
    stage.touchMove(Point(170, 240));
    stage.touchMove(Point(130, 240));
    // The margin is half the page width, so the layer follows at half the finger's pace: 40 x 160
    // / 320 = 20 beyond the rest position of -320.
    EXPECT_FLOAT_EQ(layer->getPosition().x, -320 - 20);
    ASSERT_FALSE(recorder.overscrolls.empty());
    // The delegate is given the finger's full distance, not the reduced one, with a minus sign for
    // going past the last page.
    EXPECT_EQ(recorder.overscrolls.back(), (std::pair<unsigned int, int>{1, -40}));
    stage.touchUp(Point(130, 240));
}

TEST_F(ScrollLayerTest, VerticalDragUpGoesToTheNextPage) {
    // Type 2 puts page 1 at y = -480, so the layer has to rise by 480 to show it.
    build(2, 0, Point(0, 0), 2);
    stage.drag(Point(160, 100), Point(160, 200), 5);
    stage.advance(0.4);
    EXPECT_EQ(layer->getCurrentScreen(), 1u);
    EXPECT_FLOAT_EQ(layer->getPosition().y, 480);
}

TEST_F(ScrollLayerTest, MoveToPageBeyondTheLastDoesNothing) {
    build(3);
    // Indices run from 0 to 2, so 3 is the first one out of range.
    layer->moveToPage(3);
    layer->moveToPage(100);
    stage.advance(0.5);
    EXPECT_EQ(layer->getCurrentScreen(), 0u);
    EXPECT_FLOAT_EQ(layer->getPosition().x, 0);
    // A move back to the same place would leave the position right, so the absence of any action
    // is checked as well.
    EXPECT_EQ(layer->numberOfRunningActions(), 0u);
}

TEST_F(ScrollLayerTest, MoveToPageAnimatesThenSettles) {
    build(3);
    layer->moveToPage(2);
    stage.advance(0.15);
    EXPECT_LT(layer->getPosition().x, 0);
    EXPECT_GT(layer->getPosition().x, -640);
    // The current page changes when the move settles, not when it is asked for.
    EXPECT_EQ(layer->getCurrentScreen(), 0u);
    stage.advance(0.2);
    EXPECT_EQ(layer->getCurrentScreen(), 2u);
    EXPECT_EQ(recorder.settled, (std::vector<unsigned int>{2}));
}

TEST_F(ScrollLayerTest, RefusedOrDisabledTouchesMoveNothing) {
    build(3);
    recorder.allow = false;
    // A 100-point swipe would turn the page if the touch were accepted, and each of the three
    // refusals is tried with the same one.
    swipeX(200, {170, 120}, 100);
    stage.advance(0.4);
    EXPECT_EQ(layer->getCurrentScreen(), 0u);
    recorder.allow = true;
    layer->setScrollEnable(false);
    swipeX(200, {170, 120}, 100);
    stage.advance(0.4);
    EXPECT_EQ(layer->getCurrentScreen(), 0u);
    EXPECT_FLOAT_EQ(layer->getPosition().x, 0);
    layer->setScrollEnable(true);
    // The scene is hidden, not the layer, so the layer's own visibility flag says nothing about
    // it.
    scene->setVisible(false);
    swipeX(200, {170, 120}, 100);
    stage.advance(0.4);
    EXPECT_EQ(layer->getCurrentScreen(), 0u) << "a hidden ancestor";
}

TEST_F(ScrollLayerTest, CancelJumpsBackToTheCurrentPage) {
    build(3);
    stage.touchDown(Point(200, 240));
    stage.touchMove(Point(170, 240));
    stage.touchMove(Point(120, 240));
    stage.touchCancel(Point(120, 240));
    // Read without advancing time: a cancel jumps from -50 to 0 with no animation, unlike a
    // release.
    EXPECT_FLOAT_EQ(layer->getPosition().x, 0);
    EXPECT_FALSE(layer->isSliding());
}

TEST_F(ScrollLayerTest, AddingAndRemovingPages) {
    build(2);
    LayerColor* extra = LayerColor::create(Color4B{0, 0, 255, 255}, 320, 480);
    // Inserting at the front shifts the former first page to index 1, and the pages are laid out
    // again, which puts it at 320.
    layer->addPage(extra, 0);
    EXPECT_EQ(layer->getTotalScreens(), 3u);
    EXPECT_EQ(layer->getPages()->objectAtIndex(0), extra);
    EXPECT_FLOAT_EQ(static_cast<Node*>(layer->getPages()->objectAtIndex(1))->getPositionX(), 320);
    layer->addPage(LayerColor::create(), 99); // beyond the end: appended
    EXPECT_EQ(layer->getTotalScreens(), 4u);
    layer->selectPage(3);
    // The current page is the one removed, so the index 3 no longer exists and has to drop to 2.
    layer->removePageWithNumber(3);
    EXPECT_EQ(layer->getCurrentScreen(), 2u) << "clamped to the last page";
    // No such page, so the count stays at 3.
    layer->removePageWithNumber(7);
    EXPECT_EQ(layer->getTotalScreens(), 3u);
    layer->removePage(extra);
    EXPECT_EQ(extra->getParent(), nullptr);
    EXPECT_EQ(layer->getTotalScreens(), 2u);
    layer->removePageWithNumber(0);
    layer->removePageWithNumber(0);
    EXPECT_EQ(layer->getTotalScreens(), 0u);
    clearLogRecord();
    // With no pages left there is no current layer: the call logs an assertion and returns null.
    EXPECT_EQ(layer->getCurrentLayer(), nullptr);
    EXPECT_TRUE(logContains("Assert"));
    stage.tap(Point(160, 240)); // no page to take it
    stage.advance(0.5);
}

TEST_F(ScrollLayerTest, ReplacePageKeepsPlaceAndVisibility) {
    build(3);
    auto* old = static_cast<Node*>(layer->getPages()->objectAtIndex(1));
    RefPtr<Node> keepOld(old); // the layer lets go of it
    old->setVisible(false);
    Layer* fresh = Layer::create();
    layer->replacePage(fresh, 1);
    EXPECT_EQ(layer->getPages()->objectAtIndex(1), fresh);
    EXPECT_EQ(fresh->getParent(), layer);
    EXPECT_EQ(old->getParent(), nullptr);
    // The new page takes over the old one's slot and its hidden state, so replacing a page out of
    // view does not make it appear.
    EXPECT_FLOAT_EQ(fresh->getPositionX(), 320);
    EXPECT_FALSE(fresh->isVisible());
    engine::clearLogRecord();
    // Index 3 is one past the end of three pages. The call logs the count and leaves the list as
    // it was.
    layer->replacePage(Layer::create(), 3);
    EXPECT_TRUE(engine::logContains("\n\n *** count = 3,3"));
    EXPECT_EQ(layer->getTotalScreens(), 3u);
}

TEST_F(ScrollLayerTest, ClipsToTheHomeRectangleInPoints) {
    build(3, 0, Point(20, 30));
    // Page 1 rests with the layer at 20 - 320 = -300, while the clip stays at the home point (20,
    // 30) and does not travel with the layer.
    layer->selectPage(1);
    stage.director()->drawFrame();
    Renderer* renderer = stage.director()->getRenderer();
    renderer->setRecording(true);
    stage.director()->drawFrame();
    const DrawRecord* page1 = nullptr;
    const DrawRecord* page2 = nullptr;
    for (const DrawRecord& r : renderer->records()) {
        // Tags start at 1, so tag 2 is the page at index 1 and tag 3 the one at index 2.
        if (r.tag == 2)
            page1 = &r;
        if (r.tag == 3)
            page2 = &r;
    }
    ASSERT_NE(page1, nullptr);
    EXPECT_TRUE(page1->scissored);
    EXPECT_FLOAT_EQ(page1->scissor.origin.x, 20);
    EXPECT_FLOAT_EQ(page1->scissor.origin.y, 30);
    EXPECT_FALSE(page1->fullyClipped);
    ASSERT_NE(page2, nullptr);
    // Page 2 starts at -300 + 640 = 340, exactly one page width right of the home point. It is
    // still submitted for drawing, so it is the clip that keeps it off the screen.
    EXPECT_TRUE(page2->fullyClipped) << "the next page lies outside the clip";
    EXPECT_FALSE(renderer->isScissorEnabled() && renderer->getScissorRect().size.width > 0);
}

} // namespace
