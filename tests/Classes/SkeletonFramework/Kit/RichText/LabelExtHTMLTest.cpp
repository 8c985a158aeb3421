/*
 * Lays out short rich-text strings with LabelExtHTML and compares the resulting nodes, run
 * records, sizes and delegate calls with the engine's own text metrics. Most checks follow one
 * path: a string becomes joined runs, row starts split the runs into lines, and each run is a node
 * in the container tagged with its index. The touch tests put a label and a lower-priority
 * listener in a running scene, so the listener's count shows whether the label swallowed a touch.
 * The glyph tests drive a second layout, filled through setUrlString and read back as rows of
 * sprites. Each test constructs its Stage before it creates a label.
 */
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTMLDelegate.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/PlaceholderArt.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/TouchDispatcher.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kSize = 16;
constexpr Color3B kColor{200, 100, 50};

// Measures through a LabelTTF of the label's own font, so the expected widths follow the engine's
// metrics instead of fixed pixel numbers.
float widthOf(const std::string& text, float size = kSize) {
    return LabelTTF::create(text, kRichTextDefaultFont, size)->getContentSize().width;
}

float heightOf(const std::string& text, float size = kSize) {
    return LabelTTF::create(text, kRichTextDefaultFont, size)->getContentSize().height;
}

// The defaults give a left-aligned label that does not wrap. The label is created at touch
// priority -128 without swallowing, so a test that needs swallowing has to call create itself.
LabelExtHTML* makeLabel(const std::string& text, Size dimensions = SizeZero, int alignment = 0,
                        float textureScale = 1) {
    return LabelExtHTML::create(text, dimensions, alignment, kRichTextDefaultFont, kSize, kColor, -128, false,
                                textureScale);
}

Node* container(LabelExtHTML* label) {
    return label->getChildByTag(LabelExtHTML::kContainerTag);
}

// Run nodes are tagged 0, 1, 2 and so on, and the loop stops at the first tag with no child. A gap
// in the tags would therefore hide the runs after it. A label without a container gives an empty
// list.
std::vector<Node*> runsOf(LabelExtHTML* label) {
    std::vector<Node*> runs;
    Node* box = container(label);
    for (int i = 0; box && box->getChildByTag(i); ++i)
        runs.push_back(box->getChildByTag(i));
    return runs;
}

// Rebuilds the text of each line from the row starts, which index into the joined runs and end
// with a closing entry. Starts of 0, 1, 1, 2 give three lines: run 0, an empty line, then run 1.
std::vector<std::string> lineTexts(LabelExtHTML* label) {
    std::vector<std::string> lines;
    const std::vector<int>& starts = label->getRowStarts();
    // Adding one to i, instead of taking one from size(), keeps the unsigned arithmetic from
    // wrapping when there are no starts.
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        std::string line;
        for (int k = starts[i]; k < starts[i + 1]; ++k)
            line += label->getJoinedRuns()[static_cast<std::size_t>(k)].text;
        lines.push_back(line);
    }
    return lines;
}

// The four edge helpers take the node's position as its centre and count its scale, which matters
// for pictures drawn at a texture scale. A negative horizontal scale, as on a flipped text run,
// would swap left and right.
float left(const Node* n) {
    return n->getPositionX() - n->getContentSize().width * n->getScaleX() / 2;
}

float right(const Node* n) {
    return n->getPositionX() + n->getContentSize().width * n->getScaleX() / 2;
}

float bottom(const Node* n) {
    return n->getPositionY() - n->getContentSize().height * n->getScaleY() / 2;
}

float top(const Node* n) {
    return n->getPositionY() + n->getContentSize().height * n->getScaleY() / 2;
}

const std::string kLongChinese = "系统邮件：恭喜您在竞技场中获得第一名，奖励已发放到您的背包，请注意查收。";

} // namespace

// ---- lines ----

TEST(LabelExtHTMLLayout, WrapsAtTheFirstCharacterThatPassesTheWidth) {
    test_support::Stage stage;
    LabelExtHTML* label = makeLabel(kLongChinese, Size(200, 0));

    // Expected lines from the engine's own widths of single characters.
    std::vector<std::string> expected(1);
    float x = 0;
    // Steps by three bytes because each character of this string, punctuation included, takes
    // three bytes in UTF-8. A Latin letter added to the constant would break the split.
    for (std::size_t i = 0; i < kLongChinese.size(); i += 3) {
        const std::string ch = kLongChinese.substr(i, 3);
        x += widthOf(ch);
        // The comparison is strict, so a line of exactly 200 still fits. The character that passes
        // the limit opens the next line, and x restarts at that character's width, not at zero.
        if (x > 200) {
            expected.emplace_back();
            x = widthOf(ch);
        }
        expected.back() += ch;
    }
    // Guards the test itself: with fewer than three lines the comparison below would say little
    // about wrapping.
    ASSERT_GT(expected.size(), 2u);
    EXPECT_EQ(lineTexts(label), expected);
    // A wrapped label reports the width it was given, not the width of its longest line.
    EXPECT_EQ(label->getContentSize().width, 200);
    for (Node* run : runsOf(label)) {
        EXPECT_GE(left(run), -0.01f);
        EXPECT_LE(right(run), 200.01f);
    }
}

TEST(LabelExtHTMLLayout, DoesNotWrapWithoutDimensions) {
    test_support::Stage stage;
    LabelExtHTML* label = makeLabel(kLongChinese);
    ASSERT_EQ(runsOf(label).size(), 1u);
    EXPECT_EQ(lineTexts(label), std::vector<std::string>{kLongChinese});
    EXPECT_FLOAT_EQ(label->getContentSize().width, widthOf(kLongChinese));
    EXPECT_FLOAT_EQ(label->getContentSize().height, heightOf(kLongChinese));
}

// A zero width with a non-zero height is not the same as SizeZero: wrapping stays on, and each
// character already passes the limit.
TEST(LabelExtHTMLLayout, ZeroWidthPutsEveryCharacterOnItsOwnLine) {
    test_support::Stage stage;
    LabelExtHTML* label = makeLabel("一二三", Size(0, 50));
    std::vector<std::string> lines = lineTexts(label);
    // Empty rows are dropped before comparing, so the test fixes only the order of the characters
    // and not whether blank rows stand between them.
    lines.erase(std::remove(lines.begin(), lines.end(), ""), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"一", "二", "三"}));
    const std::vector<Node*> runs = runsOf(label);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_GT(bottom(runs[0]), bottom(runs[1]));
    EXPECT_GT(bottom(runs[1]), bottom(runs[2]));
}

namespace {

// One text and the lines it must split into; name becomes the suffix of the test's name.
struct BreakCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

// In the source, a doubled backslash before n puts two characters into the text, a backslash and
// an n, while the single form is a real line feed. Both must break the line, inside a block as
// well as outside.
const BreakCase kBreakCases[] = {
    {"LiteralBackslashN", "ab\\ncd", {"ab", "cd"}},
    {"LineFeed", "ab\ncd", {"ab", "cd"}},
    {"TwoLineFeedsLeaveAnEmptyLine", "a\n\nb", {"a", "", "b"}},
    {"BreakInsideBlock", "<html><t>x\\ny<t/><c>255,0,0<c/><html/>", {"x", "y"}},
    {"TrailingBreakAddsNoLine", "ab\\n", {"ab", ""}},
};

} // namespace

class LabelExtHTMLBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LabelExtHTMLBreaks, StartNewLines) {
    test_support::Stage stage;
    const BreakCase& c = GetParam();
    LabelExtHTML* label = makeLabel(c.text);
    EXPECT_EQ(lineTexts(label), c.lines);
    // Every laid-out line but an empty last one is as tall as a line of text; they stack from the top.
    float expectedHeight = 0;
    // Text a, empty, b adds three line heights, because the empty line has another after it. Text
    // ab with a trailing break adds one, because its empty row is the last.
    for (std::size_t i = 0; i < c.lines.size(); ++i)
        if (!c.lines[i].empty() || i + 1 < c.lines.size())
            expectedHeight += heightOf("a");
    EXPECT_FLOAT_EQ(label->getContentSize().height, expectedHeight);
    const std::vector<Node*> runs = runsOf(label);
    // Each run in these cases stands on a line of its own, so each must lie wholly below the one
    // before. The small tolerance absorbs float rounding.
    for (std::size_t i = 1; i < runs.size(); ++i)
        EXPECT_LE(top(runs[i]), bottom(runs[i - 1]) + 0.01f);
}

// The generator uses the case's name, which must be made of letters, digits or underscores and be
// unique, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(RichText, LabelExtHTMLBreaks, ::testing::ValuesIn(kBreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Plain text around a block becomes runs of its own in the label's colour, and the three runs meet
// without a gap.
TEST(LabelExtHTMLLayout, SegmentsOnOneLineContinueSideBySide) {
    test_support::Stage stage;
    LabelExtHTML* label = makeLabel("ab<html><t>cd<t/><c>255,0,0<c/><html/>ef");
    const std::vector<Node*> runs = runsOf(label);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(left(runs[0]), 0, 0.01f);
    EXPECT_NEAR(left(runs[1]), right(runs[0]), 0.01f);
    EXPECT_NEAR(left(runs[2]), right(runs[1]), 0.01f);
    EXPECT_EQ(static_cast<LabelTTF*>(runs[0])->getColor(), kColor);
    EXPECT_EQ(static_cast<LabelTTF*>(runs[1])->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(label->getJoinedRuns()[1].text, "cd");
}

// The given height acts as a minimum for the first line, and the text hangs from the top edge of
// the box, not from its bottom.
TEST(LabelExtHTMLLayout, TallDimensionKeepsTheTextAtTheTop) {
    test_support::Stage stage;
    const float h = heightOf("a");
    LabelExtHTML* one = makeLabel("ab", Size(200, 100));
    EXPECT_FLOAT_EQ(one->getContentSize().height, 100);
    EXPECT_NEAR(top(runsOf(one)[0]), 100, 0.01f);

    // A second line does not use up the spare room under the first. It adds its own height, so the
    // box grows from 100 to 100 + h and the first line moves up with the top edge.
    LabelExtHTML* two = makeLabel("ab\\ncd", Size(200, 100));
    EXPECT_FLOAT_EQ(two->getContentSize().height, 100 + h);
    EXPECT_NEAR(top(runsOf(two)[0]), 100 + h, 0.01f);
}

// The second line holds runs of size 10 and 40. Its height comes from the larger one, and the
// first line keeps the height of the default size.
TEST(LabelExtHTMLLayout, LineGrowsByItsTallestRun) {
    test_support::Stage stage;
    LabelExtHTML* label = makeLabel("a\\n<html><t>b<t/><s>10<s/><html/><html><t>c<t/><s>40<s/><html/>");
    const float expected = heightOf("a") + heightOf("c", 40);
    EXPECT_FLOAT_EQ(label->getContentSize().height, expected);
    for (Node* run : runsOf(label))
        EXPECT_GE(bottom(run), -0.01f);
    const std::vector<Node*> runs = runsOf(label);
    ASSERT_EQ(runs.size(), 3u);
    // Runs of one line share its bottom.
    EXPECT_NEAR(bottom(runs[1]), 0, 0.01f);
    EXPECT_NEAR(bottom(runs[2]), 0, 0.01f);
}

// The short text in between would show up if the label wrapped at the width of its latest content
// instead of the dimensions it was created with.
TEST(LabelExtHTMLLayout, SetStringWrapsAtTheDimensionsAgain) {
    test_support::Stage stage;
    LabelExtHTML* label = makeLabel(kLongChinese, Size(200, 0));
    const std::vector<std::string> first = lineTexts(label);
    label->setString("短");
    label->setString(kLongChinese);
    EXPECT_EQ(lineTexts(label), first);

    // A label created without dimensions must stay unwrapped as well, however long its new text
    // is.
    LabelExtHTML* free = makeLabel("abc");
    free->setString(kLongChinese);
    EXPECT_EQ(lineTexts(free).size(), 1u);
}

// Both an empty string and a block with empty text yield no run nodes, yet the label keeps the
// size it was given, so whatever is placed around it does not shift.
TEST(LabelExtHTMLLayout, TextWithoutRunsLeavesAnEmptyBoxOfTheLabelSize) {
    test_support::Stage stage;
    for (const char* text : {"", "<html><t><t/><html/>"}) {
        SCOPED_TRACE(text);
        LabelExtHTML* label = makeLabel(text, Size(120, 30));
        EXPECT_TRUE(runsOf(label).empty());
        EXPECT_EQ(label->getContentSize(), Size(120, 30));
    }
}

namespace {

// The same fraction serves both alignment tests: the expected left edge is the free space times
// leftEdge. If the text were 40 wide in a 200-wide label, centring would put it at (200 - 40) *
// 0.5 = 80.
struct AlignCase {
    const char* name;
    int alignment;
    float leftEdge; // of "abc" in a 200-wide label, as a fraction of the free space
};

const AlignCase kAlignCases[] = {{"Left", 0, 0.0f}, {"Centre", 1, 0.5f}, {"Right", 2, 1.0f}};

} // namespace

class LabelExtHTMLAlignment : public ::testing::TestWithParam<AlignCase> {};

// Two lines of different length show that the offset is worked out for each line, not once for the
// whole block.
TEST_P(LabelExtHTMLAlignment, PlacesEachLine) {
    test_support::Stage stage;
    const AlignCase& c = GetParam();
    LabelExtHTML* label = makeLabel("abc\\nabcdef", Size(200, 0), c.alignment);
    const std::vector<Node*> runs = runsOf(label);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(left(runs[0]), (200 - widthOf("abc")) * c.leftEdge, 0.01f);
    EXPECT_NEAR(left(runs[1]), (200 - widthOf("abcdef")) * c.leftEdge, 0.01f);
}

// Without dimensions the widest line sets the label's width, so that line starts at 0 under each
// alignment and only the shorter one moves.
TEST_P(LabelExtHTMLAlignment, WithoutDimensionsAlignsOnTheWidestLine) {
    test_support::Stage stage;
    const AlignCase& c = GetParam();
    LabelExtHTML* label = makeLabel("abcdef\\nab", SizeZero, c.alignment);
    const float widest = widthOf("abcdef");
    EXPECT_FLOAT_EQ(label->getContentSize().width, widest);
    const std::vector<Node*> runs = runsOf(label);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(left(runs[0]), 0, 0.01f);
    EXPECT_NEAR(left(runs[1]), (widest - widthOf("ab")) * c.leftEdge, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(RichText, LabelExtHTMLAlignment, ::testing::ValuesIn(kAlignCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- decorations ----

TEST(LabelExtHTMLDecoration, UnderlineIsATwoPointBarInTheRunColour) {
    test_support::Stage stage;
    LabelExtHTML* label = makeLabel("<html><t>ab<t/><u>1<u/><c>10,20,30<c/><html/>");
    Node* run = runsOf(label).at(0);
    auto* bar = dynamic_cast<LayerColor*>(run->getChildByTag(LabelExtHTML::kUnderlineTag));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(run->getContentSize().width, 2));
    EXPECT_EQ(bar->getPosition(), PointZero);
    EXPECT_EQ(bar->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(bar->getOpacity(), 255);
    EXPECT_EQ(runsOf(makeLabel("ab")).at(0)->getChildByTag(LabelExtHTML::kUnderlineTag), nullptr);
}

// An outlined run is a parent node with nine labels: tags 0 to 7 are the outline copies and tag 8
// is the text in its own colour. Code that casts such a run straight to LabelTTF cannot count on
// finding the text there.
TEST(LabelExtHTMLDecoration, OutlineIsEightCopiesAroundTheRunsOwnColour) {
    test_support::Stage stage;
    LabelExtHTML* label = makeLabel("<html><t>ab<t/><m>0,0,0<m/><c>255,0,0<c/><html/>");
    Node* run = runsOf(label).at(0);
    const Point centre(run->getContentSize().width / 2, run->getContentSize().height / 2);
    auto* own = dynamic_cast<LabelTTF*>(run->getChildByTag(8));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getPosition(), centre);
    EXPECT_EQ(own->getColor(), (Color3B{255, 0, 0}));
    // Each tag is tied to one direction, one point away from the centre along x, y or both.
    // Together the offsets cover the eight neighbours.
    const struct {
        int tag;
        Point offset;
    } copies[] = {{6, {0, 1}},  {7, {0, -1}}, {0, {1, 0}},  {1, {1, 1}},
                  {2, {1, -1}}, {3, {-1, 0}}, {4, {-1, 1}}, {5, {-1, -1}}};
    for (const auto& c : copies) {
        auto* copy = dynamic_cast<LabelTTF*>(run->getChildByTag(c.tag));
        ASSERT_NE(copy, nullptr) << c.tag;
        EXPECT_EQ(copy->getPosition(), centre + c.offset) << c.tag;
        EXPECT_EQ(copy->getColor(), (Color3B{0, 0, 0})) << c.tag;
        EXPECT_EQ(copy->getString(), "ab");
    }
    // The "no outline" colour draws none.
    Node* plain = runsOf(makeLabel("<html><t>ab<t/><m>255,255,254<m/><html/>"))[0];
    EXPECT_EQ(plain->getChildByTag(8), nullptr);
}

// The value moves the copy right and down by the same amount. A value of 3 is used as it is, while
// 1000 is held at 16.
TEST(LabelExtHTMLDecoration, ShadowIsADarkCopyOffsetByTheClampedValue) {
    test_support::Stage stage;
    for (const auto& [markup, offset] : {std::pair{"3", 3.0f}, std::pair{"1000", 16.0f}}) {
        LabelExtHTML* label = makeLabel(std::string("<html><t>ab<t/><y>") + markup + "<y/><html/>");
        Node* run = runsOf(label).at(0);
        auto* shadow = dynamic_cast<LabelTTF*>(run->getChildByTag(LabelExtHTML::kShadowTag));
        ASSERT_NE(shadow, nullptr);
        const Point centre(run->getContentSize().width / 2, run->getContentSize().height / 2);
        EXPECT_EQ(shadow->getPosition(), centre + Point(offset, -offset));
        EXPECT_LT(shadow->getZOrder(), 0);
        EXPECT_EQ(shadow->getColor(), Color3Black);
    }
}

// The limit of 96 must reach both the node and the run record, because code reading the record
// would otherwise see a size that was not drawn.
TEST(LabelExtHTMLDecoration, HugeMarkupSizeIsClamped) {
    test_support::Stage stage;
    LabelExtHTML* label = makeLabel("<html><t>A<t/><s>100000<s/><html/>");
    auto* run = dynamic_cast<LabelTTF*>(runsOf(label).at(0));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->getFontSize(), 96);
    EXPECT_EQ(label->getJoinedRuns()[0].size, 96);
}

// ---- pictures ----

TEST(LabelExtHTMLPicture, SitsOnTheLineBottomAtTheTextureScale) {
    test_support::Stage stage;
    stage.director()->setPlaceholderArtEnabled(true);
    LabelExtHTML* label = makeLabel("ab<html><p>icon<p/><html/>cd", SizeZero, 0, 0.5f);
    const std::vector<Node*> runs = runsOf(label);
    ASSERT_EQ(runs.size(), 3u);
    auto* picture = dynamic_cast<Sprite*>(runs[1]);
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->getScale(), 0.5f);
    const float drawn = kPlaceholderSize.height * 0.5f;
    EXPECT_NEAR(bottom(picture), 0, 0.01f);
    EXPECT_NEAR(bottom(runs[0]), 0, 0.01f);
    EXPECT_NEAR(top(picture), drawn, 0.01f);
    EXPECT_FLOAT_EQ(label->getContentSize().height, std::max(drawn, heightOf("ab")));
    EXPECT_NEAR(left(runs[2]), right(picture), 0.01f);
    EXPECT_TRUE(label->getJoinedRuns()[1].picture);
}

// A picture that cannot be shown leaves no run and no gap: b begins where a ends.
TEST(LabelExtHTMLPicture, MissingOrHostilePictureIsLeftOut) {
    test_support::Stage stage;
    LabelExtHTML* missing = makeLabel("a<html><p>nothere<p/><html/>b");
    ASSERT_EQ(runsOf(missing).size(), 2u);
    EXPECT_NEAR(left(runsOf(missing)[1]), right(runsOf(missing)[0]), 0.01f);

    // With placeholder art on, any name would show; a name reaching outside the package still does not.
    stage.director()->setPlaceholderArtEnabled(true);
    // These names climb out with dots, start at the root or contain a backslash. Two runs mean
    // that only a and b were laid out.
    for (const char* name : {"../../etc/passwd", "/abs/icon", "a\\b"}) {
        LabelExtHTML* hostile = makeLabel(std::string("a<html><p>") + name + "<p/><html/>b");
        EXPECT_EQ(runsOf(hostile).size(), 2u) << name;
    }
}

// Mirroring is done in two ways: a text run gets a negative horizontal scale, while a sprite has
// its flip flag set.
TEST(LabelExtHTMLPicture, FlipMirrorsEveryRun) {
    test_support::Stage stage;
    stage.director()->setPlaceholderArtEnabled(true);
    LabelExtHTML* label = makeLabel("ab<html><p>icon<p/><html/>");
    label->setFlipX(true);
    const std::vector<Node*> runs = runsOf(label);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_LT(runs[0]->getScaleX(), 0);
    EXPECT_TRUE(static_cast<Sprite*>(runs[1])->isFlipX());
}

// ---- outside input ----

TEST(LabelExtHTMLInput, InvalidUtf8AndBrokenMarkupLayOutWithoutCrashing) {
    test_support::Stage stage;
    // The strings mix cut-off and stray UTF-8 bytes, numbers beyond the range of a 32-bit int,
    // unbalanced blocks and embedded zero bytes. The zero-byte string needs an explicit length,
    // since the plain constructor would stop at the first zero; 25 counts its 24 characters and
    // the literal's terminator.
    const std::string texts[] = {
        "\xE4\xBD<html><t>\xFF\x80<t/><c>1,2<c/><html/>\xC3",
        "<html><t>a<t/><s>-99999999999<s/><y>99999999999<y/><html/><html/><html>",
        std::string("a\0b<html><t>\0<t/><html/>", 25),
        "\\n\\n\\\\n<html>\\n<html/>\x80",
        "<html><p><p/><t><t/><html/><html>ab<html/>",
    };
    for (const std::string& text : texts) {
        // PrintToString escapes the raw bytes, so a failure message stays readable.
        SCOPED_TRACE(testing::PrintToString(text));
        LabelExtHTML* label = makeLabel(text, Size(40, 0));
        for (Node* run : runsOf(label))
            EXPECT_GE(bottom(run), -0.01f);
    }
}

// ---- touch ----

namespace {

// Writes each callback as phase and run text into one list, so a test can compare order, kind and
// target in a single check.
class RecordingDelegate : public LabelExtHTMLDelegate {
public:
    void labelRunTouched(LabelExtHTML*, Node*, const CStringHTML& record) override {
        calls.push_back("touched:" + record.text);
    }
    void labelRunMoved(LabelExtHTML*, Node*, const CStringHTML& record) override {
        calls.push_back("moved:" + record.text);
    }
    void labelRunCancelled(LabelExtHTML*, Node*, const CStringHTML& record) override {
        calls.push_back("cancelled:" + record.text);
    }
    void labelRunReleased(LabelExtHTML*, Node*, const CStringHTML& record, Node*, Touch*) override {
        calls.push_back("released:" + record.text);
    }
    std::vector<std::string> calls;
};

// Stands behind the label in the touch order and accepts each touch it is offered, without
// swallowing it. Its count therefore rises only when the label let the touch through.
class Listener : public Layer {
public:
    static Listener* create(int priority) {
        auto* layer = createAutoreleased<Listener>();
        // The priority has to be set before touches are enabled, because
        // registerWithTouchDispatcher reads it.
        layer->m_touchPriority = priority;
        layer->m_touchMode = TouchMode::OneByOne;
        layer->setTouchEnabled(true);
        return layer;
    }
    void registerWithTouchDispatcher() override {
        Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, false);
    }
    bool ccTouchBegan(Touch*, Event*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// A label at (50, 200) with two runs, ab and cd, and a listener at -100, which comes after the
// label's -128. The scene is run last, when both are already in it.
struct TouchScene {
    Scene* scene = Scene::create();
    LabelExtHTML* label = nullptr;
    Listener* listener = Listener::create(-100);

    TouchScene(test_support::Stage& stage, bool swallow) {
        label = LabelExtHTML::create("ab<html><t>cd<t/><c>255,0,0<c/><html/>", SizeZero, 0, kRichTextDefaultFont, kSize,
                                     kColor, -128, swallow, 1);
        label->setPosition(Point(50, 200));
        scene->addChild(listener);
        scene->addChild(label);
        stage.run(scene);
    }
    // A run's position is its centre. Converting it through the label, not the container, is right
    // only while the container sits unscaled at the label's origin.
    Point runCentre(int index) const {
        Node* run = container(label)->getChildByTag(index);
        return label->convertToWorldSpace(run->getPosition());
    }
};

} // namespace

// A tap on a run produces a touched and a released call for that run, and the listener still gets
// its turn.
TEST(LabelExtHTMLTouch, RegistersAtItsPriorityWithoutSwallowing) {
    test_support::Stage stage;
    TouchScene s(stage, false);
    TouchDispatcher* dispatcher = stage.director()->getTouchDispatcher();
    EXPECT_EQ(dispatcher->getPriority(s.label), -128);
    RecordingDelegate delegate;
    s.label->setDelegate(&delegate);

    stage.tap(s.runCentre(1));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"touched:cd", "released:cd"}));
    EXPECT_EQ(s.listener->began, 1);

    // Off the runs the label does not claim the touch.
    delegate.calls.clear();
    stage.tap(Point(5, 5));
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_FALSE(s.label->isTouching());
    EXPECT_EQ(s.listener->began, 2);
}

// Swallowing depends on hitting a run: the tap at (5, 5) misses the label and reaches the listener
// even though swallowing is on.
TEST(LabelExtHTMLTouch, SwallowsWhenAskedTo) {
    test_support::Stage stage;
    TouchScene s(stage, true);
    stage.tap(s.runCentre(0));
    EXPECT_EQ(s.listener->began, 0);
    stage.tap(Point(5, 5));
    EXPECT_EQ(s.listener->began, 1);
}

// When the finger slides from ab to cd, the delegate hears of the new run through a moved call,
// with no cancelled call for the old one, and the release belongs to cd.
TEST(LabelExtHTMLTouch, MovingOntoAnotherRunRetargetsTheTouch) {
    test_support::Stage stage;
    TouchScene s(stage, false);
    RecordingDelegate delegate;
    s.label->setDelegate(&delegate);
    stage.touchDown(s.runCentre(0));
    stage.touchMove(s.runCentre(1));
    stage.touchUp(s.runCentre(1));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"touched:ab", "moved:cd", "released:cd"}));

    // Began on "ab", moved off every run, released on "cd": touching was cleared, so no release.
    delegate.calls.clear();
    stage.touchDown(s.runCentre(0));
    stage.touchMove(Point(5, 5));
    stage.touchUp(s.runCentre(1));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"touched:ab"}));
}

// The label would swallow this tap if it were visible. The listener makes no visibility check, so
// its count of 1 shows that the hidden label let the touch go.
TEST(LabelExtHTMLTouch, HiddenAncestorTakesNoTouch) {
    test_support::Stage stage;
    TouchScene s(stage, true);
    s.scene->setVisible(false);
    stage.tap(s.runCentre(0));
    EXPECT_EQ(s.listener->began, 1);
}

// A registration that outlived the removal would leave the dispatcher offering touches to a label
// that is no longer on stage.
TEST(LabelExtHTMLTouch, LeavingTheStageUnregisters) {
    test_support::Stage stage;
    TouchScene s(stage, false);
    TouchDispatcher* dispatcher = stage.director()->getTouchDispatcher();
    EXPECT_TRUE(dispatcher->isRegistered(s.label));
    s.label->removeFromParent();
    stage.frame();
    EXPECT_FALSE(dispatcher->isRegistered(s.label));
}

// ---- glyph-by-glyph layout and typewriter ----

TEST(LabelExtHTMLGlyphs, OneSpritePerCharacterWrappedAtTheWidth) {
    test_support::Stage stage;
    LabelExtHTML* label = makeLabel("", Size(100, 0));
    label->setUrlString("一二三四五六七八九十<html><t>ab<t/><m>0,0,0<m/><html/>");
    EXPECT_EQ(label->getShowString(), "一二三四五六七八九十ab");
    const auto& rows = label->getrowNode();
    ASSERT_GE(rows.size(), 2u);
    std::size_t glyphs = 0;
    for (const auto& row : rows) {
        float width = 0;
        for (Sprite* glyph : row)
            width += glyph->getContentSize().width;
        EXPECT_LE(width, 100.01f);
        glyphs += row.size();
    }
    EXPECT_EQ(glyphs, 12u);
    Sprite* outlined = rows.back().back();
    auto* outline = dynamic_cast<SpriteBatchNode*>(outlined->getChildByTag(LabelExtHTML::kGlyphOutlineTag));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->getChildrenCount(), 8u);
    EXPECT_EQ(rows.front().front()->getChildByTag(LabelExtHTML::kGlyphOutlineTag), nullptr);
}

// A block at the end goes as a whole, otherwise one full character goes, which here means three
// bytes. The fourth call meets an empty string and must leave it empty.
TEST(LabelExtHTMLGlyphs, EraseTakesTheLastBlockOrCharacter) {
    test_support::Stage stage;
    LabelExtHTML* label = makeLabel("");
    label->setUrlString("金币");
    label->appendUrlString("<html><t>5<t/><html/>");
    EXPECT_EQ(label->getShowString(), "金币5");
    label->eraseUrlStringIfAtLast();
    EXPECT_EQ(label->getUrlString(), "金币");
    label->eraseUrlStringIfAtLast();
    EXPECT_EQ(label->getUrlString(), "金");
    label->eraseUrlStringIfAtLast();
    label->eraseUrlStringIfAtLast();
    EXPECT_EQ(label->getUrlString(), "");
}

// Setting the time hides the runs, and startDisplay begins the fade. The checks fit 0.1 seconds
// per character: ab is complete by 0.2, so at 0.25 only cd is still fading, and cd is complete by
// 0.4, before the check at 0.45.
TEST(LabelExtHTMLGlyphs, TypewriterFadesRunsInOneAfterAnother) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    LabelExtHTML* label = makeLabel("ab<html><t>cd<t/><c>255,0,0<c/><html/>");
    scene->addChild(label);
    stage.run(scene);
    label->setDisplayWithTime(0.1f);
    const std::vector<Node*> runs = runsOf(label);
    ASSERT_EQ(runs.size(), 2u);
    auto opacity = [&](int i) { return static_cast<NodeRGBA*>(runs[static_cast<std::size_t>(i)])->getOpacity(); };
    EXPECT_EQ(opacity(0), 0);
    EXPECT_EQ(opacity(1), 0);
    label->startDisplay();
    stage.advance(0.25);
    EXPECT_EQ(opacity(0), 255);
    EXPECT_LT(opacity(1), 255);
    stage.advance(0.2);
    EXPECT_EQ(opacity(1), 255);
}

namespace {

// Replaces the text first and reads run and record afterwards, so both must stay valid while the
// label rebuilds its runs.
class ReplacingDelegate : public RecordingDelegate {
public:
    void labelRunTouched(LabelExtHTML* label, Node* run, const CStringHTML& record) override {
        label->setString("<html><t>新<t/><html/>");
        calls.push_back("touched:" + record.text + ":" + std::to_string(run->getTag()));
    }
};

} // namespace

// The call names the old run, cd with tag 1, although the text has already changed. No released
// call follows, so the finger going up does not reach a run of the new text.
TEST(LabelExtHTMLTouch, DelegateMayReplaceTheTextDuringATouch) {
    test_support::Stage stage;
    TouchScene s(stage, false);
    ReplacingDelegate delegate;
    s.label->setDelegate(&delegate);
    stage.tap(s.runCentre(1));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"touched:cd:1"}));
    EXPECT_EQ(s.label->getJoinedRuns().at(0).text, "新");
}
