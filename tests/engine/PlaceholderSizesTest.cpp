// The size table of placeholder art: what a line may hold, how names match with and without the
// high-resolution mark, and that both kinds of missing art (image files and atlas frames) take it.
#include "engine/PlaceholderArt.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The size table outlives a single test, so TearDown empties it and no test here sees another's
// sizes. The stage is a member, hence rebuilt for each test and still alive while TearDown runs.
class PlaceholderSizesTest : public ::testing::Test {
protected:
    void SetUp() override { stage.director()->setPlaceholderArtEnabled(true); }
    void TearDown() override { setPlaceholderSizes({}); }
    test_support::Stage stage;
};

TEST_F(PlaceholderSizesTest, GoodTablesParseWithCommentsBlanksAndTheHiResMarkFolded) {
    PlaceholderSizes sizes;
    std::string error;
    ASSERT_TRUE(parsePlaceholderSizes("# header\n"
                                      "\n"
                                      "logo/cover.jpg 320x480\r\n"
                                      "  panel@2x.png\t200.5x40   # trailing note\n"
                                      "headline_0.png 320x100",
                                      sizes, error))
        << error;
    EXPECT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes.at("logo/cover.jpg"), Size(320, 480));
    EXPECT_EQ(sizes.at("panel.png"), Size(200.5f, 40));
    EXPECT_EQ(sizes.at("headline_0.png"), Size(320, 100));
}

TEST_F(PlaceholderSizesTest, BrokenLinesAreRefusedWithTheirLineAndLeaveTheTableAlone) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a.png\n", "1: wants NAME WIDTHxHEIGHT"},
        {"a.png 10x10 20x20\n", "1: wants NAME WIDTHxHEIGHT"},
        {"# ok\na.png 10\n", "2: \"10\" is not WIDTHxHEIGHT"},
        {"a.png 0x10\n", "1: \"0x10\""},
        {"a.png 10x-4\n", "1: \"10x-4\""},
        {"a.png 10x4096\n", "1: \"10x4096\""},
        {"a.png nanxinf\n", "1: \"nanxinf\""},
        {"a.png 10x10\na@2x.png 20x20\n", "2: \"a@2x.png\" is given twice"},
    };
    for (const auto& [text, expected] : cases) {
        PlaceholderSizes sizes = {{"kept.png", Size(1, 1)}};
        std::string error;
        EXPECT_FALSE(parsePlaceholderSizes(text, sizes, error)) << text;
        // rfind with position 0 can match at the start and nowhere else, so this is a prefix test
        // and the rest of the message is free to change.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << text << " gave: " << error;
        EXPECT_EQ(sizes.size(), 1u) << text;
    }
}

TEST_F(PlaceholderSizesTest, ImagesAndFramesTakeTheirSizeFromTheTableOthersStay64) {
    setPlaceholderSizes({{"logo/cover.jpg", Size(320, 480)}, {"headline_0.png", Size(320, 100)}});
    EXPECT_EQ(placeholderSizeFor("logo/cover@2x.jpg"), Size(320, 480));
    EXPECT_EQ(placeholderSizeFor("logo/cover.jpg"), Size(320, 480));
    EXPECT_EQ(placeholderSizeFor("logo/cover@2x.png"), kPlaceholderSize) << "the extension is part of the name";
    EXPECT_EQ(placeholderSizeFor("other/cover@2x.jpg"), kPlaceholderSize);

    Texture2D* cover = TextureCache::getInstance()->addImage("logo/cover@2x.jpg");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isPlaceholder());
    EXPECT_EQ(cover->getContentSize(), Size(320, 480));
    EXPECT_EQ(cover->getPixelsWide(), 640) << "at the content scale of 2";

    // Frame names go through the same table as image files, so the missing atlas frame gets its
    // listed 320 by 100.
    Sprite* bar = Sprite::createWithSpriteFrameName("headline_0.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(320, 100));
    EXPECT_EQ(SpriteFrameCache::getInstance()->spriteFrameByName("headline_0.png")->getRect(), Rect(0, 0, 320, 100));
    Sprite* other = Sprite::create("forGui/unknown@2x.png");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getContentSize(), kPlaceholderSize);

    // Emptying the table takes effect at once: the name that gave 320 by 480 above is back at the
    // default.
    setPlaceholderSizes({});
    EXPECT_EQ(placeholderSizeFor("logo/cover@2x.jpg"), kPlaceholderSize);
}

// The table the host reads from the packaged assets must stay readable.
TEST_F(PlaceholderSizesTest, ThePackagedTableLoadsAndAMissingOneIsAnError) {
    PlaceholderSizes sizes;
    std::string error;
    ASSERT_TRUE(loadPlaceholderSizes(std::string(KESTREL_SOURCE_DIR) + "/assets/placeholder-sizes.txt", sizes, error))
        << error;
    EXPECT_EQ(sizes.at("logo/cover.jpg"), Size(320, 480));
    // This entry has to exist, but its size may change freely; the cover above is pinned to 320 by
    // 480.
    EXPECT_GT(sizes.count("headline_0.png"), 0u);
    EXPECT_FALSE(loadPlaceholderSizes(std::string(KESTREL_SOURCE_DIR) + "/assets/no-such-table.txt", sizes, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

} // namespace
