/*
 * Checks how resource names lead to files, textures and sprite frames when a downloaded copy in
 * the writable directory may replace the packaged one. KitFiles plants both kinds of file, the
 * lookups are called with the packaged name, and the result is judged by the returned path, a
 * pixel's colour, or the recorded log and message boxes. The copy is looked for under the name
 * with its first slash turned into an underscore. Loaded frames stay in SpriteFrameCache, so a
 * test that needs a fresh load purges it first.
 */
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/ResourceName.h"

#include "Classes/SkeletonFramework/Kit/KitFiles.h"
#include "support/Stage.h"

#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(ResourceNameTest, OnlyPlainRelativeNamesPass) {
    // Two dots in a row are refused wherever they stand, so "a..b.png" fails although it climbs
    // nowhere. The last name is built with an explicit length of 3 to keep its NUL byte, which a
    // plain literal would end at.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"forGui/headline@2x.png", true},
        {"icon.png", true},
        {"a/b/c.png", true},
        {"", false},
        {"../x", false},
        {"text/../../x", false},
        {"a..b.png", false},
        {"/etc/passwd", false},
        {"forGui\\x.png", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(isPlainResourceName(name), plain) << name;
}

class ResourceLookupTest : public ::testing::Test {
protected:
    // Both records outlive a test, and several checks below assert that a line is absent, so each
    // test starts with them empty.
    void SetUp() override {
        clearLogRecord();
        clearMessageBoxRecord();
    }
    test_support::Stage stage;
    test_support::KitFiles files;

    // The texture rect is in points while pixelAt takes pixels, hence the scale: at a scale of 2,
    // an origin of (4, 0) points is read at pixel (8, 0).
    static Color4B topLeftPixel(Sprite* sprite) {
        Texture2D* texture = sprite->getTexture();
        const Rect rect = sprite->getTextureRect();
        const float scale = texture->getContentScale();
        return texture->pixelAt(static_cast<int>(rect.origin.x * scale), static_cast<int>(rect.origin.y * scale));
    }
    void packageAtlas() const {
        files.packagedFixture("forGui/kit_atlas.plist", "kit_atlas.plist");
        files.packagedFixture("forGui/kit_atlas.png", "kit_atlas.png");
    }
    // Only the plist carries the flattened folder name; its texture lies beside it under the plain
    // name. The new image has other colours, blue for red and yellow for green, so one pixel tells
    // which texture a frame came from.
    void downloadAtlas() const {
        files.downloadedFixture("forGui_kit_atlas.plist", "kit_atlas.plist");
        files.downloadedFixture("kit_atlas.png", "kit_atlas_new.png");
    }
};

TEST_F(ResourceLookupTest, FileLookupPrefersTheDownloadedCopy) {
    // Without a copy the name comes back unchanged and nothing is logged.
    EXPECT_EQ(getFile("text/cg.plist"), "text/cg.plist");
    EXPECT_FALSE(logContains("打开文件成功"));

    files.downloaded("text_cg.plist", "<plist/>");
    EXPECT_EQ(getFile("text/cg.plist"), files.writable() + "text_cg.plist");
    EXPECT_TRUE(logContains("------------------------>打开文件成功<-----------------------------"));
    // Only the first slash is replaced; a name without one is taken as it is.
    files.downloaded("a_b/c.csv", "x");
    files.downloaded("config.plist", "x");
    // "a/b/c.csv" becomes "a_b/c.csv", so the copy lies in a folder "a_b" and not in a file called
    // "a_b_c.csv".
    EXPECT_EQ(getNativeFile("a/b/c.csv"), files.writable() + "a_b/c.csv");
    EXPECT_EQ(getNativeFile("config.plist"), files.writable() + "config.plist");
    // A directory of that name is not a copy.
    files.downloaded("dir_x/keep", "x");
    EXPECT_EQ(getFile("dir/x"), "dir/x");
}

TEST_F(ResourceLookupTest, HostileNamesNeverReachOutsideTheWritableDirectory) {
    // "text/../../secret" would become ".../writable/text_../../secret", which is base()/secret.
    files.write(files.base() + "secret", "outside");
    // These sit exactly where flattening "/etc/passwd" and "../x" would lead. A lookup that
    // skipped the name check would find them, so the empty path below proves that the name itself
    // was refused.
    files.downloaded("_etc/passwd", "planted");
    files.downloaded(".._x", "planted");
    for (const std::string name : {"text/../../secret", "/etc/passwd", "../x", "a\\b"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(downloadedCopyPath(name), "");
        EXPECT_EQ(getFile(name), name);
    }
}

TEST_F(ResourceLookupTest, TexturesAndSpritesPreferTheDownloadedCopy) {
    files.packagedFixture("forGui/squared.png", "kit_atlas.png");
    Sprite* packaged = getSprite("forGui/squared.png");
    ASSERT_NE(packaged, nullptr);
    EXPECT_EQ(topLeftPixel(packaged).r, 255) << "red: the packaged image";

    files.downloadedFixture("forGui_squared.png", "kit_atlas_new.png");
    // The packaged image is already loaded under the same name, yet the copy wins as soon as it
    // exists.
    Sprite* downloaded = getSprite("forGui/squared.png");
    ASSERT_NE(downloaded, nullptr);
    EXPECT_EQ(topLeftPixel(downloaded).b, 255) << "blue: the downloaded copy";
    Texture2D* texture = addTexture2DCache("forGui/squared.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelAt(0, 0).b, 255);

    EXPECT_EQ(getSprite("forGui/missing.png"), nullptr);
    EXPECT_EQ(addTexture2DCache("forGui/missing.png"), nullptr);
}

TEST_F(ResourceLookupTest, AMissingImageIsReadOnce) {
    clearLogRecord();
    EXPECT_EQ(getSprite("forGui/missing.png"), nullptr);
    // Counts the logged failures for this one path; a lookup that tried it a second time would
    // give 2.
    int reads = 0;
    for (const std::string& line : logRecord())
        reads += line.find("cannot read image 'forGui/missing.png'") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reads, 1);
}

TEST_F(ResourceLookupTest, PackagedAtlasLoadsOnDemand) {
    packageAtlas();
    // With no frame cached and no atlas to load, the result is null. This failed attempt must not
    // spoil the next one.
    EXPECT_EQ(getSprite("red.png", "forGui/missing.plist"), nullptr);
    Sprite* red = getSprite("red.png", "forGui/kit_atlas.plist");
    ASSERT_NE(red, nullptr) << "the atlas is loaded when the frame is not cached";
    EXPECT_EQ(topLeftPixel(red).r, 255);
    EXPECT_EQ(getSprite("blue.png", "forGui/kit_atlas.plist"), nullptr) << "a frame the atlas lacks";

    // Drops the frames that getSprite loaded, so the ones checked next can only come from
    // addSpriteFrameCache.
    SpriteFrameCache::purge();
    EXPECT_TRUE(addSpriteFrameCache("forGui/kit_atlas.png", "forGui/kit_atlas.plist"));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("green.png"));
    EXPECT_FALSE(logContains("找到下载数据"));
}

TEST_F(ResourceLookupTest, DownloadedAtlasWinsWithItsOwnTexture) {
    packageAtlas();
    downloadAtlas();
    EXPECT_TRUE(addSpriteFrameCache("forGui/kit_atlas.png", "forGui/kit_atlas.plist"));
    EXPECT_TRUE(logContains("找到下载数据并增加到纹理容器中去........................................."));
    EXPECT_TRUE(logContains("plist: " + files.writable() + "forGui_kit_atlas.plist"));
    EXPECT_TRUE(logContains("png: " + files.writable() + "kit_atlas.png"));
    Sprite* red = getSprite("red.png", "forGui/kit_atlas.plist");
    ASSERT_NE(red, nullptr);
    // "red.png" is only the frame's name; the downloaded image is blue at that place.
    EXPECT_EQ(topLeftPixel(red).b, 255) << "the frame is cut from the downloaded texture";
}

TEST_F(ResourceLookupTest, SpriteLoadsTheDownloadedAtlasQuietly) {
    packageAtlas();
    downloadAtlas();
    Sprite* green = getSprite("green.png", "forGui/kit_atlas.plist");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(topLeftPixel(green).g, 255);
    // Green and yellow both have full green, so it is the red channel that tells the two textures
    // apart.
    EXPECT_EQ(topLeftPixel(green).r, 255) << "yellow: from the downloaded texture";
    // Loading through getSprite uses the same copy but leaves out the log lines that
    // addSpriteFrameCache writes.
    EXPECT_FALSE(logContains("找到下载数据"));
}

TEST_F(ResourceLookupTest, BrokenDownloadedPlistShowsTheMessageBoxAndSkipsThePackage) {
    const std::string noMetadata = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict/>"
                                   "</dict></plist>";
    // Everything but the texture name is well formed, so these cases can fail only because of the
    // name.
    const auto withTexture = [](const std::string& name) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict/><key>metadata</key>"
               "<dict><key>textureFileName</key><string>" +
               name + "</string></dict></dict></plist>";
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not a plist", "garbage <<<"},
        {"empty file", ""},
        {"no metadata", noMetadata},
        {"texture outside the writable directory", withTexture("../package/forGui/kit_atlas.png")},
        {"absolute texture path", withTexture("/etc/passwd")},
        {"empty texture name", withTexture("")},
    };
    // The packaged atlas is intact, so a fallback to it would succeed and show up as a cached
    // "red.png".
    packageAtlas();
    for (const auto& [name, plist] : cases) {
        SCOPED_TRACE(name);
        SpriteFrameCache::purge();
        clearMessageBoxRecord();
        files.downloaded("forGui_kit_atlas.plist", plist);
        EXPECT_FALSE(addSpriteFrameCache("forGui/kit_atlas.png", "forGui/kit_atlas.plist"));
        EXPECT_EQ(getSprite("red.png", "forGui/kit_atlas.plist"), nullptr);
        const auto boxes = messageBoxRecord();
        // One box for each of the two calls above. The ASSERT ends the test before boxes[0] is
        // read from a shorter list.
        ASSERT_EQ(boxes.size(), 2u);
        // The box names the packaged plist that was asked for, not the path of the broken copy.
        EXPECT_EQ(boxes[0], std::make_pair(std::string("load plist error"), std::string("forGui/kit_atlas.plist")));
        EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("red.png")) << "the package was not tried";
    }
}

TEST_F(ResourceLookupTest, PlaceholderArtStandsInForMissingFrames) {
    packageAtlas();
    // With this switch on, a missing frame gives a placeholder sprite instead of null, while
    // frames that exist keep their own texture.
    stage.director()->setPlaceholderArtEnabled(true);
    Sprite* missing = getSprite("nothing.png", "forGui/kit_atlas.plist");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->getTexture()->isPlaceholder());
    Sprite* red = getSprite("red.png", "forGui/kit_atlas.plist");
    ASSERT_NE(red, nullptr);
    EXPECT_FALSE(red->getTexture()->isPlaceholder());
}

} // namespace
