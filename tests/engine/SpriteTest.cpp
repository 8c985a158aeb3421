/*
 * Checks sprites from their numbers to their pixels: sizes in points, quad corners and texture
 * coordinates, colours, and the final frame buffer. Textures are mostly made in memory, wrapped in
 * frames and given to sprites, whose quads are then compared with values worked out by hand. Batch
 * nodes and nine-slice panels are tested on top of this, the first for which textures they accept
 * and their draw order, the second for how they cut and stretch an image. The stage works at two
 * pixels per point, so pixel sizes and atlas coordinates are twice the point values. Tests that
 * read draw records must draw one frame first, because that creates the renderer.
 */
#include "engine/Sprite.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kSprites = std::string(KESTREL_SOURCE_DIR) + "/tests/engine/fixtures/sprites/";

// Fills the texture with opaque white. The name matters in the batch test, where draw records are
// matched by it.
Texture2D* makeTexture(int w, int h, const std::string& name) {
    // The cast comes first so that the whole product is computed as size_t and not as int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4, 255);
    auto* texture = new Texture2D();
    texture->initWithRGBA(pixels.data(), w, h, true);
    texture->setName(name);
    texture->autorelease();
    return texture;
}

// The tolerance is far below one texel of a 128 pixel atlas, which is about 0.0078, so being off
// by a single texel still fails.
bool near(const Tex2F& t, float u, float v) {
    return std::abs(t.u - u) < 1e-5f && std::abs(t.v - v) < 1e-5f;
}

class SpriteTest : public ::testing::Test {
protected:
    void TearDown() override { SpriteFrameCache::purge(); }
    test_support::Stage m_stage;
};

// Game code subclasses Sprite and builds the picture from its own init().
class CardFace : public Sprite {
public:
    // The frame must be in the cache before the object is created. If initWithSpriteFrame called
    // the virtual init() in its turn, this override would call itself without end.
    bool init() override { return initWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName("card")); }
};

TEST_F(SpriteTest, SubclassInitMayBuildFromAFrame) {
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(makeTexture(32, 32, "cards"), Rect(0, 0, 10, 14)), "card");
    CardFace* card = createAutoreleased<CardFace>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getContentSize(), Size(10, 14));
    // The centred anchor has to be set on this path too, not just by Sprite's own create
    // functions.
    EXPECT_TRUE(card->getAnchorPoint().equals(Point(0.5f, 0.5f)));
}

TEST_F(SpriteTest, ContentSizeIsInPoints) {
    Sprite* sprite = Sprite::create(kSprites + "box100.png");
    ASSERT_NE(sprite, nullptr);
    // The image is 100 pixels wide and high, which makes 50 points.
    EXPECT_EQ(sprite->getContentSize(), Size(50, 50));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 50, 50));
    // The rectangle is given in points as well, so it comes back unchanged as the content size.
    Sprite* part = Sprite::create(kSprites + "box100.png", Rect(5, 5, 20, 10));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(20, 10));
}

TEST_F(SpriteTest, MissingImageIsNullUnlessPlaceholdersAreOn) {
    EXPECT_EQ(Sprite::create(kSprites + "absent.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::create(kSprites + "absent.png"), nullptr);
    EXPECT_EQ(SpriteBatchNode::create(kSprites + "absent.png"), nullptr);
    Director::getInstance()->setPlaceholderArtEnabled(true);
    Sprite* sprite = Sprite::create(kSprites + "absent.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
}

// Texture coordinates checked against where the corners lie in a 128 × 128 px atlas
// (v = 0 at the top row). A rotated frame is stored turned clockwise: the sprite's bottom-left
// lies at the atlas rectangle's top-left, its top-right at the bottom-right.
TEST_F(SpriteTest, QuadFollowsTrimRotationAndFlips) {
    Texture2D* atlas = makeTexture(128, 128, "atlas");
    // 30 × 50 px of a 40 × 56 px image, rotated into atlas pixels x 64..114, y 0..30.
    SpriteFrame* rotated =
        SpriteFrame::createWithTextureInPixels(atlas, Rect(64, 0, 30, 50), true, Point(3, -2), Size(40, 56));
    // Covers atlas pixels x 0..32 and y 64..80, so its lower edge is at v = 80 / 128 and its upper
    // edge at 64 / 128.
    SpriteFrame* upright =
        SpriteFrame::createWithTextureInPixels(atlas, Rect(0, 64, 32, 16), false, PointZero, Size(32, 16));
    // Two opposite corners are enough to pin down an upright rectangle, and comparing their
    // texture coordinates reveals a flip or a turn.
    struct Case {
        SpriteFrame* frame;
        bool flipX, flipY;
        Point bl, tr;       // vertex positions
        Tex2F texBl, texTr; // texture coordinates of those corners
    };
    // The trimmed picture is centred in its original box and then shifted by the offset: x = (20 -
    // 15) / 2 + 1.5 = 4 and y = (28 - 25) / 2 - 1 = 0.5. Flipping in x turns the shift round, so x
    // = 2.5 - 1.5 = 1. Flips of the untrimmed frame leave the vertices alone and swap texture
    // coordinates only.
    const Case cases[] = {
        {upright, false, false, {0, 0}, {16, 8}, {0, 80 / 128.f}, {32 / 128.f, 64 / 128.f}},
        {upright, true, false, {0, 0}, {16, 8}, {32 / 128.f, 80 / 128.f}, {0, 64 / 128.f}},
        {upright, false, true, {0, 0}, {16, 8}, {0, 64 / 128.f}, {32 / 128.f, 80 / 128.f}},
        // Points: 15 × 25 drawn in a 20 × 28 box, centre offset (1.5, -1).
        {rotated, false, false, {4, 0.5f}, {19, 25.5f}, {64 / 128.f, 0}, {114 / 128.f, 30 / 128.f}},
        // Mirrored: the offset mirrors too and the bottom-left shows the atlas's bottom-left.
        {rotated, true, false, {1, 0.5f}, {16, 25.5f}, {64 / 128.f, 30 / 128.f}, {114 / 128.f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rotated " << c.frame->isRotated() << " flip " << c.flipX << c.flipY);
        Sprite* sprite = Sprite::createWithSpriteFrame(c.frame);
        ASSERT_NE(sprite, nullptr);
        // The content size is the untrimmed one, so trimming a sheet does not change the layout.
        EXPECT_EQ(sprite->getContentSize(), c.frame->getOriginalSize());
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        Quad q = sprite->getQuad();
        EXPECT_TRUE(q.bl.vertices.equals(c.bl));
        EXPECT_TRUE(q.tr.vertices.equals(c.tr));
        EXPECT_TRUE(near(q.bl.texCoords, c.texBl.u, c.texBl.v));
        EXPECT_TRUE(near(q.tr.texCoords, c.texTr.u, c.texTr.v));
    }
}

TEST_F(SpriteTest, ColourOpacityAndCascade) {
    Texture2D* texture = makeTexture(8, 8, "white");
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 4, 4));
    sprite->setColor({200, 100, 50});
    sprite->setOpacity(128);
    // Straight colour: the renderer premultiplies.
    EXPECT_EQ(sprite->getQuad().bl.colors, (Color4B{200, 100, 50, 128}));

    NodeRGBA* parent = NodeRGBA::create();
    parent->setOpacity(128);
    parent->setColor({255, 0, 255});
    parent->addChild(sprite);
    // Cascading is switched on at the child that receives the value. The parent's opacity was set
    // earlier, so the sprite has to pick it up now: 128 * 128 / 255 is about 64.
    sprite->setCascadeOpacityEnabled(true);
    EXPECT_EQ(sprite->getQuad().tl.colors, (Color4B{200, 100, 50, 64}));
    // Colour cascades channel by channel: green becomes 100 * 0 / 255 = 0, while red and blue are
    // multiplied by 255 / 255 and stay.
    sprite->setCascadeColorEnabled(true);
    EXPECT_EQ(sprite->getQuad().tr.colors, (Color4B{200, 0, 50, 64}));
    EXPECT_EQ(sprite->getBlendFunc(), kBlendPremultiplied);
}

// Drawn through the real renderer into the 640 × 960 px window (2 px per point): the atlas's
// quadrants are red, green (top row), blue, white (bottom row) in the image.
TEST_F(SpriteTest, DrawsTheImageTheRightWayUp) {
    Sprite* probe = Sprite::create(kSprites + "atlas.png");
    ASSERT_NE(probe, nullptr);
    // Guards the sample points used below, which assume quadrants of 32 x 32 points.
    ASSERT_EQ(probe->getContentSize(), Size(64, 64));
    struct Case {
        bool flipX, flipY, batched;
        Color4B upperLeft, lowerRight;
    };
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    // A flip in x swaps the columns, so green moves to the upper left and blue to the lower right.
    // A flip in y swaps the rows. With both, opposite corners trade places, and this case also
    // goes through a batch.
    const Case cases[] = {
        {false, false, false, red, white},
        {true, false, false, green, blue},
        {false, true, false, blue, green},
        {true, true, true, white, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flip " << c.flipX << c.flipY << " batched " << c.batched);
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::create(kSprites + "atlas.png");
        // With the anchor at zero the sprite covers x 100..164 and y 200..264, which puts the two
        // sample points at the centres of the upper-left and lower-right quadrants.
        sprite->setAnchorPoint(PointZero);
        sprite->setPosition(100, 200);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        if (c.batched) {
            // The batch is made from the sprite's own texture, since it would refuse a sprite with
            // another one.
            SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sprite->getTexture());
            batch->addChild(sprite);
            scene->addChild(batch);
        } else {
            scene->addChild(sprite);
        }
        m_stage.run(scene);
        Director* director = Director::getInstance();
        director->drawFrame();
        FrameBuffer* fb = director->getFrameBuffer();
        ASSERT_NE(fb, nullptr);
        // Points (116, 248) and (148, 216), y up, as frame pixels, y down.
        EXPECT_EQ(fb->pixel(232, 960 - 496), c.upperLeft);
        EXPECT_EQ(fb->pixel(296, 960 - 432), c.lowerRight);
        // This is point (95, 195), five points left of and below the sprite's corner, where the
        // clear colour must show.
        EXPECT_EQ(fb->pixel(190, 960 - 390), (Color4B{0, 0, 0, 255})); // outside
    }
}

TEST_F(SpriteTest, DisplayFrameSwapsWhatIsShown) {
    Texture2D* atlas = makeTexture(128, 128, "atlas");
    SpriteFrame* a = SpriteFrame::createWithTexture(atlas, Rect(0, 0, 10, 10));
    // A trimmed frame with an offset, so that the switch has to update more than the texture
    // rectangle.
    SpriteFrame* b = SpriteFrame::createWithTexture(atlas, Rect(10, 0, 6, 6), false, Point(1, 1), Size(8, 8));
    Sprite* sprite = Sprite::createWithSpriteFrame(a);
    EXPECT_TRUE(sprite->isFrameDisplayed(a));
    EXPECT_FALSE(sprite->isFrameDisplayed(b));
    sprite->setDisplayFrame(b);
    EXPECT_TRUE(sprite->isFrameDisplayed(b));
    EXPECT_FALSE(sprite->isFrameDisplayed(a));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    // What displayFrame() gives back is displayed, and shows the same again.
    SpriteFrame* now = sprite->displayFrame();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(now));
    // Shows another frame in between, so the last check proves that setting the returned frame
    // brings the picture back.
    sprite->setDisplayFrame(a);
    sprite->setDisplayFrame(now);
    EXPECT_TRUE(sprite->isFrameDisplayed(b));
    // Another texture with the same rectangle is another frame.
    EXPECT_FALSE(sprite->isFrameDisplayed(SpriteFrame::createWithTexture(makeTexture(128, 128, "other"), b->getRect(),
                                                                         false, b->getOffset(), b->getOriginalSize())));
}

TEST_F(SpriteTest, BatchRefusesForeignTextures) {
    Texture2D* mine = makeTexture(32, 32, "mine");
    Texture2D* other = makeTexture(32, 32, "other");
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(mine);
    Sprite* member = Sprite::createWithTexture(mine);
    batch->addChild(member);
    // Empties the log so that the hint found below can come only from the next addChild.
    clearLogRecord();
    batch->addChild(Sprite::createWithTexture(other));
    EXPECT_TRUE(logContains("hint"));
    batch->addChild(Node::create());
    // Covers both refusals: the sprite with a foreign texture and the plain node, which has no
    // texture to batch.
    EXPECT_EQ(batch->getChildrenCount(), 1u);

    // Under a batched sprite the same rule holds, and a batched sprite keeps the batch's texture.
    member->addChild(Sprite::createWithTexture(other));
    // The matching child is accepted right after the foreign one is refused, so a count of one
    // shows the check is made per child.
    member->addChild(Sprite::createWithTexture(mine));
    EXPECT_EQ(member->getChildrenCount(), 1u);
    member->setTexture(other);
    EXPECT_EQ(member->getTexture(), mine);
    // A frame brings its own texture along, so this route has to be closed as well as setTexture.
    member->setDisplayFrame(SpriteFrame::createWithTexture(other, Rect(0, 0, 4, 4)));
    EXPECT_EQ(member->getTexture(), mine);
    // A sprite with a child of another texture cannot join.
    Sprite* mixed = Sprite::createWithTexture(mine);
    // Outside a batch a sprite may have children with other textures, so the mismatch must be
    // found when the whole subtree is added.
    mixed->addChild(Sprite::createWithTexture(other));
    batch->addChild(mixed);
    EXPECT_EQ(batch->getChildrenCount(), 1u);
}

TEST_F(SpriteTest, BatchDrawsItsSpritesInTreeOrder) {
    Texture2D* mine = makeTexture(32, 32, "batch-texture");
    Scene* scene = Scene::create();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(mine);
    batch->setBlendFunc(kBlendAdditive);
    Sprite* back = Sprite::createWithTexture(mine);
    Sprite* front = Sprite::createWithTexture(mine);
    Sprite* inner = Sprite::createWithTexture(mine);
    back->setBlendFunc(kBlendNonPremultiplied);
    // The front sprite is added first but has the higher z order, so insertion order alone would
    // give the wrong result.
    batch->addChild(front, 2, 2);
    batch->addChild(back, 1, 1);
    back->addChild(inner, 0, 3);
    scene->addChild(batch);
    m_stage.run(scene);

    Director* director = Director::getInstance();
    director->drawFrame(); // makes the renderer
    ASSERT_NE(director->getRenderer(), nullptr);
    // Records left from earlier are dropped, so the list holds exactly one frame.
    director->getRenderer()->setRecording(true);
    director->getRenderer()->clearRecords();
    director->drawFrame();
    std::vector<int> tags;
    for (const DrawRecord& r : director->getRenderer()->records()) {
        EXPECT_EQ(r.name, "batch-texture");
        tags.push_back(r.tag);
    }
    // The back sprite comes first, then its own child, then the front sprite: a subtree is
    // finished before the next sibling begins.
    EXPECT_EQ(tags, (std::vector<int>{1, 3, 2}));
}

TEST_F(SpriteTest, Scale9KeepsCornersAndStretchesTheRest) {
    Texture2D* texture = makeTexture(60, 60, "panel"); // 30 × 30 points
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, 30, 30));
    struct Case {
        Rect insets;
        Size size;
        std::vector<float> columns, rows; // slice edges in node space
    };
    // The insets give the centre part of the 30 x 30 image, measured from the top left: left 5,
    // right 30 - 25 = 5, top 4, bottom 30 - 20 = 10. Node space runs upwards, so the bottom cap
    // comes first in rows. At 5 x 7 the caps need 10 x 14, so they shrink by half to 2.5 and 2.5
    // across, 5 and 2 up.
    const Case cases[] = {
        {RectZero, {100, 40}, {0, 10, 90, 100}, {0, 10, 30, 40}},        // zero: thirds
        {Rect(5, 4, 20, 16), {60, 60}, {0, 5, 55, 60}, {0, 10, 56, 60}}, // top 4, bottom 10
        {Rect(5, 4, 20, 16), {5, 7}, {0, 2.5f, 2.5f, 5}, {0, 5, 5, 7}},  // caps squeezed, no centre
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.width << "x" << c.size.height);
        Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame, c.insets);
        ASSERT_NE(panel, nullptr);
        panel->setPreferredSize(c.size);
        EXPECT_EQ(panel->getContentSize(), c.size);
        std::vector<Quad> quads = panel->getQuads();
        std::size_t cols = 0, rows = 0;
        // Counts the bands that have any extent. The two larger panels give 3 x 3 = 9 quads and
        // the squeezed one 2 x 2 = 4, because empty slices produce no quad.
        for (int i = 0; i < 3; ++i) {
            cols += c.columns[i + 1] > c.columns[i];
            rows += c.rows[i + 1] > c.rows[i];
        }
        ASSERT_EQ(quads.size(), cols * rows);
        for (const Quad& q : quads) {
            // Asks only that a corner lies on some expected edge, so this check does not depend on
            // the order of the quads.
            auto onEdge = [](const std::vector<float>& edges, float v) {
                for (float e : edges)
                    if (std::abs(e - v) < 1e-4f)
                        return true;
                return false;
            };
            EXPECT_TRUE(onEdge(c.columns, q.bl.vertices.x) && onEdge(c.columns, q.tr.vertices.x));
            EXPECT_TRUE(onEdge(c.rows, q.bl.vertices.y) && onEdge(c.rows, q.tr.vertices.y));
        }
    }
    // The top-left corner shows the image's top-left: texture v = 0 at its top.
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame, Rect(5, 4, 20, 16));
    // Sizing through setContentSize must lead to the same slices as setPreferredSize does.
    panel->setContentSize(Size(60, 60));
    // Quads run left to right in rows from the bottom up, so number 6 of 0..8 starts the top row.
    const Quad topLeft = panel->getQuads().at(6);
    EXPECT_TRUE(near(topLeft.tl.texCoords, 0, 0));
    // The corner slice is 5 x 4 points, which is 10 x 8 of the texture's 60 x 60 pixels, and it is
    // not stretched.
    EXPECT_TRUE(near(topLeft.br.texCoords, 10 / 60.f, 8 / 60.f));
}

} // namespace
