/*
 * Checks how marked-up text is parsed into styled runs, how single tag values are read and how
 * rendered glyph textures are cached. Most tests are table driven: small helpers build the
 * expected runs, and one parameterized body compares each field of each run. A segment counter
 * goes into the parser by reference and comes back advanced, so the tables also state its value
 * afterwards. All tests use the one shared cache object, which is why the texture test purges it
 * before and after its work.
 */
#include "SkeletonFramework/Kit/RichText/CStringHTMLCache.h"

#include "engine/LabelTTF.h"
#include "engine/Texture2D.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// No markup in the cases names this colour, so a run that has it must have taken the label's
// colour.
constexpr Color3B kLabel{1, 2, 3};

// The defaults describe a run without any tags, so each case only sets what its markup changes.
struct Expected {
    std::string text;
    std::uint16_t segment = 0;
    Color3B color = kLabel;
    bool picture = false;
    Color3B outline = kRichTextNoOutline;
    std::int32_t size = 0;
    std::int32_t shadow = 0;
    bool underline = false;
    std::string font = kRichTextDefaultFont;
    std::int32_t id = 0;
    std::string value;
};

struct ParseCase {
    const char* name;
    std::string markup;
    std::vector<Expected> runs;
    // With a counter starting at 0 this equals the number of segments used: plain text ends at 1,
    // text with a block in its middle at 3, and empty text leaves it at 0.
    std::uint16_t counterAfter;
    bool fellBack = false;
    std::uint16_t counterBefore = 0;
};

// One run per character of `text`, all with the style of `style`.
std::vector<Expected> chars(const std::string& text, Expected style = {}) {
    std::vector<Expected> runs;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i + 1;
        // Bytes of the form 10xxxxxx continue the character before them, so the three bytes of "金"
        // end up in one run. The first byte is taken whatever it is, which guarantees that the
        // loop moves on.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        Expected run = style;
        run.text = text.substr(i, end - i);
        runs.push_back(run);
        i = end;
    }
    return runs;
}

std::vector<Expected> join(std::vector<Expected> a, const std::vector<Expected>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Expected seg(std::uint16_t segment) {
    Expected run;
    run.segment = segment;
    return run;
}

// Colour parts keep only their low byte: 300 becomes 44, -1 becomes 255 and 256 becomes 0. A
// number too large to hold saturates first and then gives 255. Parts that are not read stay 255,
// so "10,20" gives 10, 255, 255: without a second comma the 20 is not taken.
Expected styled(std::uint16_t segment, Color3B color) {
    Expected run = seg(segment);
    run.color = color;
    return run;
}

Expected picture(const char* name) {
    Expected run;
    run.text = name;
    run.picture = true;
    return run;
}

// Sizes are held between 0 and 96 and shadows between 0 and 16, so 500 and 1000 come out as 96 and
// 16, and negative numbers as 0.
Expected withSize(std::int32_t size, std::int32_t shadow) {
    Expected run = seg(0);
    run.size = size;
    run.shadow = shadow;
    return run;
}

// The closing form has the slash after the name, unlike in real HTML.
std::string html(const std::string& content) {
    return "<html>" + content + "<html/>";
}

} // namespace

class MarkupParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MarkupParse, GivesTheRuns) {
    const ParseCase& c = GetParam();
    // The parser advances the counter it is given, so it gets a copy and the shared test parameter
    // stays constant.
    std::uint16_t counter = c.counterBefore;
    bool fellBack = false;
    const std::vector<CStringHTML> got =
        CStringHTMLCache::shareStringHTMLCache()->creatLabelExtHTML(c.markup, counter, kLabel, fellBack);
    EXPECT_EQ(counter, c.counterAfter);
    EXPECT_EQ(fellBack, c.fellBack);
    // Stops the test on a different count, since the loop below indexes both lists with the same
    // position.
    ASSERT_EQ(got.size(), c.runs.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        const Expected& want = c.runs[i];
        EXPECT_EQ(got[i].text, want.text);
        EXPECT_EQ(got[i].segment, want.segment);
        EXPECT_EQ(got[i].color, want.color);
        EXPECT_EQ(got[i].picture, want.picture);
        EXPECT_EQ(got[i].outlineColor, want.outline);
        EXPECT_EQ(got[i].size, want.size);
        EXPECT_EQ(got[i].shadow, want.shadow);
        EXPECT_EQ(got[i].underline, want.underline);
        EXPECT_EQ(got[i].font, want.font);
        EXPECT_EQ(got[i].id, want.id);
        EXPECT_EQ(got[i].value, want.value);
    }
}

namespace {

// Missing outline parts are filled from 255, 255, 254, the colour that means no outline, so "7"
// alone gives 7, 255, 254.
Expected outlined(Color3B outline) {
    Expected run = seg(0);
    run.outline = outline;
    return run;
}

// A picture run carries the picture's name as its text; the block's own text is dropped, but
// underline, id and value still apply.
Expected pictureWithExtras() {
    Expected run = picture("ts01");
    run.underline = true;
    run.id = 7;
    run.value = "gift";
    return run;
}

Expected withFont(const char* font) {
    Expected run = seg(0);
    run.font = font;
    return run;
}

Expected withUnderlineIdValue() {
    Expected run = seg(0);
    run.underline = true;
    run.id = -12;
    run.value = "mail:3";
    return run;
}

// A block's text runs to the last closing tag, so a "<t/>" in between stays as characters, and
// tags placed before the text have no effect. Outer tags that do not pair up in order leave the
// input as plain text, and an unclosed text tag is shown literally. A block with empty text makes
// the parser fall back: the whole markup comes back as characters in segment 1, the flag is set
// and the counter ends at 1.
const ParseCase kParseCases[] = {
    {"PlainText", "Gold ", chars("Gold "), 1},
    {"ColourBlock", "Gold " + html("<t>500<t/><c>255,215,0<c/>"),
     join(chars("Gold "), chars("500", styled(1, Color3B{255, 215, 0}))), 2},
    {"ThreeSegments", "Hi " + html("<t>A<t/>") + " there",
     join(join(chars("Hi "), chars("A", seg(1))), chars(" there", seg(2))), 3},
    {"CounterContinues", "a" + html("<t>b<t/>"), join(chars("a", seg(5)), chars("b", seg(6))), 7, false, 5},
    {"Chinese", "金币" + html("<t>五<t/>"), join(chars("金币"), chars("五", seg(1))), 2},
    {"TagsBeforeTextIgnored", html("<c>255,0,0<c/><t>abc<t/>"), chars("abc"), 1},
    {"TextUpToLastClose", html("<t>a<t/>b<t/>"), chars("a<t/>b"), 1},
    {"ColourMissingParts", html("<t>x<t/><c>10,20<c/>"), chars("x", styled(0, Color3B{10, 255, 255})), 1},
    {"ColourOutOfRange", html("<t>x<t/><c>300,0,0<c/>"), chars("x", styled(0, Color3B{44, 0, 0})), 1},
    {"ColourNegativeAndLarge", html("<t>x<t/><c>-1,256,511<c/>"), chars("x", styled(0, Color3B{255, 0, 255})), 1},
    {"ColourBlanksAndSigns", html("<t>x<t/><c> 12, +34,-0,99<c/>"), chars("x", styled(0, Color3B{12, 34, 0})), 1},
    {"ColourHugeSaturates", html("<t>x<t/><c>99999999999999999999,0,0<c/>"), chars("x", styled(0, Color3B{255, 0, 0})),
     1},
    {"OutlineNone", html("<t>x<t/><m>255,255,254<m/>"), chars("x", outlined(kRichTextNoOutline)), 1},
    {"OutlineBlack", html("<t>x<t/><m>0,0,0<m/>"), chars("x", outlined(Color3B{0, 0, 0})), 1},
    {"OutlinePartial", html("<t>x<t/><m>7<m/>"), chars("x", outlined(Color3B{7, 255, 254})), 1},
    {"Picture", html("<p>ts00<p/>"), {picture("ts00")}, 1},
    {"PictureWinsOverText", html("<t>hidden<t/><p>ts01<p/><u>1<u/><i>7<i/><v>gift<v/>"), {pictureWithExtras()}, 1},
    {"UnderlineIdValue", html("<t>x<t/><u>2<u/><i>-12<i/><v>mail:3<v/>"), chars("x", withUnderlineIdValue()), 1},
    {"UnderlineZeroIsOff", html("<t>x<t/><u>0<u/>"), chars("x", seg(0)), 1},
    {"FontKept", html("<t>x<t/><f>fonts/other.ttf<f/>"), chars("x", withFont("fonts/other.ttf")), 1},
    {"LoneHtml", "<html>", chars("<html>"), 1},
    {"StrayCloseBeforeOpen", "x<html/>y<html>z", chars("x<html/>y<html>z"), 1},
    {"UnclosedTextTag", html("<t>abc"), chars("<t>abc", seg(0)), 1},
    {"UnclosedColourTag", html("<t>ab<t/><c>255,0,0"), chars("ab", seg(0)), 1},
    {"ShortBlockWithoutTags", html("ab"), chars("ab", seg(0)), 1},
    {"Empty", "", {}, 0},
    {"EmptyTextBlockFallsBack", html("<t><t/>"), chars(html("<t><t/>"), seg(1)), 1, true},
    {"SizeAndShadowKept", html("<t>x<t/><s>20<s/><y>3<y/>"), chars("x", withSize(20, 3)), 1},
    {"SizeHugeClamped", html("<t>x<t/><s>99999999999999999999<s/>"), chars("x", withSize(96, 0)), 1},
    {"SizeAboveMaxClamped", html("<t>x<t/><s>500<s/><y>1000<y/>"), chars("x", withSize(96, 16)), 1},
    {"SizeNegativeMeansLabelSize", html("<t>x<t/><s>-3<s/><y>-2<y/>"), chars("x", withSize(0, 0)), 1},
};

// The case names become part of the test names, so they must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(RichText, MarkupParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A name that could reach outside the package is never handed on: the picture is left out and the
// font falls back to the default.
const char* const kHostileNames[] = {"../secret", "a/../../b", "/etc/passwd", "img\\x", "..", "a..b"};

} // namespace

class MarkupHostileName : public ::testing::TestWithParam<const char*> {};

TEST_P(MarkupHostileName, PictureIsLeftOut) {
    std::uint16_t counter = 0;
    const std::string markup = "A" + html(std::string("<p>") + GetParam() + "<p/>") + "B";
    const std::vector<CStringHTML> runs =
        CStringHTMLCache::shareStringHTMLCache()->creatLabelExtHTML(markup, counter, kLabel);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "A");
    EXPECT_EQ(runs[1].text, "B");
    // The dropped picture still uses up its segment number: "A" is 0, the empty block 1 and "B" 2,
    // which leaves the counter at 3.
    EXPECT_EQ(runs[1].segment, 2);
    EXPECT_EQ(counter, 3);
}

// Only the font name is replaced; the text of the block is still shown.
TEST_P(MarkupHostileName, FontFallsBackToDefault) {
    std::uint16_t counter = 0;
    const std::string markup = html(std::string("<t>x<t/><f>") + GetParam() + "<f/>");
    const std::vector<CStringHTML> runs =
        CStringHTMLCache::shareStringHTMLCache()->creatLabelExtHTML(markup, counter, kLabel);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].font, kRichTextDefaultFont);
}

INSTANTIATE_TEST_SUITE_P(RichText, MarkupHostileName, ::testing::ValuesIn(kHostileNames));

TEST(RichTextMarkup, NameWithZeroByteIsLeftOut) {
    std::uint16_t counter = 0;
    const char content[] = "<p>ok\0x<p/>";
    // The explicit length keeps the zero byte inside the text and drops only the literal's
    // terminator: 12 bytes in the array, 11 in the string. Building from the bare pointer would
    // stop after "ok".
    const std::string markup = html(std::string(content, sizeof content - 1));
    bool fellBack = false;
    const std::vector<CStringHTML> runs =
        CStringHTMLCache::shareStringHTMLCache()->creatLabelExtHTML(markup, counter, kLabel, fellBack);
    // The test only requires that no run is a picture; what else the parser returns is left open.
    for (const CStringHTML& run : runs)
        EXPECT_FALSE(run.picture);
}

// Invalid UTF-8 is cut by the markup's own rule, never past the end: the runs put back together are
// the text exactly.
TEST(RichTextMarkup, InvalidUtf8SplitsWithinTheText) {
    // The literal is split after \x80 because "a" is a hex digit and would be read as part of the
    // escape.
    const std::string bytes[] = {"\xE4\xBD",
                                 "\x80"
                                 "a",
                                 "\xFF\xFE",
                                 "a\xC3",
                                 "\xE4\xBD\xA0\xA0\xA0",
                                 "\xF0"};
    for (const std::string& text : bytes) {
        SCOPED_TRACE(testing::PrintToString(text));
        std::uint16_t counter = 0;
        const std::vector<CStringHTML> runs =
            CStringHTMLCache::shareStringHTMLCache()->creatLabelExtHTML(html("<t>" + text + "<t/>"), counter, kLabel);
        std::string joined;
        for (const CStringHTML& run : runs) {
            ASSERT_FALSE(run.text.empty());
            // Every byte after a run's first must be a continuation byte. "\xFF\xFE" therefore has
            // to give two runs, since 0xFE masked with 0xC0 is 0xC0, while a run may itself begin
            // with a stray 0x80.
            for (std::size_t i = 1; i < run.text.size(); ++i)
                EXPECT_EQ(static_cast<unsigned char>(run.text[i]) & 0xC0, 0x80);
            joined += run.text;
        }
        EXPECT_EQ(joined, text);
    }
}

TEST(RichTextMarkup, CountsCharactersByTheirFirstBytes) {
    CStringHTMLCache* cache = CStringHTMLCache::shareStringHTMLCache();
    // Eight bytes, but only four of them start a character. Continuation bytes alone count as
    // nothing, although the parser still turns them into runs.
    EXPECT_EQ(cache->getUTF8Count("金币ab"), 4);
    EXPECT_EQ(cache->getUTF8Count("\x80\x80"), 0);
    EXPECT_EQ(cache->getUTF8Count(""), 0);
}

namespace {

struct ValueCase {
    const char* name;
    std::string segment;
    const char* letter;
    std::string value;
};

// The letter "t" differs from the others: if its pair is not found, the whole segment is the
// value, because untagged content is text. Any other letter then gives an empty value, also when
// its only closing tag comes before the opening one.
const ValueCase kValueCases[] = {
    {"EmptySegment", "", "t", ""},
    {"Found", "<c>1,2,3<c/>", "c", "1,2,3"},
    {"UpToLastClose", "<v>a<v/>b<v/>", "v", "a<v/>b"},
    {"NothingAfterOpen", "x<c>", "c", ""},
    {"NoClose", "<c>1,2", "c", ""},
    {"MissingText", "plain", "t", "plain"},
    {"MissingTextNoClose", "<t>abc", "t", "<t>abc"},
    {"CloseBeforeOpenOnly", "<c/><c>5", "c", ""},
};

} // namespace

class MarkupTagValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(MarkupTagValue, ReadsTheValue) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(CStringHTMLCache::shareStringHTMLCache()->getValueByKeyString(c.segment, c.letter), c.value);
}

INSTANTIATE_TEST_SUITE_P(RichText, MarkupTagValue, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- glyph cache ----

TEST(RichTextGlyphCache, RendersOnceAndDropsUnusedTextures) {
    test_support::Stage stage;
    // The cache outlives single tests, and the exact texture counts below only hold if it starts
    // empty.
    CStringHTMLCache::purgeStringHTMLCache();
    CStringHTMLCache* cache = CStringHTMLCache::shareStringHTMLCache();
    CStringHTML run;
    run.text = "我";
    run.size = 16;
    // Text, font and size together form the key, so the same character in another size is a
    // different entry.
    EXPECT_EQ(CStringHTMLCache::keyOf(run), std::string("我<&>") + kRichTextDefaultFont + "<&>16");

    Texture2D* first = cache->getTexture2dByStringHTMLKey(run);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->getTexture2dByStringHTMLKey(run), first);
    // Rendered at the size times the content scale: 16 points on a 2x display.
    const float points = LabelTTF::create("我", kRichTextDefaultFont, 16)->getContentSize().height;
    EXPECT_NEAR(static_cast<float>(first->getPixelsHigh()), points * 2, 1.0f);
    // The second request found the first texture by its key and added no entry.
    EXPECT_EQ(cache->textureCount(), 1u);

    // Draining lets go of references still waiting in the pool, so that the retain below is what
    // marks the texture as in use. While it is held, removeUnuseTexture must keep it; after the
    // release only the cache's own reference is left and the entry goes.
    PoolManager::drain();
    first->retain();
    cache->removeUnuseTexture();
    EXPECT_EQ(cache->textureCount(), 1u);
    first->release();
    cache->removeUnuseTexture();
    EXPECT_EQ(cache->textureCount(), 0u);
    CStringHTMLCache::purgeStringHTMLCache();
}
