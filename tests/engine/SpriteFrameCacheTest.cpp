/*
 * Loads sprite sheets from plist fixtures into the shared frame cache and checks the frames that
 * come out: their geometry, texture, names and lifetime. Most tests pass in a blank texture made
 * in memory, so the plist is the only file read; the metadata test lets the cache find the image
 * itself. The cache is a singleton that outlives a test, so it is purged after each one, and also
 * between cases that reuse frame names. The lifetime test depends on reference counts, so the
 * autorelease pool must be drained before unused frames are removed.
 */
#include "engine/SpriteFrameCache.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kSprites = std::string(KESTREL_SOURCE_DIR) + "/tests/engine/fixtures/sprites/";

// A 128 × 128 px texture made in memory, so frame parsing does not depend on image loading.
Texture2D* makeAtlas() {
    std::vector<unsigned char> pixels(128 * 128 * 4, 255);
    auto* texture = new Texture2D();
    texture->initWithRGBA(pixels.data(), 128, 128, true);
    texture->setName("atlas-in-memory");
    // The caller does not own the result: it goes at the next pool drain unless a frame or someone
    // else has retained it.
    texture->autorelease();
    return texture;
}

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    // Runs before the stage member is destroyed, so the cached frames and their textures are let
    // go while the stage still exists.
    void TearDown() override { SpriteFrameCache::purge(); }
    static SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
    test_support::Stage m_stage; // content scale 2: plist pixels are halved into points
};

struct FrameCase {
    const char* plist;
    const char* name;
    Rect rect; // points
    bool rotated;
    Point offset;
    Size originalSize;
};

TEST_F(SpriteFrameCacheTest, ReadsEveryTexturePackerFormat) {
    // Sizes are those of the upright picture, even for rotated frames: the 15 x 25 point frame of
    // format 2 is 30 x 50 pixels and takes up 50 x 30 pixels in the atlas.
    const FrameCase cases[] = {
        {"atlas_format0.plist", "plain.png", {0, 0, 16, 16}, false, {0, 0}, {16, 16}},
        {"atlas_format0.plist", "trimmed.png", {16, 0, 10, 15}, false, {1, -0.5f}, {16, 18}},
        {"atlas_format1.plist", "plain.png", {0, 16, 20, 10}, false, {0, 0}, {20, 10}},
        {"atlas_format1.plist", "trimmed.png", {20, 16, 5, 6}, false, {-1.5f, 2}, {8, 12}},
        {"atlas_format2.plist", "plain.png", {0, 32, 32, 32}, false, {0, 0}, {32, 32}},
        {"atlas_format2.plist", "rotated.png", {32, 0, 15, 25}, true, {1.5f, -1}, {20, 28}},
        {"atlas_format3.plist", "plain.png", {48, 32, 12, 12}, false, {0, 0}, {12, 12}},
        {"atlas_format3.plist", "rotated.png", {32, 48, 8, 20}, true, {0.5f, 0.5f}, {10, 22}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(std::string(c.plist) + " " + c.name);
        // The same names come back in file after file and the first file loaded keeps them, so
        // without this purge "plain.png" would still be the frame of an earlier case.
        SpriteFrameCache::purge();
        Texture2D* atlas = makeAtlas();
        cache()->addSpriteFramesWithFile(kSprites + c.plist, atlas);
        SpriteFrame* frame = cache()->spriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getTexture(), atlas);
        EXPECT_EQ(frame->getRect(), c.rect);
        EXPECT_EQ(frame->getRectInPixels(),
                  Rect(c.rect.origin.x * 2, c.rect.origin.y * 2, c.rect.size.width * 2, c.rect.size.height * 2));
        EXPECT_EQ(frame->isRotated(), c.rotated);
        // Offsets can be fractions of a point, since an odd number of pixels halves to .5, as in
        // {1, -0.5}.
        EXPECT_TRUE(frame->getOffset().equals(c.offset));
        EXPECT_EQ(frame->getOriginalSize(), c.originalSize);
    }
}

TEST_F(SpriteFrameCacheTest, AliasesNameTheSameFrame) {
    cache()->addSpriteFramesWithFile(kSprites + "atlas_format3.plist", makeAtlas());
    SpriteFrame* plain = cache()->spriteFrameByName("plain.png");
    ASSERT_NE(plain, nullptr);
    // The alias gives the same object, not an equal copy.
    EXPECT_EQ(cache()->spriteFrameByName("plain_alias.png"), plain);
    // Removing the real name must take its aliases along, or they would go on naming a frame that
    // was removed.
    cache()->removeSpriteFrameByName("plain.png");
    EXPECT_FALSE(cache()->hasSpriteFrame("plain_alias.png"));
}

TEST_F(SpriteFrameCacheTest, MalformedEntriesAreSkippedOneByOne) {
    cache()->addSpriteFramesWithFile(kSprites + "atlas_malformed.plist", makeAtlas());
    EXPECT_NE(cache()->spriteFrameByName("good.png"), nullptr);
    for (const char* bad : {"not_a_dict.png", "no_frame.png", "frame_is_array.png", "short_rect.png", "junk_rect.png",
                            "nan_rect.png", "bad_offset.png", "outside.png", "rotated_outside.png", "empty.png"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(cache()->hasSpriteFrame(bad));
        // A skipped entry has to be named in the log, so that a bad sheet can be traced to the
        // entry at fault.
        EXPECT_TRUE(logContains(bad));
    }
    // Counting catches entries that might have been stored under some other name.
    EXPECT_EQ(cache()->frameCount(), 1u);
}

TEST_F(SpriteFrameCacheTest, UnreadablePlistsAddNothing) {
    for (const std::string& plist :
         {kSprites + "missing.plist", std::string(KESTREL_SOURCE_DIR) + "/tests/engine/fixtures/broken.plist"}) {
        // Each plist is tried with a texture supplied and without one, since the two calls reach
        // the file in different ways.
        cache()->addSpriteFramesWithFile(plist, makeAtlas());
        cache()->addSpriteFramesWithFile(plist);
    }
    // This plist is readable, so the null texture alone must stop it. The cast selects the
    // overload that takes a texture.
    cache()->addSpriteFramesWithFile(kSprites + "atlas_format2.plist", static_cast<Texture2D*>(nullptr));
    EXPECT_EQ(cache()->frameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, TextureComesFromMetadataOrThePlistName) {
    cache()->addSpriteFramesWithFile(kSprites + "atlas_format2.plist");
    SpriteFrame* fromMetadata = cache()->spriteFrameByName("rotated.png");
    ASSERT_NE(fromMetadata, nullptr);
    // The metadata names atlas.png, not a file called after the plist. Comparing pointers works
    // because addImage returns the texture already loaded for that path.
    EXPECT_EQ(fromMetadata->getTexture(), TextureCache::getInstance()->addImage(kSprites + "atlas.png"));

    cache()->addSpriteFramesWithFile(kSprites + "atlas_no_metadata.plist");
    SpriteFrame* fromName = cache()->spriteFrameByName("cell.png");
    ASSERT_NE(fromName, nullptr);
    // Without metadata the plist's own path is used, with .png in place of .plist.
    EXPECT_EQ(fromName->getTexture(), TextureCache::getInstance()->addImage(kSprites + "atlas_no_metadata.png"));
    EXPECT_EQ(fromName->getRect(), Rect(0, 0, 25, 25));
}

TEST_F(SpriteFrameCacheTest, MissingFrameIsNullUnlessPlaceholdersAreOn) {
    EXPECT_EQ(cache()->spriteFrameByName("nowhere.png"), nullptr);
    EXPECT_TRUE(logContains("nowhere.png"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nowhere.png"), nullptr);

    Director::getInstance()->setPlaceholderArtEnabled(true);
    SpriteFrame* placeholder = cache()->spriteFrameByName("nowhere.png");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->getRect(), Rect(0, 0, 64, 64));
    EXPECT_EQ(placeholder->getOriginalSize(), Size(64, 64));
    // The placeholder is kept under the missing name, so a second lookup gives the same object.
    EXPECT_EQ(cache()->spriteFrameByName("nowhere.png"), placeholder);
    // A name not asked for before, so the sprite cannot be served by the placeholder stored above.
    Sprite* sprite = Sprite::createWithSpriteFrameName("elsewhere.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
}

TEST_F(SpriteFrameCacheTest, RemovalKeepsWhatIsStillNeeded) {
    Texture2D* atlas = makeAtlas();
    cache()->addSpriteFramesWithFile(kSprites + "atlas_format0.plist", atlas);
    cache()->addSpriteFramesWithFile(kSprites + "atlas_format1.plist", atlas); // same names: the first file keeps them
    cache()->addSpriteFramesWithFile(kSprites + "atlas_format2.plist", atlas);
    EXPECT_EQ(cache()->spriteFrameByName("plain.png")->getRect(), Rect(0, 0, 16, 16));
    // Three distinct names across the three files: plain, trimmed and rotated.
    EXPECT_EQ(cache()->frameCount(), 3u);

    // Both names go although format 1 lists them too, because the frames stored under them came
    // from format 0. The rotated frame came from format 2 and stays.
    cache()->removeSpriteFramesFromFile(kSprites + "atlas_format0.plist");
    EXPECT_FALSE(cache()->hasSpriteFrame("plain.png"));
    EXPECT_FALSE(cache()->hasSpriteFrame("trimmed.png"));
    EXPECT_TRUE(cache()->hasSpriteFrame("rotated.png"));

    // Frames only the cache holds go; a frame an animation holds stays.
    cache()->addSpriteFrame(SpriteFrame::createWithTexture(atlas, Rect(0, 0, 4, 4)), "loose.png");
    Animation* holder = Animation::createWithSpriteFrames({cache()->spriteFrameByName("rotated.png")}, 0.1f);
    // Keeps the animation, and with it the rotated frame, alive through the drain below.
    holder->retain();
    // The new loose frame is still held by the autorelease pool, so without this drain it would
    // count as used and stay in the cache.
    PoolManager::drain();
    cache()->removeUnusedSpriteFrames();
    EXPECT_FALSE(cache()->hasSpriteFrame("loose.png"));
    EXPECT_TRUE(cache()->hasSpriteFrame("rotated.png"));
    holder->release();
}

} // namespace
