/*
 * Checks a label that draws its text as ten sprites in one batch: a shadow at the back, eight
 * outline copies around the text, and the text on top. The tests reach into the batch by tag and
 * compare position, colour, draw order and texture. Colour and shadow offset changes show at once,
 * while a new stroke size waits for the next setString, which switches all ten sprites to a new
 * texture. Each test creates a Stage before its first label.
 */
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"

#include "engine/FontCache.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

const char* const kFont = "fonts/FZLBJW--GB1-0.ttf";

// Looks only at the first child and gives null if there is none or it is not a batch.
SpriteBatchNode* batchOf(LabelExtShadow* label) {
    return label->getChildren().empty() ? nullptr : dynamic_cast<SpriteBatchNode*>(label->getChildren().front());
}

// Needs a label that already has its batch, as the batch pointer is used unchecked. An unknown tag
// or a child of another type gives null.
Sprite* copyOf(LabelExtShadow* label, int tag) {
    return dynamic_cast<Sprite*>(batchOf(label)->getChildByTag(tag));
}

// Outline copy tag -> direction in stroke sizes.
const struct {
    // The tag doubles as the z order, so the values 1 to 8 keep the outline above the shadow at 0
    // and below the text at 22.
    int tag;
    Point direction;
} kOutline[] = {{1, {-1, -1}}, {2, {-1, 0}}, {3, {-1, 1}}, {4, {0, -1}},
                {5, {0, 1}},   {6, {1, -1}}, {7, {1, 0}},  {8, {1, 1}}};

} // namespace

TEST(LabelExtShadow, EightOutlineCopiesBehindTheTextAndAShadowBehindThem) {
    test_support::Stage stage;
    LabelExtShadow* label = LabelExtShadow::create("Lv.99", kFont, 16, Color4B{0, 0, 0, 255});
    ASSERT_NE(label, nullptr);
    SpriteBatchNode* batch = batchOf(label);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getPosition(), PointZero);
    // Eight outline copies, one text and one shadow.
    EXPECT_EQ(batch->getChildrenCount(), 10u);

    Sprite* text = copyOf(label, LabelExtShadow::kTextTag);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getZOrder(), 22);
    EXPECT_EQ(text->getPosition(), PointZero);
    EXPECT_EQ(text->getColor(), Color3White);
    EXPECT_EQ(label->getContentSize(), text->getContentSize());
    // The width matches that of a plain label with the same text and font, so outline and shadow
    // add nothing to the size that layouts see.
    EXPECT_NEAR(label->getContentSize().width, LabelTTF::create("Lv.99", kFont, 16)->getContentSize().width, 0.5f);

    for (const auto& c : kOutline) {
        Sprite* copy = copyOf(label, c.tag);
        ASSERT_NE(copy, nullptr) << c.tag;
        EXPECT_EQ(copy->getZOrder(), c.tag);
        EXPECT_EQ(copy->getPosition(), c.direction) << c.tag;
        EXPECT_EQ(copy->getColor(), Color3Black);
        // One shared texture is what lets a single batch hold all the copies.
        EXPECT_EQ(copy->getTexture(), text->getTexture());
    }
    // The default offset (1, -1) beyond the outline copy towards it: 2 right, 2 down.
    Sprite* shadow = copyOf(label, LabelExtShadow::kShadowTag);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getZOrder(), 0);
    EXPECT_EQ(shadow->getPosition(), Point(2, -2));
    EXPECT_EQ(shadow->getColor(), Color3Black);
    EXPECT_EQ(shadow->getOpacity(), 255);
}

TEST(LabelExtShadow, TransparentShadowColourShowsNoShadow) {
    test_support::Stage stage;
    LabelExtShadow* label = LabelExtShadow::create("12", kFont, 14, Color4B{0, 0, 0, 0});
    // A fully transparent colour still creates the shadow sprite, with opacity 0, so a later
    // colour can bring it into view without rebuilding the label.
    EXPECT_EQ(copyOf(label, LabelExtShadow::kShadowTag)->getOpacity(), 0);
    label->setShadowColor(Color4B{10, 20, 30, 128});
    EXPECT_EQ(copyOf(label, LabelExtShadow::kShadowTag)->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(copyOf(label, LabelExtShadow::kShadowTag)->getOpacity(), 128);
}

namespace {

struct OffsetCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    Size offset;
    Point position;
};

// With stroke size 1 the shadow stands at the outline copy towards the offset, plus the offset.
const OffsetCase kOffsetCases[] = {
    {"DownRight", {1, -1}, {2, -2}}, {"UpLeft", {-2, 3}, {-3, 4}},     {"Right", {3, 0}, {4, 0}},
    {"Down", {0, -2}, {0, -3}},      {"Up", {0, 2}, {0, 3}},           {"Left", {-1, 0}, {-2, 0}},
    {"UpRight", {1, 1}, {2, 2}},     {"DownLeft", {-1, -1}, {-2, -2}}, {"ZeroLeavesItWhereItWas", {0, 0}, {2, -2}},
};

} // namespace

class LabelExtShadowOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(LabelExtShadowOffset, PlacesTheShadow) {
    test_support::Stage stage;
    const OffsetCase& c = GetParam();
    LabelExtShadow* label = LabelExtShadow::create("88", kFont, 16, Color4B{0, 0, 0, 255});
    label->setShadowOffset(c.offset);
    // Only the sign of each offset axis picks the outline copy. For (-2,3) that copy is at (-1,1),
    // and adding the offset gives (-3,4). An axis of 0 adds no step, so (3,0) ends at (4,0). A
    // zero offset is stored, as the next check shows, but the shadow keeps its default place at
    // (2,-2).
    EXPECT_EQ(copyOf(label, LabelExtShadow::kShadowTag)->getPosition(), c.position);
    EXPECT_EQ(label->getShadowOffset(), c.offset);
}

INSTANTIATE_TEST_SUITE_P(LabelExtShadow, LabelExtShadowOffset, ::testing::ValuesIn(kOffsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LabelExtShadow, StrokeSizeTakesEffectAtTheNextText) {
    test_support::Stage stage;
    LabelExtShadow* label = LabelExtShadow::create("1", kFont, 16, Color4B{0, 0, 0, 255});
    label->setStrokeSize(2);
    // Setting the size moves nothing yet: the upper right copy is still one unit out.
    EXPECT_EQ(copyOf(label, 8)->getPosition(), Point(1, 1));
    label->setString("100");
    for (const auto& c : kOutline)
        EXPECT_EQ(copyOf(label, c.tag)->getPosition(), c.direction * 2) << c.tag;
    // The shadow follows the wider stroke: (1,-1) times 2 plus the default offset (1,-1) is
    // (3,-3).
    EXPECT_EQ(copyOf(label, LabelExtShadow::kShadowTag)->getPosition(), Point(3, -3));
}

TEST(LabelExtShadow, NewTextSwitchesEveryCopyToTheNewTexture) {
    test_support::Stage stage;
    LabelExtShadow* label = LabelExtShadow::create("1", kFont, 16, Color4B{0, 0, 0, 255});
    label->setTextColor(Color3B{255, 200, 0});
    label->setStrokeColor(Color3B{90, 0, 0});
    // Taken before the text changes, as a base for the check that the longer text widens the
    // label.
    const float narrow = label->getContentSize().width;
    label->setString("1000000");
    EXPECT_EQ(label->getString(), "1000000");
    EXPECT_GT(label->getContentSize().width, narrow);
    Texture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(batchOf(label)->getTexture(), texture);
    EXPECT_EQ(batchOf(label)->getChildrenCount(), 10u);
    // Every child must take both the new texture and its size. One left behind would show the old
    // text, or the new one cut to the old width. The cast relies on the batch holding nothing but
    // sprites.
    for (Node* child : batchOf(label)->getChildren()) {
        auto* sprite = static_cast<Sprite*>(child);
        EXPECT_EQ(sprite->getTexture(), texture);
        EXPECT_EQ(sprite->getContentSize(), texture->getContentSize());
    }
    // The draw order has to survive the switch too, or the outline could end up covering the text.
    EXPECT_EQ(copyOf(label, LabelExtShadow::kTextTag)->getZOrder(), 22);
    EXPECT_EQ(copyOf(label, LabelExtShadow::kShadowTag)->getZOrder(), 0);
    EXPECT_EQ(copyOf(label, 5)->getZOrder(), 5);
    // Colours survive the new text.
    EXPECT_EQ(copyOf(label, LabelExtShadow::kTextTag)->getColor(), (Color3B{255, 200, 0}));
    EXPECT_EQ(copyOf(label, 3)->getColor(), (Color3B{90, 0, 0}));
    EXPECT_EQ(copyOf(label, LabelExtShadow::kShadowTag)->getPosition(), Point(2, -2));
}

TEST(LabelExtShadow, TextWithoutAFontLeavesTheLabelAsItWas) {
    test_support::Stage stage;
    LabelExtShadow* label = LabelExtShadow::create("keep", kFont, 16, Color4B{0, 0, 0, 255});
    ASSERT_NE(label, nullptr);
    Texture2D* before = label->getTexture();
    const Size size = label->getContentSize();
    // Cached fonts are dropped first, so that the new text cannot be drawn with one loaded
    // earlier. The fallback then points to a file that does not exist.
    FontCache::purge();
    FontCache::getInstance()->setFallbackFontFile("/nonexistent/font.ttc");
    label->setString("lost");
    // A failed change is all or nothing: string, texture and size stay together at their old
    // values.
    EXPECT_EQ(label->getString(), "keep");
    EXPECT_EQ(label->getTexture(), before);
    EXPECT_EQ(label->getContentSize(), size);
    // With no earlier text to keep, the same failure makes create return null.
    EXPECT_EQ(LabelExtShadow::create("x", kFont, 16, Color4B{0, 0, 0, 0}), nullptr);
}

TEST(LabelExtShadow, EmptyTextClearsTheLabel) {
    test_support::Stage stage;
    // Empty text is not a failure: create still returns a label, and that label can take real text
    // later.
    LabelExtShadow* blank = LabelExtShadow::create("", kFont, 16, Color4B{0, 0, 0, 0});
    ASSERT_NE(blank, nullptr);
    blank->setString("12");
    EXPECT_GT(blank->getContentSize().width, 0);
    LabelExtShadow* label = LabelExtShadow::create("00:59", kFont, 16, Color4B{0, 0, 0, 255});
    label->setString("");
    EXPECT_EQ(label->getString(), "");
    // Clearing must also reset the size, so that the label does not go on taking up the width of
    // its old text.
    EXPECT_EQ(label->getContentSize().width, 0);
}
