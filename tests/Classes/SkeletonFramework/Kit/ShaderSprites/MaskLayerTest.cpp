/*
 * Checks how MaskLayer darkens a window except for holes cut into it. The geometry tests call the
 * static split and merge with plain rectangles: split cuts the area around a hole into pieces, and
 * merge joins neighbouring pieces again. The layer tests follow a round of begin, scratchOff and
 * end, where end turns the collected holes into coloured child layers. They compare those children
 * as rectangles and, in one case, as drawn pixels.
 */
#include "SkeletonFramework/Kit/ShaderSprites/MaskLayer.h"

#include "engine/Containers.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// Orders by bottom edge and then by left edge, so two lists can be compared without depending on
// the order in which pieces were produced.
bool byBottomThenLeft(const Rect& a, const Rect& b) {
    return a.origin.y < b.origin.y || (a.origin.y == b.origin.y && a.origin.x < b.origin.x);
}

std::vector<Rect> sorted(std::vector<Rect> rects) {
    std::sort(rects.begin(), rects.end(), byBottomThenLeft);
    return rects;
}

// Adds up the pieces one by one, so an overlap between two of them would be counted twice.
float area(const std::vector<Rect>& rects) {
    float sum = 0;
    for (const Rect& r : rects)
        sum += r.size.width * r.size.height;
    return sum;
}

std::vector<Rect> layerRects(MaskLayer* layer) {
    std::vector<Rect> rects;
    for (Object* o : *layer->getColorLayerArray()) {
        auto* l = static_cast<LayerColor*>(o);
        rects.emplace_back(l->getPosition(), l->getContentSize());
    }
    return rects;
}

} // namespace

TEST(MaskLayerGeometry, OneHoleLeavesFourCoveringRectangles) {
    const std::vector<Rect> pieces = MaskLayer::split(Rect(0, 0, 100, 100), Rect(10, 10, 20, 20));
    // The order is left, right, bottom, top. The side pieces take the full height of 100, and the
    // ones below and above the hole are only as wide as the hole, so no two pieces overlap.
    const std::vector<Rect> expected = {Rect(0, 0, 10, 100), Rect(30, 0, 70, 100), Rect(10, 0, 20, 10),
                                        Rect(10, 30, 20, 70)};
    EXPECT_EQ(pieces, expected);
    EXPECT_EQ(sorted(MaskLayer::merge(pieces)), sorted(expected));
}

TEST(MaskLayerGeometry, HolesThatDoNotStrictlyOverlapLeaveThePieceWhole) {
    const Rect window(0, 0, 100, 100);
    // A shared edge is not an overlap. The zero-width hole lies inside the window, and cutting at
    // x = 10 would leave the window in two halves with nothing removed, so it has to count as no
    // hole.
    const Rect cases[] = {
        Rect(100, 10, 20, 20), // touches the right edge from outside
        Rect(-20, 10, 20, 20), // touches the left edge
        Rect(10, 100, 20, 5),  // touches the top
        Rect(10, -5, 20, 5),   // touches the bottom
        Rect(200, 200, 5, 5),  // far away
        Rect(10, 10, 0, 20),   // zero width
    };
    for (const Rect& hole : cases) {
        EXPECT_EQ(MaskLayer::split(window, hole), std::vector<Rect>{window});
        EXPECT_EQ(MaskLayer::split(std::vector<Rect>{window}, std::vector<Rect>{hole}), std::vector<Rect>{window});
    }
}

TEST(MaskLayerGeometry, EdgeAndOverhangingHolesDropEmptyPieces) {
    const struct {
        Rect hole;
        std::vector<Rect> pieces;
    } cases[] = {
        {Rect(0, 0, 20, 20), {Rect(20, 0, 80, 100), Rect(0, 20, 20, 80)}},
        {Rect(-10, 40, 200, 20), {Rect(0, 0, 100, 40), Rect(0, 60, 100, 40)}},
        {Rect(-10, -10, 200, 200), {}},
        {Rect(90, 90, 50, 50), {Rect(0, 0, 90, 100), Rect(90, 0, 10, 90)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaskLayer::split(Rect(0, 0, 100, 100), c.hole), c.pieces);
}

TEST(MaskLayerGeometry, SeveralHolesCoverExactlyTheRest) {
    const std::vector<Rect> holes = {Rect(10, 10, 20, 20), Rect(50, 50, 30, 10), Rect(20, 20, 20, 20)};
    const std::vector<Rect> pieces = MaskLayer::split(std::vector<Rect>{Rect(0, 0, 100, 100)}, holes);
    // Union of the holes: 400 + 300 + 400 - 100 (overlap of the first and third).
    EXPECT_FLOAT_EQ(area(pieces), 10000 - 1000);
    for (const Rect& p : pieces)
        for (const Rect& h : holes)
            EXPECT_FALSE(p.getMinX() < h.getMaxX() && h.getMinX() < p.getMaxX() && p.getMinY() < h.getMaxY() &&
                         h.getMinY() < p.getMaxY());
    const std::vector<Rect> merged = MaskLayer::merge(pieces);
    // Merging may lower the number of pieces but must not change the area they cover.
    EXPECT_LE(merged.size(), pieces.size());
    EXPECT_FLOAT_EQ(area(merged), area(pieces));
}

TEST(MaskLayerGeometry, MergeJoinsNeighboursOfEqualHeight) {
    const std::vector<Rect> merged =
        MaskLayer::merge({Rect(20, 0, 10, 5), Rect(0, 0, 10, 5), Rect(10, 0, 10, 5), Rect(0, 5, 10, 6)});
    EXPECT_EQ(merged, (std::vector<Rect>{Rect(0, 0, 30, 5), Rect(0, 5, 10, 6)}));
    // Same bottom, different top: kept apart.
    EXPECT_EQ(MaskLayer::merge({Rect(0, 0, 10, 5), Rect(10, 0, 10, 6)}).size(), 2u);
    EXPECT_TRUE(MaskLayer::merge({}).empty());
}

TEST(MaskLayer, EndCoversTheWindowAroundTheHoles) {
    test_support::Stage stage(100, 100, 100, 100);
    MaskLayer* layer = MaskLayer::create(Color4B{0, 0, 0, 200});
    ASSERT_NE(layer, nullptr);
    layer->begin();
    layer->scratchOff(Rect(10, 10, 20, 20));
    layer->end();
    EXPECT_EQ(sorted(layerRects(layer)),
              sorted({Rect(0, 0, 10, 100), Rect(30, 0, 70, 100), Rect(10, 0, 20, 10), Rect(10, 30, 20, 70)}));
    EXPECT_EQ(layer->getChildrenCount(), 4u);
    for (Node* child : layer->getChildren()) {
        auto* l = static_cast<LayerColor*>(child);
        EXPECT_EQ(l->getColor(), Color3Black);
        EXPECT_EQ(l->getOpacity(), 200);
    }
    // A new round forgets the old holes.
    layer->begin();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    layer->end();
    EXPECT_EQ(layerRects(layer), std::vector<Rect>{Rect(0, 0, 100, 100)});
}

TEST(MaskLayer, HoleTouchingTheWindowFromOutsideLeavesOneRectangle) {
    test_support::Stage stage(100, 100, 100, 100);
    MaskLayer* layer = MaskLayer::create(Color4B{0, 0, 0, 128});
    // Works without a begin, since a new layer has no earlier round to forget.
    layer->scratchOff(Rect(100, 20, 30, 30));
    layer->end();
    EXPECT_EQ(layerRects(layer), std::vector<Rect>{Rect(0, 0, 100, 100)});
}

TEST(MaskLayer, DarkensEverythingButTheHole) {
    test_support::Stage stage(100, 100, 100, 100);
    Scene* scene = Scene::create();
    // An opaque white layer lies under an opaque black mask, so a pixel is either 255 or 0
    // depending on whether a cover lies over it.
    scene->addChild(LayerColor::create(Color4B{255, 255, 255, 255}, 100, 100));
    MaskLayer* layer = MaskLayer::create(Color4B{0, 0, 0, 255});
    scene->addChild(layer);
    stage.run(scene);
    layer->scratchOff(Rect(10, 10, 20, 20));
    layer->end();
    Director::getInstance()->drawFrame();
    FrameBuffer* fb = Director::getInstance()->getFrameBuffer();
    const float s = fb->width() / 100.0f;
    // Turns window points with y going up into buffer pixels with y going down. With s = 1 and a
    // height of 100, the point (20, 5) is read at row 100 - 1 - 5 = 94.
    auto at = [&](float x, float y) { return fb->pixel(int(x * s), fb->height() - 1 - int(y * s)); };
    EXPECT_EQ(at(20, 20).r, 255); // inside the hole
    // The four dark points test one piece each: left, bottom, top and right of the hole.
    EXPECT_EQ(at(5, 50).r, 0);
    EXPECT_EQ(at(20, 5).r, 0);
    EXPECT_EQ(at(20, 60).r, 0);
    EXPECT_EQ(at(80, 80).r, 0);
}

TEST(MaskLayer, DisplayColourAndOpacityScaleTheBaseColour) {
    test_support::Stage stage(100, 100, 100, 100);
    MaskLayer* layer = MaskLayer::create(Color4B{200, 100, 50, 200});
    // The display colour starts as plain white at full opacity, whatever base colour create was
    // given.
    EXPECT_EQ(layer->getColor(), Color3White);
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_FALSE(layer->isOpacityModifyRGB());
    layer->setOpacityModifyRGB(true);
    EXPECT_FALSE(layer->isOpacityModifyRGB());
    layer->end();
    // Set after end, so the change has to reach covers that already exist.
    layer->setColor(Color3B{255, 128, 0});
    layer->setOpacity(128);
    EXPECT_EQ(layer->getColor(), (Color3B{255, 128, 0}));
    EXPECT_EQ(layer->getOpacity(), 128);
    auto* cover = static_cast<LayerColor*>(layer->getChildren().front());
    // Each channel is base times display over 255, rounded down: 100 * 128 / 255 gives 50, and a
    // display value of 0 gives 0. The opacity goes the same way, 200 * 128 / 255 giving 100.
    EXPECT_EQ(cover->getColor(), (Color3B{200, 50, 0}));
    EXPECT_EQ(cover->getOpacity(), 100);
}

TEST(MaskLayer, ScratchingOffASpriteAddsItsWorldBoxAndATintedCopy) {
    test_support::Stage stage;
    const unsigned char pixels[16 * 8 * 4] = {};
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithRGBA(pixels, 16, 8, false));
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(2, 1, 4, 3));
    // The sprite keeps its own reference to the texture, so the one from new can be given up here.
    texture->release();
    ASSERT_NE(sprite, nullptr);
    Node* parent = Node::create();
    parent->setPosition(Point(100, 50));
    parent->addChild(sprite);
    sprite->setPosition(Point(10, 20));
    sprite->setScale(2);

    MaskLayer* layer = MaskLayer::create(Color4B{10, 20, 30, 40});
    layer->scratchOff(sprite);
    // The cast picks the sprite overload. A null sprite adds neither a hole nor a copy.
    layer->scratchOff(static_cast<Sprite*>(nullptr));
    ASSERT_EQ(layer->getHoles().size(), 1u);
    const Size cs = sprite->getContentSize();
    const Rect hole = layer->getHoles().front();
    EXPECT_FLOAT_EQ(hole.size.width, cs.width * 2);
    EXPECT_FLOAT_EQ(hole.size.height, cs.height * 2);
    // The hole is in world coordinates: the parent's (100, 50) plus the sprite's (10, 20) gives
    // the centre (110, 70), and the scale of 2 doubles the size.
    EXPECT_FLOAT_EQ(hole.getMidX(), 110);
    EXPECT_FLOAT_EQ(hole.getMidY(), 70);

    ASSERT_EQ(layer->getSpriteArray()->count(), 1u);
    auto* copy = static_cast<Sprite*>(layer->getSpriteArray()->objectAtIndex(0));
    EXPECT_EQ(copy->getParent(), layer);
    EXPECT_EQ(copy->getTexture(), sprite->getTexture());
    EXPECT_EQ(copy->getTextureRect(), sprite->getTextureRect());
    EXPECT_EQ(copy->getPosition(), sprite->getPosition());
    EXPECT_EQ(copy->getScale(), 2);
    // The copy takes the layer's base colour and opacity, not those of the original sprite.
    EXPECT_EQ(copy->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(copy->getOpacity(), 40);

    layer->clearAll();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(layer->getSpriteArray()->count(), 0u);
    EXPECT_EQ(layer->getHoles().size(), 1u); // clearAll keeps the holes
}
