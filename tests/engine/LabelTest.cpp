/*
 * Checks how text becomes lines, sizes and pixels, from UTF-8 decoding and line breaking up to
 * labels drawn with TrueType fonts, character maps and bitmap fonts. The wrapping tests pass in
 * their own width function and so need no font, while the tests that create labels set up a Stage
 * first. Expected sizes are in points and textures are in pixels, two to a point. The font caches
 * and the log record are shared by the whole process, so tests that depend on their state clear
 * them at the start, and those that leave something behind purge it at the end. In the
 * parameterised suites the name of a case becomes the name of its test.
 */
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/TextUtils.h"
#include "engine/Texture2D.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

const char* const kFont = "fonts/FZLBJW--GB1-0.ttf"; // not packaged: falls back to the CJK font

// The height of one unwrapped line, used as the unit for counting lines. It creates a label, so
// the caller needs its Stage up first.
float lineHeightOf(float fontSize) {
    return LabelTTF::create("Ag", kFont, fontSize)->getContentSize().height;
}

std::u32string u32(const char* utf8) {
    return utf8ToUtf32(utf8);
}

std::string fixture(const char* name) {
    return std::string(KESTREL_SOURCE_DIR) + "/tests/engine/fixtures/text/" + name;
}

} // namespace

// ---- wrapping, with every character one unit wide ----

namespace {

struct WrapCase {
    const char* name;
    const char* text;
    // Counted in characters, as each is one unit wide. At 0 nothing is wrapped, but newlines still
    // break.
    float width;
    std::vector<const char*> lines;
};

} // namespace

class LabelWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(LabelWrap, BreaksWhereTheRulesAllow) {
    const WrapCase& c = GetParam();
    // Spaces count as one unit too, so "aaa bbb" measures 7 and just fits a width of 7: a line may
    // be as wide as the limit.
    std::vector<std::u32string> got = wrapText(u32(c.text), c.width, [](char32_t) { return 1.0f; });
    std::vector<std::u32string> want;
    // The expected lines go through the same decoder, so the comparison is by character and not by
    // byte.
    for (const char* line : c.lines)
        want.push_back(u32(line));
    EXPECT_EQ(got, want);
}

// Spaces are dropped where a line breaks but kept at the start of a paragraph. A word longer than
// the width starts on a line of its own and is then cut by character: "ab abcdefgh" at 4 gives
// "ab", "abcd", "efgh", without filling the rest of the first line. Chinese text may break between
// any two characters, so "ab一二三" at 3 gives "ab一" and "二三". A "\r\n" pair counts as one break.
INSTANTIATE_TEST_SUITE_P(Label, LabelWrap,
                         ::testing::Values(WrapCase{"AtSpaces", "aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
                                           WrapCase{"SpacesAtBreakDropped", "aaa   bbb", 4, {"aaa", "bbb"}},
                                           WrapCase{"BetweenAnyCjk", "一二三四五", 2, {"一二", "三四", "五"}},
                                           WrapCase{"CjkAfterLatin", "ab一二三", 3, {"ab一", "二三"}},
                                           WrapCase{"LongWordByCharacter", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                                           WrapCase{"LongWordAfterShort", "ab abcdefgh", 4, {"ab", "abcd", "efgh"}},
                                           WrapCase{"NewlineAlways", "a\nb", 0, {"a", "b"}},
                                           WrapCase{"NewlineInsideWrap", "ab\r\ncd ef", 5, {"ab", "cd ef"}},
                                           WrapCase{"EmptyLineKept", "a\n\nb", 10, {"a", "", "b"}},
                                           WrapCase{"LeadingSpacesOfParagraphKept", "  ab", 10, {"  ab"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- UTF-8 ----

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string decoded;
};

} // namespace

class LabelUtf8 : public ::testing::TestWithParam<Utf8Case> {};

// Broken text must not only decode as expected but also give a label with a width and a texture.
// The length function has to agree with the decoder on how many characters there are.
TEST_P(LabelUtf8, InvalidBytesBecomeReplacementsAndLabelsSurvive) {
    test_support::Stage stage;
    const Utf8Case& c = GetParam();
    EXPECT_EQ(utf8ToUtf32(c.bytes), c.decoded);
    EXPECT_EQ(utf8Length(c.bytes), c.decoded.size());
    LabelTTF* label = LabelTTF::create(c.bytes, kFont, 16);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_GT(label->getTexture()->getPixelsWide(), 0);
}

// A sequence that is cut short but valid so far becomes one replacement, so "\xe4\xb8" gives one.
// Bytes that can never form a character are replaced one by one: \xa0 may not follow \xed, so the
// three bytes of the surrogate give three. The literal in CutBeforeAscii is split because "a" is a
// hex digit and would otherwise be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(Label, LabelUtf8,
                         ::testing::Values(Utf8Case{"Valid", "a\xe4\xb8\xad\xf0\x9f\x98\x80", U"a\u4e2d\U0001F600"},
                                           Utf8Case{"StrayContinuation", "\x80x", U"\uFFFDx"},
                                           Utf8Case{"BadLeadByte", "\xff\xfe", U"\uFFFD\uFFFD"},
                                           Utf8Case{"CutAtEnd", "ab\xe4\xb8", U"ab\uFFFD"},
                                           Utf8Case{"CutBeforeAscii",
                                                    "\xe4"
                                                    "a",
                                                    U"\uFFFDa"},
                                           Utf8Case{"Overlong", "\xc0\xaf\xe0\x80\xaf",
                                                    U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
                                           Utf8Case{"Surrogate", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},
                                           Utf8Case{"AboveUnicode", "\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts are in characters, not bytes: three characters of "中文ab" are 3 + 3 + 1 = 7 bytes. A count
// past the end returns the whole text, and the two bytes of an unfinished character are dropped
// together as one.
TEST(LabelUtf8Edit, PrefixAndDropLastStayOnCharacterBoundaries) {
    EXPECT_EQ(utf8Prefix("中文ab", 1), "中");
    EXPECT_EQ(utf8Prefix("中文ab", 3), "中文a");
    EXPECT_EQ(utf8Prefix("ab", 5), "ab");
    EXPECT_EQ(utf8DropLast("a中"), "a");
    EXPECT_EQ(utf8DropLast("a\xe4\xb8"), "a");
    EXPECT_EQ(utf8DropLast(""), "");
}

// ---- measuring with FreeType ----

namespace {

// The longer text begins with the shorter one, so the difference in width comes from the added
// characters alone.
struct GrowCase {
    const char* name;
    const char* shorter;
    const char* longer;
};

} // namespace

class LabelMeasure : public ::testing::TestWithParam<GrowCase> {};

TEST_P(LabelMeasure, WidthGrowsWithTheTextOnOneLine) {
    test_support::Stage stage;
    LabelTTF* a = LabelTTF::create(GetParam().shorter, kFont, 20);
    LabelTTF* b = LabelTTF::create(GetParam().longer, kFont, 20);
    EXPECT_GT(a->getContentSize().width, 0);
    EXPECT_GT(b->getContentSize().width, a->getContentSize().width);
    // On one line the height comes from the font and not from the characters used.
    EXPECT_FLOAT_EQ(b->getContentSize().height, a->getContentSize().height);
    EXPECT_EQ(b->getLineCount(), 1u);
    // Rasterised at points x content scale, with ink in it.
    Texture2D* t = b->getTexture();
    // The small subtraction keeps float noise from adding a pixel: a product of 100.0004 still
    // gives 100, not 101.
    EXPECT_EQ(t->getPixelsWide(), static_cast<int>(std::ceil(b->getContentSize().width * 2 - 1e-3f)));
    EXPECT_EQ(t->getPixelsHigh(), static_cast<int>(std::ceil(b->getContentSize().height * 2 - 1e-3f)));
    bool ink = false;
    // Index 3 is the first alpha byte of the RGBA pixels, and steps of 4 stay on alpha. The loop
    // stops at the first pixel with ink.
    for (std::size_t i = 3; i < t->pixels().size() && !ink; i += 4)
        ink = t->pixels()[i] > 0;
    EXPECT_TRUE(ink);
}

INSTANTIATE_TEST_SUITE_P(Label, LabelMeasure,
                         ::testing::Values(GrowCase{"Latin", "Hello", "Hello world"},
                                           GrowCase{"Cjk", "你好", "你好世界"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LabelMeasure, WrapsInsideTheWidthAndMeasuresTheHeight) {
    test_support::Stage stage;
    float line = lineHeightOf(20);
    ASSERT_GT(line, 0);

    // CJK glyphs share one advance, so the line count is exact.
    const char* cjk = "天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往";
    float charWidth = LabelTTF::create("天", kFont, 20)->getContentSize().width;
    // Room for six characters but not for seven. The spare half keeps rounding from tipping the
    // count, and 20 characters then fall into lines of 6, 6, 6 and 2.
    float width = charWidth * 6.5f;
    LabelTTF* wrapped = LabelTTF::create(cjk, kFont, 20, Size(width, 0), kTextAlignmentLeft);
    // With a width given, the label is as wide as its box, not as its longest line. A box height
    // of 0 lets it grow with the lines.
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, width);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height, line * 4); // 20 characters, 6 a line
    EXPECT_EQ(wrapped->getLineCount(), 4u);

    const char* latin = "The quick brown fox jumps over the lazy dog again and again";
    float oneLine = LabelTTF::create(latin, kFont, 20)->getContentSize().width;
    LabelTTF* latinWrapped = LabelTTF::create(latin, kFont, 20, Size(100, 0), kTextAlignmentCenter);
    float lines = latinWrapped->getContentSize().height / line;
    // Latin widths vary, so the exact count is not known here. The height must still be a whole
    // number of lines, and at least as many as the unwrapped width needs at 100 a line.
    EXPECT_FLOAT_EQ(lines, std::round(lines));
    EXPECT_GE(lines, std::ceil(oneLine / 100));
    EXPECT_EQ(static_cast<unsigned int>(lines), latinWrapped->getLineCount());

    // A box keeps its size whatever the text.
    LabelTTF* boxed =
        LabelTTF::create(latin, kFont, 20, Size(100, 30), kTextAlignmentRight, kVerticalTextAlignmentBottom);
    EXPECT_EQ(boxed->getContentSize(), Size(100, 30));
    // 30 points at content scale 2.
    EXPECT_EQ(boxed->getTexture()->getPixelsHigh(), 60);

    // A box from a server can be absurd: the texture is clipped, the size is kept.
    LabelTTF* huge =
        LabelTTF::create("很大", kFont, 20, Size(1e9f, 30), kTextAlignmentCenter, kVerticalTextAlignmentCenter);
    EXPECT_EQ(huge->getContentSize(), Size(1e9f, 30));
    // Unclipped, this box would ask for a texture two billion pixels wide.
    EXPECT_LE(huge->getTexture()->getPixelsWide(), 4096);
}

TEST(LabelMeasure, NewlineMakesTwoLinesAndSettersRemeasure) {
    test_support::Stage stage;
    LabelTTF* label = LabelTTF::create("第一行", kFont, 18);
    float one = label->getContentSize().height;
    label->setString("第一行\n第二行");
    EXPECT_FLOAT_EQ(label->getContentSize().height, one * 2);
    // The text comes back as it was set, not as the lines it was laid out in.
    EXPECT_EQ(label->getString(), "第一行\n第二行");

    float before = label->getContentSize().width;
    label->setFontSize(36);
    // The font size doubles. The factor 1.8 instead of 2 leaves room for advances that do not
    // scale exactly.
    EXPECT_GT(label->getContentSize().width, before * 1.8f);
    label->setDimensions(Size(50, 0));
    EXPECT_FLOAT_EQ(label->getContentSize().width, 50);
}

TEST(LabelMeasure, NamesThatAreNotFontFilesUseTheFallback) {
    test_support::Stage stage;
    // The reference width comes from naming the fallback file directly. The text mixes Latin and
    // Chinese, so both kinds of glyph have to match.
    float fallback = LabelTTF::create("Hi 你好", kFallbackFontFile, 20)->getContentSize().width;
    for (const char* name : {"Arial", "Helvetica", "Thonburi", "", "fonts/missing.ttf"})
        EXPECT_FLOAT_EQ(LabelTTF::create("Hi 你好", name, 20)->getContentSize().width, fallback) << name;
}

TEST(LabelMeasure, WithoutAnyFontLabelsAreEmptyAndLogOnce) {
    test_support::Stage stage;
    // Fonts opened by earlier tests would still serve these labels, so the cache is emptied before
    // the fallback is pointed at a file that does not exist.
    FontCache::purge();
    FontCache::getInstance()->setFallbackFontFile("/nonexistent/font.ttc");
    // Cleared just before the labels are made, so that only their messages are counted below.
    clearLogRecord();
    LabelTTF* a = LabelTTF::create("text", "Arial", 20);
    LabelTTF* b = LabelTTF::create("more", "Arial", 20, Size(80, 40), kTextAlignmentLeft);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getContentSize(), SizeZero);
    EXPECT_EQ(a->getTexture()->getPixelsWide(), 0);
    // A box keeps its size even with no font to measure the text, while the label without a box
    // shrinks to nothing.
    EXPECT_EQ(b->getContentSize(), Size(80, 40));
    int lines = 0;
    for (const std::string& line : logRecord())
        lines += line.find("fallback") != std::string::npos;
    // Two labels run into the missing font, but the message about the fallback may appear just
    // once.
    EXPECT_EQ(lines, 1);
    // Keeps the unusable fallback from the tests that run after this one.
    FontCache::purge();
}

// Glyphs are rendered once per face and size and then copied: a label drawn from the cache, after
// other sizes and texts went through it, has the pixels of one drawn by a fresh face.
TEST(LabelMeasure, CachedGlyphsDrawTheSamePixels) {
    test_support::Stage stage;
    const char* const text = "Ag 你好，世界\t!";
    FontCache::purge();
    // This is a copy of the pixels, not a reference into the texture, so it stays valid through
    // the purge and the labels that follow.
    const std::vector<unsigned char> fresh = LabelTTF::create(text, kFont, 19)->getTexture()->pixels();
    ASSERT_FALSE(fresh.empty());
    // Size 19 puts some of the same glyphs in the cache from another text, while 12 and 30 make
    // the face change size in between. The texture is asked for so that the glyphs are drawn, not
    // only measured.
    for (float size : {12.0f, 19.0f, 30.0f})
        LabelTTF::create("世界 Ag 好你", kFont, size)->getTexture();
    EXPECT_EQ(LabelTTF::create(text, kFont, 19)->getTexture()->pixels(), fresh);
    FontCache::purge();
}

// A copy takes over the layout instead of measuring again: it must measure and draw as a label made afresh,
// wrapped lines and all.
TEST(LabelMeasure, CopyMeasuresAndDrawsAsAFreshLabel) {
    test_support::Stage stage;
    const char* const text = "Ag 你好，世界 and a longer line to wrap";
    // A width of 60 makes the text wrap. The check for more than one line below guards this, as a
    // copy of a single line would prove less.
    LabelTTF* fresh = LabelTTF::create(text, kFont, 19, Size(60, 0), kTextAlignmentLeft);
    LabelTTF* copy = LabelTTF::createCopy(*fresh);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getString(), fresh->getString());
    EXPECT_EQ(copy->getContentSize(), fresh->getContentSize());
    EXPECT_EQ(copy->getLineCount(), fresh->getLineCount());
    EXPECT_GT(copy->getLineCount(), 1u);
    EXPECT_EQ(copy->getHorizontalAlignment(), kTextAlignmentLeft);
    EXPECT_EQ(copy->getTexture()->pixels(), fresh->getTexture()->pixels());
    // The copy is a label of its own: changing it leaves the original as it was.
    copy->setString("x");
    EXPECT_NE(copy->getContentSize(), fresh->getContentSize());
    EXPECT_EQ(fresh->getString(), text);
}

// ---- character maps ----

TEST(LabelAtlas, SizeIsCountTimesItemAndCellsComeFromTheMap) {
    test_support::Stage stage;
    LabelAtlas* label = LabelAtlas::create("123", fixture("digits.png"), 10, 14, '0');
    ASSERT_NE(label, nullptr);
    // Three characters of 10 x 14.
    EXPECT_EQ(label->getContentSize(), Size(30, 14));
    label->setString("90210");
    EXPECT_EQ(label->getContentSize(), Size(50, 14));
    EXPECT_EQ(label->getString(), "90210");

    Rect cell;
    // '3' is three cells after the start character '0', so its cell begins at 3 x 10 = 30. '/' and
    // ':' are the direct neighbours of '0' and '9' in ASCII, which tests both ends of the map.
    ASSERT_TRUE(label->cellFor('3', cell));
    EXPECT_EQ(cell, Rect(30, 0, 10, 14));
    EXPECT_FALSE(label->cellFor('/', cell)); // before the start character
    EXPECT_FALSE(label->cellFor(':', cell)); // past the last cell

    EXPECT_EQ(LabelAtlas::create("1", fixture("missing.png"), 10, 14, '0'), nullptr);
    // Like a missing map, an item width of zero gives no label at all, so callers have to expect
    // null.
    EXPECT_EQ(LabelAtlas::create("1", fixture("digits.png"), 0, 14, '0'), nullptr);
}

// ---- bitmap fonts (metrics in pixels at content scale 2) ----

namespace {

struct BMFontCase {
    const char* name;
    const char* text;
    float width; // 0: no wrapping
    // In points, half of the pixel metrics in the font file.
    Size size;
};

} // namespace

class LabelBMFontMeasure : public ::testing::TestWithParam<BMFontCase> {};

TEST_P(LabelBMFontMeasure, SizeComesFromTheGlyphMetrics) {
    test_support::Stage stage;
    const BMFontCase& c = GetParam();
    LabelBMFont* label = LabelBMFont::create(c.text, fixture("bitmap.fnt"), c.width);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), c.size);
}

// A and B are 22 pixels wide each. "AB" is 40 pixels with kerning, so 20 points. "A B" is 22 + 10
// + 22 = 54 pixels, so 27 points, with no kerning across the space. In "ACDEB" the malformed
// glyphs add nothing, but they still part A from B, so the kerning is not applied and 44 pixels
// give 22 points. "A B" fits into 30 and a further " A" does not, so the last text takes two lines
// and reports the wrap width. Empty text keeps the height of one line.
INSTANTIATE_TEST_SUITE_P(Label, LabelBMFontMeasure,
                         ::testing::Values(BMFontCase{"Kerned", "AB", 0, Size(20, 16)}, // 22 - 4 + 22 pixels
                                           BMFontCase{"Space", "A B", 0, Size(27, 16)},
                                           BMFontCase{"Cjk", "字", 0, Size(16, 16)},
                                           BMFontCase{"TwoLines", "A\nB", 0, Size(11, 32)},
                                           BMFontCase{"MalformedGlyphsTakeNoRoom", "ACDEB", 0, Size(22, 16)},
                                           BMFontCase{"Wrapped", "A B A B", 30, Size(30, 32)},
                                           BMFontCase{"Empty", "", 0, Size(0, 16)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LabelBMFont, SettersRelayoutAndMissingFilesFail) {
    test_support::Stage stage;
    LabelBMFont* label = LabelBMFont::create("A", fixture("bitmap.fnt"));
    ASSERT_NE(label, nullptr);
    label->setString("AAAA");
    EXPECT_EQ(label->getContentSize(), Size(44, 16));
    label->setWidth(25);
    // Each A is 11 points wide, so two fit into 25 and a third would need 33. The word has no
    // spaces and is cut between characters.
    EXPECT_EQ(label->getLineCount(), 2u);
    EXPECT_EQ(label->getContentSize(), Size(25, 32));

    EXPECT_EQ(LabelBMFont::create("A", fixture("missing.fnt")), nullptr);
    // This font description is well formed apart from naming an image that does not exist, so the
    // failure must come from the page and not from the parser.
    std::string noPage = FileUtils::getInstance()->getWritablePath() + "nopage.fnt";
    ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(
        noPage,
        std::string("common lineHeight=10\npage id=0 file=\"nope.png\"\nchar id=65 x=0 y=0 width=1 height=1\n")));
    EXPECT_EQ(LabelBMFont::create("A", noPage), nullptr);
    LabelBMFont::purgeCachedData();
}

TEST(LabelBMFont, ParserSkipsJunk) {
    // Each line but the last is broken in its own way: missing fields, a number too large to hold,
    // an open quote, a negative height. 1114112 is one past the last Unicode code point, 0x10FFFF.
    // The glyph with id 66 comes last, which shows that the parser goes on after each bad line.
    const char* junk[] = {"char",
                          "char id=65 x=1",
                          "char id=65 x=1 y=1 width=1 height=1 xadvance=99999999999999999999",
                          "page id=0 file=\"unterminated",
                          "kerning first=1 second=2 amount=",
                          "common lineHeight=-3",
                          "char id=1114112 x=0 y=0 width=1 height=1",
                          "===",
                          "char id=66 x=0 y=0 width=2 height=3"};
    std::string text;
    for (const char* line : junk)
        text += std::string(line) + "\n";
    BMFontData font = BMFontData::parse(text + "\xff\xfe");
    ASSERT_EQ(font.glyphs.size(), 1u);
    EXPECT_EQ(font.glyphs.count(66), 1u);
    EXPECT_EQ(font.lineHeight, 3); // from the glyphs when the common line is bad
    // The page line with the open quote still counts as a page, whereas the kerning line without
    // an amount is dropped.
    EXPECT_EQ(font.pages.size(), 1u);
    EXPECT_TRUE(font.kerning.empty());
}
