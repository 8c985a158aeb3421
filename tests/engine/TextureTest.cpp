/*
 * Loads small fixture images and hand-made pixel buffers into textures and checks what comes back:
 * sizes, colours, sampling, the box of visible texels, and who holds a reference. The fixture
 * keeps a stage alive around each test, and its teardown empties the texture cache and the
 * autorelease pool, both of which are shared by the whole process. The cache tests build on that
 * fixture and point the resource root at the fixture folder, so textures are asked for by short
 * names. Reference counts matter throughout: a new texture belongs to the pool until a RefPtr or
 * the cache also holds it, so tests that count references drain the pool first.
 */
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Object.h"
#include "engine/PlaceholderArt.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include "support/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>

using namespace engine;

namespace {

// Built from the source folder, so the tests find their images whatever the working directory is.
// It ends in a slash because file names are appended directly.
const std::string kRender = std::string(KESTREL_SOURCE_DIR) + "/tests/engine/fixtures/render/";

// Gives an empty vector when the file cannot be opened, so a caller that relies on the content has
// to check its size.
std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Widens the channels to int so that a failed comparison prints numbers; unsigned chars would be
// printed as characters.
std::tuple<int, int, int, int> rgba(const Color4B& c) {
    return {c.r, c.g, c.b, c.a};
}

// An empty texture, autoreleased.
Texture2D* emptyTexture() {
    // The count of one that new gives is handed to the pool, so a caller that needs the texture
    // beyond the next drain must retain it, as the tests do with RefPtr.
    auto* texture = new Texture2D();
    texture->autorelease();
    return texture;
}

class TextureTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the cached and pooled textures are let
    // go while the stage still exists.
    void TearDown() override {
        TextureCache::purge();
        PoolManager::drain();
    }
    test_support::Stage stage; // content scale 2
};

// The fixture image is 20 x 12 pixels: at scale 2 that is 10 x 6 points, and the same file loaded
// at scale 1 is 20 x 12 points.
TEST_F(TextureTest, ContentSizeIsPixelsOverTheContentScaleAtLoad) {
    RefPtr<Texture2D> texture(emptyTexture());
    ASSERT_TRUE(texture->initWithImageFile(kRender + "scale2x.png"));
    EXPECT_EQ(texture->getPixelsWide(), 20);
    EXPECT_EQ(texture->getPixelsHigh(), 12);
    EXPECT_EQ(texture->getContentSize(), Size(10, 6));

    // A later change of scale does not resize what was loaded.
    stage.director()->setContentScaleFactor(1);
    EXPECT_EQ(texture->getContentSize(), Size(10, 6));
    RefPtr<Texture2D> atOne(emptyTexture());
    ASSERT_TRUE(atOne->initWithImageFile(kRender + "scale2x.png"));
    EXPECT_EQ(atOne->getContentSize(), Size(20, 12));
}

// Whatever layout the file stores, the texture must hold four 8-bit channels with colour already
// multiplied by alpha. A fully clear pixel therefore reads 0, 0, 0, 0, whatever colour the file
// gave it.
TEST_F(TextureTest, EveryColourTypeDecodesToPremultipliedRgba) {
    struct Case {
        const char* file;
        int x, y;
        std::tuple<int, int, int, int> expected;
    };
    // One-bit grey must stretch to 0 or 255, and files without transparency must get alpha 255.
    // Both interlaced samples lie on odd rows, which PNG interlacing stores in its last pass, so a
    // decoder that stops early gets them wrong.
    const Case cases[] = {
        {"grey8.png", 1, 0, {200, 200, 200, 255}},
        {"grey_alpha.png", 0, 0, {200, 200, 200, 255}},
        {"grey_alpha.png", 0, 1, {0, 0, 0, 0}},
        {"rgb.png", 0, 1, {255, 0, 0, 255}},
        {"rgb.png", 1, 1, {0, 0, 255, 255}},
        {"rgba16.png", 1, 1, {255, 0, 0, 255}},
        {"palette_trns.png", 0, 0, {255, 0, 0, 255}},
        {"palette_trns.png", 1, 0, {0, 0, 0, 0}},
        {"grey1.png", 0, 0, {255, 255, 255, 255}},
        {"grey1.png", 1, 0, {0, 0, 0, 255}},
        {"grey1.png", 3, 0, {255, 255, 255, 255}},
        {"rgb_interlaced.png", 5, 3, {150, 90, 105, 255}},
        {"rgb_interlaced.png", 7, 7, {210, 210, 45, 255}},
        {"straight_alpha.png", 0, 0, {100, 50, 25, 128}},
        {"straight_alpha.png", 1, 0, {0, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RefPtr<Texture2D> texture(emptyTexture());
        ASSERT_TRUE(texture->initWithImageFile(kRender + c.file));
        EXPECT_TRUE(texture->hasPremultipliedAlpha());
        EXPECT_EQ(rgba(texture->pixelAt(c.x, c.y)), c.expected) << "at " << c.x << "," << c.y;
    }
}

TEST_F(TextureTest, BrokenPngDataFailsAndLeavesTheTextureEmpty) {
    std::vector<unsigned char> good = readBytes(kRender + "quadrants.png");
    // The edits below reach index 54, so a missing or shortened fixture has to stop the test here.
    ASSERT_GT(good.size(), 60u);
    std::vector<unsigned char> badCrc = good;
    // The signature takes bytes 0 to 7, the header chunk's length and type 8 to 15, its 13 data
    // bytes 16 to 28 and its checksum 29 to 32. Byte 30 thus spoils the checksum and leaves width
    // and height as they were.
    badCrc[30] ^= 0xFF; // inside IHDR
    std::vector<unsigned char> badSignature = good;
    badSignature[1] = 'Q';
    std::vector<unsigned char> badIdat = good;
    // The header chunk ends at byte 32 and the next chunk's length and type fill 33 to 40, so both
    // stay readable. XOR with a non-zero value is sure to change each byte.
    for (std::size_t i = 45; i < 55; ++i)
        badIdat[i] ^= 0x5A;

    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    // The cuts follow the PNG layout: 8 bytes are the bare signature, 20 end inside the header's
    // data just after the width, and the last 12 are the whole IEND chunk, which carries no data.
    const Case cases[] = {
        {"empty", {}},
        {"signature only", std::vector<unsigned char>(good.begin(), good.begin() + 8)},
        {"truncated in the header", std::vector<unsigned char>(good.begin(), good.begin() + 20)},
        {"truncated in the pixels", std::vector<unsigned char>(good.begin(), good.begin() + good.size() / 2)},
        {"without IEND", std::vector<unsigned char>(good.begin(), good.end() - 12)},
        {"damaged header checksum", badCrc},
        {"wrong signature", badSignature},
        {"scrambled pixel data", badIdat},
        {"header beyond the size cap", readBytes(kRender + "huge_header.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Texture2D> texture(emptyTexture());
        // For the empty case data() may be null, so a null pointer with size 0 has to be refused
        // as well.
        EXPECT_FALSE(texture->initWithPngData(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(texture->getPixelsWide(), 0);
        EXPECT_TRUE(texture->pixels().empty());
    }
    // One texture takes both calls, which also shows that a failed load does not stop a later one
    // from succeeding.
    RefPtr<Texture2D> texture(emptyTexture());
    EXPECT_FALSE(texture->initWithImageFile(kRender + "missing.png"));
    EXPECT_TRUE(texture->initWithPngData(good.data(), good.size())); // the control
}

TEST_F(TextureTest, NearestAndBilinearSampling) {
    // Black and white, one row.
    const unsigned char pixels[] = {0, 0, 0, 255, 255, 255, 255, 255};
    RefPtr<Texture2D> texture(emptyTexture());
    ASSERT_TRUE(texture->initWithRGBA(pixels, 2, 1, true));

    texture->setAliasTexParameters();
    // Two texels share the width, so u times 2 picks one: 0.98 falls in texel 0, which is black,
    // and 1.02 in texel 1, which is white.
    EXPECT_FLOAT_EQ(texture->sample(0.49f, 0.5f).r, 0);
    EXPECT_FLOAT_EQ(texture->sample(0.51f, 0.5f).r, 1);
    EXPECT_FLOAT_EQ(texture->sample(-3, 7).r, 0); // clamped to the edge

    texture->setAntiAliasTexParameters();
    EXPECT_NEAR(texture->sample(0.5f, 0.5f).r, 0.5f, 1e-3);
    // Texel centres lie at u 0.25 and 0.75. At 0.375 the point is a quarter of the way from black
    // to white, hence 0.25.
    EXPECT_NEAR(texture->sample(0.375f, 0.5f).r, 0.25f, 1e-3);
    EXPECT_FLOAT_EQ(texture->sample(0.25f, 0.5f).r, 0); // a texel centre is exact
    EXPECT_FLOAT_EQ(texture->sample(1.5f, 0.5f).r, 1);
    // Unlike sample, pixelAt does not clamp: x 2 is one past the last column and reads as clear
    // black.
    EXPECT_EQ(rgba(texture->pixelAt(2, 0)), rgba(Color4B{0, 0, 0, 0}));
}

TEST_F(TextureTest, RawPixelsArePremultipliedUnlessSaidSo) {
    const unsigned char straight[] = {200, 100, 50, 128};
    RefPtr<Texture2D> texture(emptyTexture());
    ASSERT_TRUE(texture->initWithRGBA(straight, 1, 1, false));
    // Each colour is scaled by 128 / 255: 200 gives 100.4, stored as 100, and 100 and 50 give 50
    // and 25. Alpha itself is kept.
    EXPECT_EQ(rgba(texture->pixelAt(0, 0)), std::make_tuple(100, 50, 25, 128));
    ASSERT_TRUE(texture->initWithRGBA(straight, 1, 1, true));
    EXPECT_EQ(rgba(texture->pixelAt(0, 0)), std::make_tuple(200, 100, 50, 128));
    EXPECT_FALSE(texture->initWithRGBA(straight, 0, 1, true));
    EXPECT_FALSE(texture->initWithRGBA(nullptr, 1, 1, true));
}

// The box of texels that are not fully transparent, per picture and per row; a write through
// mutablePixels is seen on the next ask.
TEST_F(TextureTest, ContentBoxHoldsEveryTexelThatIsNotClear) {
    std::vector<unsigned char> rgba(5 * 4 * 4, 0);
    // Writes one channel of one texel; channel 3 is alpha. For (3, 1) that is byte (1 * 5 + 3) * 4
    // + 3 = 35.
    auto put = [&](int x, int y, unsigned char value, int channel) { rgba[(y * 5 + x) * 4 + channel] = value; };
    put(3, 1, 255, 3);
    put(1, 2, 1, 0); // colour alone, as glows carry: not clear
    RefPtr<Texture2D> texture(emptyTexture());
    ASSERT_TRUE(texture->initWithRGBA(rgba.data(), 5, 4, true));
    const Texture2D::TexelBox& box = texture->contentBox();
    // The upper bounds are exclusive: the marked texels span x 1 to 3 and y 1 to 2, so the box
    // ends at 4 and 3.
    EXPECT_EQ(std::make_tuple(box.x0, box.y0, box.x1, box.y1), std::make_tuple(1, 1, 4, 3));
    // Two numbers per row, start and exclusive end: row 1 holds x 3 as 3, 4, row 2 holds x 1 as 1,
    // 2, and clear rows give 0, 0.
    EXPECT_EQ(texture->contentRows(), (std::vector<int>{0, 0, 3, 4, 1, 2, 0, 0}));
    // The outline's bands: least and greatest x × dx + y × dy over (3, 1) and (1, 2).
    std::vector<std::pair<int, int>> bands;
    // The expected pairs fit the directions x, y, x + y, x - y, 2x + y, 2x - y, x + 2y and x - 2y
    // in that order. For x + 2y both texels give 5, hence the band 5, 5.
    for (const Texture2D::OutlineBand& band : texture->contentOutline())
        bands.emplace_back(band.lo, band.hi);
    EXPECT_EQ(bands,
              (std::vector<std::pair<int, int>>{{1, 3}, {1, 2}, {3, 4}, {-1, 2}, {4, 7}, {0, 5}, {5, 5}, {-3, 1}}));

    std::vector<unsigned char>& pixels = texture->mutablePixels();
    std::fill(pixels.begin(), pixels.end(), 0);
    const Texture2D::TexelBox& none = texture->contentBox();
    EXPECT_EQ(none.x0, none.x1) << "a clear picture has an empty box";
    pixels[(3 * 5 + 4) * 4 + 3] = 9; // written after the ask, through the same reference
    // The result is dropped on purpose. A write through the older reference goes to a plain
    // vector, which cannot tell the texture, so asking again is what makes the next box fresh.
    texture->mutablePixels();
    const Texture2D::TexelBox& corner = texture->contentBox();
    EXPECT_EQ(std::make_tuple(corner.x0, corner.y0, corner.x1, corner.y1), std::make_tuple(4, 3, 5, 4));
}

// ---- cache and placeholders ----

class TextureCacheTest : public TextureTest {
protected:
    void SetUp() override { FileUtils::getInstance()->setResourceRoot(kRender); }
    // Fetched anew on each use because teardown purges the instance; a pointer kept from one test
    // to the next would be stale.
    TextureCache* cache() { return TextureCache::getInstance(); }
};

TEST_F(TextureCacheTest, LoadsOnceKeyedByTheGivenPath) {
    Texture2D* texture = cache()->addImage("scale2x.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getName(), "scale2x.png");
    EXPECT_EQ(cache()->addImage("scale2x.png"), texture);
    EXPECT_EQ(cache()->textureForKey("scale2x.png"), texture);
    // The key is the string as it was given, not the path it resolves to, so the full path of the
    // same file finds nothing.
    EXPECT_EQ(cache()->textureForKey(kRender + "scale2x.png"), nullptr);
    EXPECT_FALSE(texture->isPlaceholder());
    EXPECT_EQ(texture->getContentSize(), Size(10, 6));

    cache()->removeTextureForKey("scale2x.png");
    EXPECT_EQ(cache()->textureForKey("scale2x.png"), nullptr);
    EXPECT_EQ(cache()->addImage(""), nullptr);
}

TEST_F(TextureCacheTest, RemovingUnusedKeepsTexturesHeldElsewhere) {
    RefPtr<Texture2D> held(cache()->addImage("rgb.png"));
    cache()->addImage("grey8.png");
    RefPtr<Texture2D> made(emptyTexture());
    const unsigned char px[] = {1, 2, 3, 255};
    ASSERT_TRUE(made->initWithRGBA(px, 1, 1, true));
    cache()->addTexture("made", made.get());
    EXPECT_EQ(cache()->textureForKey("made"), made.get());
    // The pool still owns a reference to "made", and a pooled reference would count as use, so it
    // must be drained before unused textures are sought and counts are compared.
    PoolManager::drain();

    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->textureForKey("rgb.png"), held.get());
    EXPECT_EQ(cache()->textureForKey("made"), made.get());
    EXPECT_EQ(cache()->textureForKey("grey8.png"), nullptr);

    cache()->removeTexture(made.get());
    EXPECT_EQ(cache()->textureForKey("made"), nullptr);
    // One reference is left, the local RefPtr's: the cache gave up its own when the texture was
    // removed by object, without its key.
    EXPECT_EQ(made->retainCount(), 1u);
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->textureCount(), 0u);
    EXPECT_EQ(held->retainCount(), 1u);
}

TEST_F(TextureCacheTest, MissingArtIsNullUnlessPlaceholdersAreOn) {
    stage.director()->setPlaceholderArtEnabled(false);
    EXPECT_EQ(cache()->addImage("ui/missing_card.png"), nullptr);
    EXPECT_EQ(cache()->textureForKey("ui/missing_card.png"), nullptr);
    EXPECT_EQ(cache()->addImage("not_a_png.txt"), nullptr);

    // The same path that just gave null now gives a texture, so an earlier miss must not be
    // remembered.
    stage.director()->setPlaceholderArtEnabled(true);
    Texture2D* placeholder = cache()->addImage("ui/missing_card.png");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->isPlaceholder());
    EXPECT_EQ(placeholder->getName(), "ui/missing_card.png");
    EXPECT_EQ(placeholder->getContentSize(), kPlaceholderSize);
    // Placeholders are sized in points: at content scale 2, 128 pixels are 64 points.
    EXPECT_EQ(placeholder->getPixelsWide(), 128);
    EXPECT_EQ(cache()->textureForKey("ui/missing_card.png"), placeholder);
    PoolManager::drain();
    EXPECT_EQ(placeholder->retainCount(), 1u); // the cache's reference only
}

TEST_F(TextureCacheTest, PlaceholdersAreFramedTintedAndLabelled) {
    RefPtr<Texture2D> a(makePlaceholderTexture("hero_a.png", Size(40, 20)));
    RefPtr<Texture2D> b(makePlaceholderTexture("hero_b.png", Size(40, 20)));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getContentSize(), Size(40, 20));
    EXPECT_FALSE(placeholderTint("hero_a.png") == placeholderTint("hero_b.png"));
    EXPECT_EQ(a->pixelAt(3, 3), placeholderTint("hero_a.png"));      // inside the frame, beside the text
    EXPECT_FALSE(a->pixelAt(0, 0) == placeholderTint("hero_a.png")); // the frame

    // The name is written: ink colours appear, and different names differ beyond the tint.
    std::set<std::tuple<int, int, int, int>> colours;
    for (int y = 0; y < a->getPixelsHigh(); ++y)
        for (int x = 0; x < a->getPixelsWide(); ++x)
            colours.insert(rgba(a->pixelAt(x, y)));
    // Exactly three also rules out blended edges: text or a frame drawn with smoothing would add
    // further colours.
    EXPECT_EQ(colours.size(), 3u); // tint, frame, ink

    EXPECT_EQ(makePlaceholderTexture("x", Size(0, 10)), nullptr);
}

TEST_F(TextureCacheTest, TinyTextDrawsGlyphsAndBoxesForOtherCharacters) {
    auto inked = [](const std::string& text) {
        // Room for four characters of 6 x 8 pixels, 24 pixels wide, all clear at first so that any
        // alpha found afterwards is ink.
        std::vector<unsigned char> rgba(6 * 4 * 8 * 4, 0);
        drawTinyText(rgba, 24, 8, 0, 0, text, 1, Color4B{255, 255, 255, 255});
        std::vector<int> columns;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 24; ++x)
                columns.push_back(rgba[(y * 24 + x) * 4 + 3] ? 1 : 0);
        return columns;
    };
    std::vector<int> i = inked("I");
    EXPECT_EQ(i[0 * 24 + 1], 1); // top bar of I
    EXPECT_EQ(i[3 * 24 + 2], 1); // stem
    EXPECT_EQ(i[3 * 24 + 1], 0);
    // "é" (two bytes) is one box: same ink as any other non-ASCII character, nothing after it.
    EXPECT_EQ(inked("\xC3\xA9"), inked("\xE4\xB8\xAD"));
    std::vector<int> box = inked("\xC3\xA9");
    // The box is hollow: ink on its left edge at column 0, none inside at column 2. A second
    // character would start at column 6.
    EXPECT_EQ(box[3 * 24 + 0], 1);
    EXPECT_EQ(box[3 * 24 + 2], 0);
    EXPECT_EQ(box[3 * 24 + 6], 0); // the second byte drew nothing
    EXPECT_EQ(inked(" "), std::vector<int>(24 * 8, 0));
}

} // namespace
