// Missing art keeps a screen's layout: every picture, frame and half is a node of its placeholder size,
// the same size the placeholder art draws, never null and never zero-size.
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"

#include "support/Stage.h"

#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/PlaceholderArt.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// Fills the table of placeholder sizes before each test and empties it afterwards, since it is set
// through a free function and does not belong to the fixture. Pictures are looked up by path and
// extension, frames by frame name alone.
class ScreenArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlaceholderSizes sizes;
        sizes["forGui/listed.png"] = Size(120, 40);
        sizes["listed.png"] = Size(90, 30);
        setPlaceholderSizes(std::move(sizes));
    }
    void TearDown() override { setPlaceholderSizes({}); }

    test_support::Stage stage;
};

// The node is made through a function because the case table is built before any test runs, when
// there is neither a Stage nor a filled size table.
struct ArtCase {
    const char* name;
    std::function<Node*()> make;
    Size size;
};

// A listed size wins over the layout's size, which wins over the default 64 by 64. Halves cut only
// the width, so 120 by 40 becomes 60 by 40, but a size passed in for a half is used as given. The
// placeholder art test picks cases by index, so new ones belong at the end.
const ArtCase kArtCases[] = {
    {"a picture the table does not list", [] { return screen_kit::picture("forGui/unlisted"); }, Size(64, 64)},
    {"a listed picture", [] { return screen_kit::picture("forGui/listed"); }, Size(120, 40)},
    {"a listed picture, whatever the layout says",
     [] { return screen_kit::picture("forGui/listed", "png", Size(10, 10)); }, Size(120, 40)},
    {"an unlisted picture with the layout's size",
     [] { return screen_kit::picture("forGui/unlisted", "jpg", Size(320, 480)); }, Size(320, 480)},
    {"a frame the table does not list", [] { return screen_kit::frame("unlisted.png", "forGui/atlas"); }, Size(64, 64)},
    {"a listed frame", [] { return screen_kit::frame("listed.png", "forGui/atlas", Size(10, 10)); }, Size(90, 30)},
    {"an unlisted frame with the layout's size",
     [] { return screen_kit::frame("unlisted.png", "forGui/atlas", Size(28, 28)); }, Size(28, 28)},
    {"half of an unlisted picture", [] { return screen_kit::halfPicture("forGui/unlisted", true); }, Size(32, 64)},
    {"half of a listed picture", [] { return screen_kit::halfPicture("forGui/listed", false); }, Size(60, 40)},
    {"an unlisted half with the layout's size",
     [] { return screen_kit::halfPicture("forGui/unlisted", false, Size(16, 16)); }, Size(16, 16)},
};

// Layout code can position the empty node just like a real picture: it has the expected size and
// is placed by its centre.
TEST_F(ScreenArtTest, MissingArtGivesAnEmptyNodeOfThePlaceholderSizeAnchoredAtItsCentre) {
    for (const ArtCase& c : kArtCases) {
        SCOPED_TRACE(c.name);
        Node* node = c.make();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(dynamic_cast<Sprite*>(node), nullptr) << "nothing is drawn without the art";
        EXPECT_EQ(node->getContentSize(), c.size);
        EXPECT_EQ(node->getAnchorPoint(), Point(0.5f, 0.5f));
        EXPECT_FALSE(node->isIgnoreAnchorPointForPosition());
    }
}

TEST_F(ScreenArtTest, WithPlaceholderArtTheSameNamesDrawAtTheSameSizes) {
    stage.director()->setPlaceholderArtEnabled(true);
    // Cases 3, 6 and 9 are left out because their size comes from the caller and not from the
    // table. Case 2 asks for the same listed picture as case 1.
    const ArtCase* const drawn[] = {&kArtCases[0], &kArtCases[1], &kArtCases[4],
                                    &kArtCases[5], &kArtCases[7], &kArtCases[8]};
    for (const ArtCase* c : drawn) {
        SCOPED_TRACE(c->name);
        Node* node = c->make();
        ASSERT_NE(dynamic_cast<Sprite*>(node), nullptr);
        EXPECT_EQ(node->getContentSize(), c->size);
    }
    stage.director()->setPlaceholderArtEnabled(false);
}

// Unlike picture and frame, these two lookups return null when the art is absent, so their callers
// have to check.
TEST_F(ScreenArtTest, ThePlainLookupsAreNullWithoutTheArt) {
    EXPECT_EQ(screen_kit::sprite("forGui/listed"), nullptr);
    EXPECT_EQ(screen_kit::frameSprite("listed.png", "forGui/atlas"), nullptr);
    Node* half = screen_kit::halfPicture("forGui/listed", true);
    // Switching an empty half to the other side must not touch its size, as there is no texture to
    // cut again.
    screen_kit::setHalf(half, "forGui/listed", false);
    EXPECT_EQ(half->getContentSize(), Size(60, 40)) << "an empty half stays as it is";
}

TEST_F(ScreenArtTest, ABoxKeepsItsSizeWithoutItsPicture) {
    Node* box = screen_kit::scale9Box("forGui/unlisted", Size(200, 90));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(200, 90));
    EXPECT_EQ(box->getAnchorPoint(), Point(0.5f, 0.5f));
}

// The third argument is the number of glyphs. Eleven counted from 0 just reach the colon, which
// follows 9 in ASCII, so a time such as 12:05 can be drawn.
TEST_F(ScreenArtTest, DigitsReadAsAPlainLabelWithoutTheStripAndAsTheStripWithIt) {
    Node* plain = screen_kit::digitStrip("12:05", "forGui/no07", 11, 10);
    auto* label = dynamic_cast<LabelTTF*>(plain);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "12:05");
    EXPECT_NE(dynamic_cast<LabelTTF*>(screen_kit::digitStrip("7", "forGui/no07", 0, 10)), nullptr)
        << "a strip of no glyphs is no strip";

    stage.director()->setPlaceholderArtEnabled(true);
    auto* strip = dynamic_cast<LabelAtlas*>(screen_kit::digitStrip("12:05", "forGui/no07", 11, 10));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getString(), "12:05");
    stage.director()->setPlaceholderArtEnabled(false);
}

} // namespace
