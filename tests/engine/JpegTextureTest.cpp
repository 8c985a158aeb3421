// JPEG art (maps and backdrops) loads as PNG art does; a missing or broken file fails the same way.
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include "support/Golden.h"
#include "support/JpegWriter.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace engine;

namespace {

// The path is built from the source directory macro, so the golden image is found whatever
// directory the test is run from.
const std::string kRender = std::string(KESTREL_SOURCE_DIR) + "/tests/engine/fixtures/render/";

// A 48 × 32 "map": four flat colour fields, so compression noise stays small inside each.
std::vector<unsigned char> mapPixels(int w, int h) {
    // Three bytes per pixel and no alpha. The cast comes first so that the whole product is
    // computed as size_t.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            const bool left = x < w / 2, top = y < h / 2;
            // Blue depends on both halves, so the fields all differ: (200, 180, 40) top left, (30,
            // 180, 220) top right, (200, 60, 220) bottom left and (30, 60, 40) bottom right. An
            // image flipped on either axis, or with red and blue swapped, fails the colour checks.
            p[0] = left ? 200 : 30;
            p[1] = top ? 180 : 60;
            p[2] = left == top ? 40 : 220;
        }
    return rgb;
}

std::vector<unsigned char> mapJpeg(bool progressive = false) {
    return test_support::encodeJpeg(mapPixels(48, 32), 48, 32, 95, progressive);
}

// JPEG is lossy, so each colour channel may be off by up to 8, far less than the gap between the
// fields. Alpha must be exactly 255: JPEG stores none, so the decoder has to fill it in.
bool near(const Color4B& c, int r, int g, int b) {
    return std::abs(c.r - r) <= 8 && std::abs(c.g - g) <= 8 && std::abs(c.b - b) <= 8 && c.a == 255;
}

// The pool owns the reference made by new. Tests wrap the result in a RefPtr to hold one of their
// own.
Texture2D* emptyTexture() {
    auto* texture = new Texture2D();
    texture->autorelease();
    return texture;
}

class JpegTextureTest : public ::testing::Test {
protected:
    // The cache lets go of its textures before the pool is drained, and both happen while the
    // stage member still exists. A test that never called resources() has an empty m_dir, and
    // nothing is deleted for it.
    void TearDown() override {
        TextureCache::purge();
        PoolManager::drain();
        FileUtils::getInstance()->setResourceRoot(m_oldRoot);
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir);
    }
    // A resource root of this test's own, holding these files.
    void resources(const std::vector<std::pair<std::string, std::vector<unsigned char>>>& files) {
        // The process id and the test name keep tests that run at the same time out of each
        // other's directory.
        m_dir =
            std::filesystem::temp_directory_path() / ("kestrel-jpeg-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The file names carry a "map/" prefix, and ofstream does not create directories.
        std::filesystem::create_directories(m_dir / "map");
        for (const auto& [name, bytes] : files) {
            // The stream closes at the end of each pass, so the bytes are on file before the
            // engine reads them.
            std::ofstream out(m_dir / name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        // The old root has to be read before the next line replaces it, or TearDown would have
        // nothing to put back.
        m_oldRoot = FileUtils::getInstance()->getResourceRoot();
        FileUtils::getInstance()->setResourceRoot(m_dir.string() + "/");
    }

    test_support::Stage stage{192, 128, 96, 64}; // a map at four times fills it
    std::filesystem::path m_dir;
    std::string m_oldRoot;
};

TEST_F(JpegTextureTest, BaselineAndProgressiveDecodeToOpaqueRgba) {
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        const std::vector<unsigned char> bytes = mapJpeg(progressive);
        RefPtr<Texture2D> texture(emptyTexture());
        ASSERT_TRUE(texture->initWithImageData(bytes.data(), bytes.size()));
        EXPECT_EQ(texture->getPixelsWide(), 48);
        EXPECT_EQ(texture->getPixelsHigh(), 32);
        // The samples lie at least 12 pixels from the field borders at x = 24 and y = 16, where
        // compression blends the colours.
        EXPECT_TRUE(near(texture->pixelAt(4, 4), 200, 180, 40)); // row 0 at the top
        EXPECT_TRUE(near(texture->pixelAt(44, 4), 30, 180, 220));
        EXPECT_TRUE(near(texture->pixelAt(4, 28), 200, 60, 220));
        EXPECT_TRUE(near(texture->pixelAt(44, 28), 30, 60, 40));
    }
}

TEST_F(JpegTextureTest, AJpegLoadedOverOtherPixelsForgetsTheirClearMargins) {
    // One opaque texel in a clear 4 x 4: the drawn box is that texel alone.
    std::vector<unsigned char> clear(4 * 4 * 4, 0);
    // Byte (1 * 4 + 1) * 4 + 3 = 23 is the alpha of the texel at (1, 1).
    clear[(1 * 4 + 1) * 4 + 3] = 255;
    RefPtr<Texture2D> texture(emptyTexture());
    ASSERT_TRUE(texture->initWithRGBA(clear.data(), 4, 4, true));
    EXPECT_EQ(texture->contentBox().x1 - texture->contentBox().x0, 1);
    const std::vector<unsigned char> bytes = mapJpeg();
    ASSERT_TRUE(texture->initWithJpegData(bytes.data(), bytes.size()));
    // A box left over from the first image would still be one texel wide. An opaque JPEG has to
    // reset it to the full 48 x 32.
    EXPECT_EQ(texture->contentBox().x0, 0);
    EXPECT_EQ(texture->contentBox().x1, 48);
    EXPECT_EQ(texture->contentBox().y1, 32);
}

TEST_F(JpegTextureTest, BrokenJpegDataFailsAndLeavesTheTextureEmpty) {
    const std::vector<unsigned char> good = mapJpeg();
    std::vector<unsigned char> scrambled = good;
    // Starting at 2 keeps the start marker, so the data still opens like a JPEG and the damage
    // lies behind it.
    for (std::size_t i = 2; i < 40 && i < scrambled.size(); ++i)
        scrambled[i] ^= 0x5A;
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"the start marker only", {0xFF, 0xD8, 0xFF}},
        {"truncated in the header", std::vector<unsigned char>(good.begin(), good.begin() + 30)},
        {"truncated in the pixels", std::vector<unsigned char>(good.begin(), good.begin() + good.size() / 2)},
        {"scrambled header", scrambled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Texture2D> texture(emptyTexture());
        // The same bytes go through the call that is not told the format and through the JPEG one.
        // Neither may leave a partly decoded image behind.
        EXPECT_FALSE(texture->initWithImageData(c.bytes.data(), c.bytes.size()));
        EXPECT_FALSE(texture->initWithJpegData(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(texture->getPixelsWide(), 0);
        EXPECT_TRUE(texture->pixels().empty());
    }
    RefPtr<Texture2D> texture(emptyTexture());
    EXPECT_FALSE(texture->initWithJpegData(nullptr, 0));
    // Good bytes load by the same route, so the failures above come from the damage. It also shows
    // that a texture can be filled after a failed attempt.
    EXPECT_TRUE(texture->initWithImageData(good.data(), good.size())); // the control
}

TEST_F(JpegTextureTest, TheCacheLoadsJpegArtAndTreatsABrokenOneAsMissing) {
    const std::vector<unsigned char> good = mapJpeg();
    resources(
        {{"map/map_1.jpg", good}, {"map/map_broken.jpg", std::vector<unsigned char>(good.begin(), good.begin() + 40)}});
    TextureCache* cache = TextureCache::getInstance();

    stage.director()->setPlaceholderArtEnabled(false);
    Texture2D* map = cache->addImage("map/map_1.jpg");
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->isPlaceholder());
    EXPECT_EQ(map->getPixelsWide(), 48);
    EXPECT_EQ(cache->addImage("map/map_broken.jpg"), nullptr);
    EXPECT_EQ(cache->addImage("map/map_missing.jpg"), nullptr);

    stage.director()->setPlaceholderArtEnabled(true);
    // This path already failed above with placeholders off. Asking again must give the
    // placeholder, so the earlier failure may not stick.
    Texture2D* broken = cache->addImage("map/map_broken.jpg");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->isPlaceholder());
}

TEST_F(JpegTextureTest, GoldenJpegMap) {
    // The file must be in place before Sprite::create asks for it.
    resources({{"map/map_1.jpg", mapJpeg()}});
    Scene* scene = Scene::create();
    Sprite* map = Sprite::create("map/map_1.jpg");
    ASSERT_NE(map, nullptr);
    map->setAnchorPoint(Point(0, 0));
    map->setScale(4);
    scene->addChild(map);
    stage.run(scene);
    stage.director()->drawFrame();
    test_support::expectMatchesGolden(*stage.director()->getFrameBuffer(), kRender + "golden_jpeg_map.png");
}

} // namespace
