/*
 * Checks the layout, resizing, refusal of bad input and timed filling of the bar and box nodes
 * against numbers worked out by hand. Each test first builds a fixture with a 200 × 200 stage and
 * a file folder, then writes PNGs of chosen sizes there and creates nodes from them by name. Tests
 * of movement use a second fixture that puts an indicator in a running scene and steps it one
 * frame at a time. Most expected values follow from cutting an image into thirds.
 */
#include "Classes/SkeletonFramework/Kit/KitFiles.h"
#include "SkeletonFramework/Kit/Bars/DecoratedBox.h"
#include "SkeletonFramework/Kit/Bars/DecoratedBoxNode.h"
#include "SkeletonFramework/Kit/Bars/ProgressIndicator.h"
#include "SkeletonFramework/Kit/Bars/StretchBox.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Renderer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace engine;

namespace {

// An opaque image of w × h pixels; each pixel's red channel is its column (for telling cuts apart).
void writeImage(const test_support::KitFiles& files, const std::string& name, int w, int h) {
    // Columns are stored in 8 bits, so they tell cuts apart only up to column 255; the widest
    // image used here has 90.
    FrameBuffer image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, Color4B{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    // A failed ASSERT leaves only this helper, so the calling test carries on without the image.
    ASSERT_TRUE(image.writePng(files.root() + name));
}

// One design point per pixel and per image pixel, so image pixels are points.
struct Fixture {
    // Members are built in this order and the constructor body runs last, so the scale factor is
    // set once the stage exists.
    test_support::Stage stage{200, 200, 200, 200};
    test_support::KitFiles files;
    Fixture() { Director::getInstance()->setContentScaleFactor(1); }
};

} // namespace

// Zero is a valid width and gives a box; only a negative one is refused.
TEST(StretchBox, RefusesNullFileNegativeWidthAndMissingImage) {
    Fixture f;
    writeImage(f.files, "bar.png", 30, 6);
    EXPECT_EQ(StretchBox::stretchBoxWithFile(nullptr, 50), nullptr);
    EXPECT_EQ(StretchBox::stretchBoxWithFile("bar.png", -1), nullptr);
    EXPECT_EQ(StretchBox::stretchBoxWithFile("none.png", 50), nullptr);
    EXPECT_NE(StretchBox::stretchBoxWithFile("bar.png", 0), nullptr);
}

TEST(StretchBox, CutsThreePiecesAndStretchesTheMiddle) {
    Fixture f;
    writeImage(f.files, "bar.png", 30, 6);
    StretchBox* box = StretchBox::stretchBoxWithFile("bar.png", 100);
    ASSERT_NE(box, nullptr);
    // A cap is a third of the image width: 30 / 3 = 10.
    EXPECT_FLOAT_EQ(box->getCapWidth(), 10);
    EXPECT_EQ(box->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(box->getContentSize(), Size(100, 6));
    EXPECT_EQ(box->getLeft()->getTextureRect(), Rect(0, 0, 10, 6));
    EXPECT_EQ(box->getMiddle()->getTextureRect(), Rect(10, 0, 10, 6));
    EXPECT_EQ(box->getRight()->getTextureRect(), Rect(20, 0, 10, 6));
    EXPECT_TRUE(box->getLeft()->getTexture()->isAntiAlias());
    EXPECT_EQ(box->getLeft()->getPosition(), PointZero);
    EXPECT_EQ(box->getMiddle()->getPosition(), Point(10, 0));
    // The right cap starts its own width before the end: 100 - 10 = 90.
    EXPECT_EQ(box->getRight()->getPosition(), Point(90, 0));
    // The middle has to cover 100 - 2 × 10 = 80 points with a 10-pixel piece, hence a scale of 8.
    EXPECT_FLOAT_EQ(box->getMiddle()->getScaleX(), 8);
    EXPECT_TRUE(box->getMiddle()->isVisible());
}

// The box never gets narrower than its two caps, 20 points here. At exactly 20 the middle has
// nothing to cover but still counts as visible; it is hidden only below that.
TEST(StretchBox, ResizeTable) {
    const struct {
        float width;
        Size size;
        bool middleShown;
        float rightX;
    } cases[] = {
        {15, {20, 6}, false, 10}, // only the two 10-pixel caps
        {0, {20, 6}, false, 10},
        {20, {20, 6}, true, 10},
        {45, {45, 6}, true, 35},
    };
    Fixture f;
    writeImage(f.files, "bar.png", 30, 6);
    StretchBox* box = StretchBox::stretchBoxWithFile("bar.png", 100);
    // One box goes through all the rows in order, so the row for 20 also shows that a middle
    // hidden by the rows before it comes back.
    for (const auto& c : cases) {
        box->resizeToWidth(c.width);
        EXPECT_EQ(box->getContentSize(), c.size) << c.width;
        EXPECT_EQ(box->getMiddle()->isVisible(), c.middleShown) << c.width;
        EXPECT_EQ(box->getRight()->getPosition(), Point(c.rightX, 0)) << c.width;
    }
}

TEST(StretchBox, DrawsCapsAtTheEndsOfTheWidth) {
    Fixture f;
    writeImage(f.files, "bar.png", 30, 6);
    Scene* scene = Scene::create();
    StretchBox* box = StretchBox::stretchBoxWithFile("bar.png", 60);
    // With the anchor at the corner, the bar covers x 10 to 70 and y 10 to 16, which the pixel
    // positions below rely on.
    box->setAnchorPoint(PointZero);
    box->setPosition(Point(10, 10));
    scene->addChild(box);
    f.stage.run(scene);
    Director::getInstance()->drawFrame();
    FrameBuffer* fb = Director::getInstance()->getFrameBuffer();
    // Buffer rows count down from the top while points count up, so y = 12, inside the bar, is row
    // 200 - 1 - 12 = 187.
    const int row = fb->height() - 1 - 12;
    EXPECT_NEAR(fb->pixel(10 + 2, row).r, 2, 1);             // left cap, image column 2
    // The right cap starts 50 points into the bar, so point 57 shows its column 7, which is image
    // column 20 + 7 = 27.
    EXPECT_NEAR(fb->pixel(10 + 57, row).r, 27, 1);           // right cap, image column 27
    // The middle spreads 10 columns over 40 points. Point 30 is halfway along it, so column 15 is
    // expected, with a wider tolerance because of the stretching.
    EXPECT_NEAR(fb->pixel(10 + 30, row).r, 15, 2);           // middle stretched over 10 … 20
    EXPECT_EQ(fb->pixel(10 + 61, row), fb->pixel(190, row)); // past the end: background
}

TEST(ProgressIndicator, RefusesMissingBarAndNegativeWidth) {
    Fixture f;
    writeImage(f.files, "bar.png", 30, 6);
    // The third argument is the bar image, and there is no indicator without it.
    EXPECT_EQ(ProgressIndicator::progressIndicator(nullptr, nullptr, nullptr, nullptr, 100, "", 0.5f, nullptr),
              nullptr);
    EXPECT_EQ(ProgressIndicator::progressIndicator(nullptr, nullptr, "bar.png", nullptr, -5, "", 0.5f, nullptr),
              nullptr);
    // A background that is named but cannot be loaded makes the whole creation fail, whereas a
    // null one just means no background.
    EXPECT_EQ(ProgressIndicator::progressIndicator(nullptr, nullptr, "bar.png", "none.png", 100, "", 0.5f, nullptr),
              nullptr);
}

TEST(ProgressIndicator, LayoutWithBackgroundAndOverlay) {
    Fixture f;
    writeImage(f.files, "bar.png", 30, 6);
    writeImage(f.files, "bg.png", 60, 10);
    writeImage(f.files, "up.png", 90, 12);
    ProgressIndicator* p =
        ProgressIndicator::progressIndicator(nullptr, nullptr, "bar.png", "bg.png", 100, "ignored", 0.5f, "up.png");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getContentSize(), Size(100, 6));
    EXPECT_EQ(p->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(p->getRatio(), 0.5f);
    StretchBox* bar = p->getBar();
    // The filled part is the full width times the ratio: 100 × 0.5 = 50. The indicator itself
    // keeps the full 100.
    EXPECT_EQ(bar->getContentSize(), Size(50, 6));
    EXPECT_EQ(bar->getAnchorPoint(), Point(0, 0.5f));
    auto* background = dynamic_cast<StretchBox*>(bar->getParent());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getContentSize(), Size(118, 10)); // 100 + 60 × 0.3
    // The background is 18 points wider than the bar, so the bar starts 18 / 2 = 9 in, at half the
    // background's height of 10.
    EXPECT_EQ(bar->getPosition(), Point(9, 5));
    // The background is centred on the indicator, whose size is 100 × 6, and so sticks out on both
    // sides.
    EXPECT_EQ(background->getPosition(), Point(50, 3));
    ASSERT_NE(p->getLevelUp(), nullptr);
    EXPECT_EQ(p->getLevelUp()->getContentSize(), Size(127, 12)); // 100 + 90 × 0.3
    EXPECT_FALSE(p->getLevelUp()->isVisible());
    // Neither the text given at creation nor the one given to setText reaches the label; both
    // checks hold it to stay empty.
    EXPECT_EQ(p->getLabel()->getString(), "");
    p->setText("70%");
    EXPECT_EQ(p->getLabel()->getString(), "");
    // Setting the ratio resizes the bar at once, with no frame run in between: 100 × 0.25 = 25.
    p->setRatio(0.25f);
    EXPECT_FLOAT_EQ(p->getRatio(), 0.25f);
    EXPECT_EQ(bar->getContentSize(), Size(25, 6));
}

TEST(ProgressIndicator, LayoutWithoutBackground) {
    Fixture f;
    writeImage(f.files, "bar.png", 30, 6);
    ProgressIndicator* p =
        ProgressIndicator::progressIndicator(nullptr, nullptr, "bar.png", nullptr, 80, "", 1, nullptr);
    ASSERT_NE(p, nullptr);
    // Without a background image the bar still has a parent node, here of the indicator's own
    // size, so the bar starts at x 0 with no margin.
    Node* holder = p->getBar()->getParent();
    EXPECT_EQ(holder->getContentSize(), Size(80, 6));
    EXPECT_EQ(holder->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(holder->getPosition(), Point(40, 3));
    EXPECT_EQ(p->getBar()->getPosition(), Point(0, 3));
    EXPECT_EQ(p->getLevelUp(), nullptr);
}

namespace {

// An indicator 100 points wide at ratio 0, with an overlay image, in a running scene so that
// frames drive its timer.
struct Running {
    Fixture f;
    ProgressIndicator* p = nullptr;
    Running() {
        writeImage(f.files, "bar.png", 30, 6);
        writeImage(f.files, "up.png", 30, 6);
        Scene* scene = Scene::create();
        p = ProgressIndicator::progressIndicator(nullptr, nullptr, "bar.png", nullptr, 100, "", 0, "up.png");
        scene->addChild(p);
        f.stage.run(scene);
    }
    // One 0.05 s tick per frame.
    void tick() { f.stage.frame(0.05); }
};

} // namespace

TEST(ProgressIndicator, AnimatedFillReachesTheTargetInSixTicksAndHolds) {
    Running r;
    r.p->setRatioWithAction(0.2f, 0.8f, 0.3f);
    // The step is the distance times the tick over the duration: (0.8 - 0.2) × 0.05 / 0.3 = 0.1.
    EXPECT_FLOAT_EQ(r.p->getStep(), 0.1f);
    // The start value is missing because the first tick already adds a step. The repeated 0.8
    // shows that the fill stops at its target.
    const float expected[] = {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.8f, 0.8f};
    for (float e : expected) {
        r.tick();
        EXPECT_NEAR(r.p->getRatio(), e, 1e-5);
        // The floor of 20 is the width of the two caps; the smallest ratio here, 0.3, gives 30.
        EXPECT_NEAR(r.p->getBar()->getContentSize().width, std::max(e * 100, 20.0f), 1e-3);
    }
    EXPECT_FALSE(r.p->isFlashing());
}

TEST(ProgressIndicator, FillOverTwoLevelsFlashesAtEachAndEndsAtTheRest) {
    Running r;
    r.p->setRatioWithAction(0.5f, 2.3f, 0.9f); // step 0.1
    int flashingTicks = 0, overlayTicks = 0, ticks = 0;
    // Sixty ticks leave ample room: 1.8 of filling at 0.1 a tick is 18 steps, plus the ticks spent
    // flashing.
    for (; ticks < 60; ++ticks) {
        r.tick();
        flashingTicks += r.p->isFlashing() ? 1 : 0;
        overlayTicks += r.p->getLevelUp()->isVisible() ? 1 : 0;
        // The ratio starts again at each full level and does not climb towards 2.3; the small
        // margin allows for float rounding.
        EXPECT_LE(r.p->getRatio(), 1.0f + 1e-5f);
    }
    // Five ticks (0.25 s) of flashing at each level.
    EXPECT_EQ(flashingTicks, 2 * 5);
    // The overlay is to be visible for as many ticks as the indicator reports flashing.
    EXPECT_EQ(overlayTicks, 2 * 5);
    EXPECT_NEAR(r.p->getRatio(), 0.3f, 1e-4);
    // The target loses 1 for each level passed, so 2.3 ends as 0.3, the same as the ratio.
    EXPECT_NEAR(r.p->getTargetRatio(), 0.3f, 1e-4);
}

TEST(ProgressIndicator, FillThatEndsAtFullDoesNotFlash) {
    Running r;
    r.p->setRatioWithAction(0.5f, 1.0f, 0.25f);
    // The step is 0.5 × 0.05 / 0.25 = 0.1, so the bar is full after five ticks; the other five
    // would show a late flash.
    for (int i = 0; i < 10; ++i) {
        r.tick();
        EXPECT_FALSE(r.p->isFlashing());
    }
    EXPECT_NEAR(r.p->getRatio(), 1.0f, 1e-5);
}

TEST(ProgressIndicator, TimerStopsWhenTheTargetFallsBelowTheRatio) {
    Running r;
    // The target lies below the start. One tick must clear the step and take updateTime off the
    // schedule, leaving the ratio at 0.6 and not moving it back to 0.2.
    r.p->setRatioWithAction(0.6f, 0.2f, 0.2f);
    r.tick();
    EXPECT_EQ(r.p->getStep(), 0);
    EXPECT_FALSE(r.p->isScheduled(schedule_selector(ProgressIndicator::updateTime)));
    EXPECT_FLOAT_EQ(r.p->getRatio(), 0.6f);
}

TEST(ProgressIndicator, ZeroDurationFillsInOneTick) {
    Running r;
    // A duration of 0 gives nothing to divide the distance by, so the whole way from 0.1 to 0.7
    // has to be covered by the first tick.
    r.p->setRatioWithAction(0.1f, 0.7f, 0);
    r.tick();
    EXPECT_NEAR(r.p->getRatio(), 0.7f, 1e-5);
}

TEST(DecoratedBox, TilesCellsIntoTheBox) {
    Fixture f;
    writeImage(f.files, "frame.png", 60, 60);
    DecoratedBox* box = DecoratedBox::decoratedBoxWithFile("frame.png", 100, 70);
    ASSERT_NE(box, nullptr);
    // A cell is a third of the image each way: 60 / 3 = 20.
    EXPECT_FLOAT_EQ(box->getCellSizeX(), 20);
    EXPECT_FLOAT_EQ(box->getCellSizeY(), 20);
    // Only whole cells are placed: 100 / 20 = 5 columns, and 70 / 20 = 3.5 is cut down to 3 rows.
    EXPECT_EQ(box->getChildrenCount(), 5u * 3u);
    EXPECT_EQ(box->getCapacity(), 3u * 5u + 2u);
    EXPECT_EQ(box->getAnchorPoint(), Point(0.5f, 0.5f));
    // The size reported is where the last column and row start, not where they end: (5 - 1) × 20 =
    // 80 and (3 - 1) × 20 = 40.
    EXPECT_FLOAT_EQ(box->getBoxWidth(), 80);
    EXPECT_FLOAT_EQ(box->getBoxHeight(), 40);
    EXPECT_EQ(box->getContentSize(), Size(80, 40));
    // Row 0 is the bottom row, but image rectangles count down from the top, so it takes its
    // source from y 40. Outer cells use the matching corner or edge of the image, and inner ones
    // such as row 1, column 3 use the centre piece at 20, 20.
    const struct {
        int row, col;
        Rect source;
    } cells[] = {
        {0, 0, {0, 40, 20, 20}},  {0, 2, {20, 40, 20, 20}}, {0, 4, {40, 40, 20, 20}}, {1, 0, {0, 20, 20, 20}},
        {1, 3, {20, 20, 20, 20}}, {2, 0, {0, 0, 20, 20}},   {2, 4, {40, 0, 20, 20}},
    };
    for (const auto& c : cells) {
        // A cell's tag is row × 20 + column, so row 2, column 4 has tag 44.
        auto* cell = dynamic_cast<Sprite*>(box->getChildByTag(c.row * 20 + c.col));
        ASSERT_NE(cell, nullptr) << c.row << "," << c.col;
        EXPECT_EQ(cell->getTextureRect(), c.source) << c.row << "," << c.col;
        EXPECT_EQ(cell->getPosition(), Point(c.col * 20.0f, c.row * 20.0f));
    }
}

TEST(DecoratedBox, ResizeRebuildsAndColourReachesEveryCell) {
    Fixture f;
    writeImage(f.files, "frame.png", 60, 60);
    DecoratedBox* box = DecoratedBox::decoratedBoxWithFile("frame.png", 100, 70);
    box->setColor(Color3B{10, 20, 30});
    box->setOpacity(99);
    EXPECT_EQ(box->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(box->getOpacity(), 99);
    // 45 / 20 gives 2 columns and 19 / 20 gives no row, so there are no cells. The width is still
    // (2 - 1) × 20 = 20, while the height stops at 0 and does not go negative.
    box->resizeToWidth(45, 19); // two columns, no full row
    EXPECT_EQ(box->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(box->getBoxWidth(), 20); // where the last column would stand
    EXPECT_FLOAT_EQ(box->getBoxHeight(), 0);
    // These 2 × 2 cells are made after the colour and opacity were set and the old cells removed,
    // so the box has to remember both and apply them to new cells.
    box->resizeToWidth(40, 40);
    EXPECT_EQ(box->getChildrenCount(), 4u);
    for (Node* child : box->getChildren()) {
        EXPECT_EQ(static_cast<Sprite*>(child)->getColor(), (Color3B{10, 20, 30}));
        EXPECT_EQ(static_cast<Sprite*>(child)->getOpacity(), 99);
    }
    EXPECT_FALSE(box->isOpacityModifyRGB());
}

TEST(DecoratedBox, RefusesMissingOrTinyImages) {
    Fixture f;
    writeImage(f.files, "tiny.png", 2, 2);
    EXPECT_EQ(DecoratedBox::decoratedBoxWithFile(nullptr, 10, 10), nullptr);
    EXPECT_EQ(DecoratedBox::decoratedBoxWithFile("none.png", 10, 10), nullptr);
    // A third of this image is less than a pixel, yet a box is still made; only the null and
    // missing files give null.
    EXPECT_NE(DecoratedBox::decoratedBoxWithFile("tiny.png", 10, 10), nullptr);
}

TEST(DecoratedBoxNode, FramesTheImageToTheSize) {
    Fixture f;
    // A width of 31 does not divide by 3, which shows that the insets keep their fraction.
    writeImage(f.files, "panel.png", 31, 60);
    EXPECT_EQ(DecoratedBoxNode::create(nullptr, 10, 10), nullptr);
    EXPECT_EQ(DecoratedBoxNode::create("none.png", 10, 10), nullptr);
    DecoratedBoxNode* node = DecoratedBoxNode::create("panel.png", 120, 80);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getContentSize(), Size(120, 80));
    EXPECT_EQ(node->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(node->getInsetX(), 31 / 3.0f);
    EXPECT_FLOAT_EQ(node->getInsetY(), 20);
    Scale9Sprite* nine = node->getScale9Sprite();
    EXPECT_EQ(nine->getContentSize(), Size(120, 80));
    // The inner sprite is placed at the middle of the node, 120 / 2 and 80 / 2, and has to be
    // moved again on each resize.
    EXPECT_EQ(nine->getPosition(), Point(60, 40));
    EXPECT_EQ(nine->getZOrder(), 0);
    const Rect caps = nine->getCapInsets();
    EXPECT_FLOAT_EQ(caps.origin.x, 31 / 3.0f);
    EXPECT_FLOAT_EQ(caps.origin.y, 20);
    // The centre is what the two insets leave: 31 - 2 × 31 / 3, about 10.33.
    EXPECT_FLOAT_EQ(caps.size.width, 31 - 2 * 31 / 3.0f);
    EXPECT_FLOAT_EQ(caps.size.height, 20);

    // The sprite fetched before the resize is checked again afterwards, so it must be adjusted in
    // place and not replaced.
    node->resize(50, 40);
    EXPECT_EQ(node->getContentSize(), Size(50, 40));
    EXPECT_EQ(nine->getContentSize(), Size(50, 40));
    EXPECT_EQ(nine->getPosition(), Point(25, 20));
    node->setBoxOpracty(120);
    EXPECT_EQ(nine->getOpacity(), 120);
}

TEST(DecoratedBoxNode, GivenInsetsAreKept) {
    Fixture f;
    writeImage(f.files, "panel.png", 60, 30);
    DecoratedBoxNode* node = DecoratedBoxNode::create("panel.png", 100, 50, 20, 5);
    ASSERT_NE(node, nullptr);
    // Insets of 20 and 5 replace the default thirds and leave a centre of 60 - 2 × 20 = 20 by 30 -
    // 2 × 5 = 20.
    EXPECT_EQ(node->getScale9Sprite()->getCapInsets(), Rect(20, 5, 20, 20));
}
