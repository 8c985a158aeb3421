#include "SkeletonFramework/Kit/RichText/CStringHTMLCache.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"

#include "support/AllocationMeter.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

using namespace engine;

namespace {

constexpr Color3B kLabel{1, 2, 3};
// Parsed runs hold at most this many bytes per byte of marked-up text, at their peak.
constexpr std::size_t kRunsBytesPerByte = 20;

std::string repeated(const std::string& piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() + piece.size() <= bytes)
        text += piece;
    return text;
}

struct LargeText {
    const char* name;
    std::string text;
    std::size_t runs;
    std::size_t blocks;
};

LargeText bigValue() {
    // A mail block whose value is far longer than one line.
    const std::string text =
        "<html><t>" + std::string(21000, 'a') + "<t/><v>" + std::string(64 * 1024, 'v') + "<v/><html/>";
    return {"BlockWithBigValue", text, 21000, 1};
}

LargeText plainAscii() {
    return {"PlainAscii", std::string(kRichTextMaxBytes, 'a'), kRichTextMaxBytes, 1};
}

LargeText smallestBlocks() {
    // Two segments with runs in every 15 bytes: the most blocks a text can give.
    const std::string text = repeated("a<html>b<html/>", kRichTextMaxBytes);
    return {"SmallestBlocks", text, text.size() / 15 * 2, text.size() / 15 * 2};
}

LargeText chineseMail() {
    const std::string piece = "系统邮件<html><t>恭喜您获得第一名<t/><c>255,215,0<c/><v>mail:3<v/><html/>，请查收。";
    const std::string text = repeated(piece, kRichTextMaxBytes);
    const std::size_t pieces = text.size() / piece.size();
    return {"ChineseMail", text, pieces * 17, pieces * 2 + 1};
}

void PrintTo(const LargeText& c, std::ostream* os) {
    *os << c.name;
}

const LargeText kLargeTexts[] = {bigValue(), plainAscii(), smallestBlocks(), chineseMail()};

} // namespace

class RichTextMemory : public ::testing::TestWithParam<LargeText> {};

TEST_P(RichTextMemory, RunsGrowLinearlyWithTheText) {
    if (!test_support::AllocationMeter::available())
        GTEST_SKIP() << "no allocation counting in this build";
    const LargeText& c = GetParam();
    std::uint16_t counter = 0;
    std::size_t runs = 0, blocks = 0, peak = 0;
    {
        test_support::AllocationMeter meter;
        const CStringHTMLRuns parsed =
            CStringHTMLCache::shareStringHTMLCache()->creatLabelExtHTML(c.text, counter, kLabel);
        peak = meter.peak();
        runs = parsed.size();
        blocks = parsed.blocks().size();
    }
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(blocks, c.blocks);
    EXPECT_LE(peak, kRunsBytesPerByte * c.text.size()) << peak / c.text.size() << " bytes per byte";
}

INSTANTIATE_TEST_SUITE_P(RichText, RichTextMemory, ::testing::ValuesIn(kLargeTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// The label's own records stay linear too: a drawn line holds no copy of its block's value. What a
// laid-out line costs beyond that is the engine's nodes for it (a label and its marker).
TEST(RichTextMemory, LabelKeepsNoCopyOfTheValuePerLine) {
    if (!test_support::AllocationMeter::available())
        GTEST_SKIP() << "no allocation counting in this build";
    test_support::Stage stage;
    const LargeText c = bigValue();
    std::size_t peak = 0, lines = 0;
    {
        test_support::AllocationMeter meter;
        LabelExtHTML* label =
            LabelExtHTML::create(c.text, Size(300, 0), 0, kRichTextDefaultFont, 14, Color3White, -128, false, 1);
        peak = meter.peak();
        lines = label->getrowLabelSizeVtr().size();
        ASSERT_GT(label->getJoinedRuns().size(), 100u);
        EXPECT_EQ(label->getJoinedRuns()[7].value.size(), 64u * 1024u);
        PoolManager::drain();
    }
    ASSERT_GT(lines, 100u);
    EXPECT_LE(peak, kRunsBytesPerByte * c.text.size()) << peak / c.text.size() << " bytes per byte";
}

// ---- the cap ----

namespace {

struct CapCase {
    const char* name;
    std::string text;
    std::size_t kept;
};

void PrintTo(const CapCase& c, std::ostream* os) {
    *os << c.name;
}

const CapCase kCapCases[] = {
    {"AtTheCap", std::string(kRichTextMaxBytes, 'a'), kRichTextMaxBytes},
    {"OneByteOver", std::string(kRichTextMaxBytes + 1, 'a'), kRichTextMaxBytes},
    // "金" is three bytes: the one that crosses the cap goes whole.
    {"CharacterAcrossTheCap", std::string(kRichTextMaxBytes - 1, 'a') + "金金", kRichTextMaxBytes - 1},
    {"CharacterEndingAtTheCap", std::string(kRichTextMaxBytes - 3, 'a') + "金金", kRichTextMaxBytes},
    // Broken UTF-8 has no character start to back up to.
    {"OnlyContinuationBytes", std::string(kRichTextMaxBytes + 8, '\x80'), kRichTextMaxBytes},
};

} // namespace

class RichTextCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(RichTextCap, CutsAtACharacterStartAndSaysSo) {
    const CapCase& c = GetParam();
    engine::clearLogRecord();
    std::uint16_t counter = 0;
    const CStringHTMLRuns runs = CStringHTMLCache::shareStringHTMLCache()->creatLabelExtHTML(c.text, counter, kLabel);
    EXPECT_EQ(runs.source(), c.text.substr(0, c.kept));
    const std::vector<std::string> log = engine::logRecord();
    const bool logged = std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("marked-up text of") != std::string::npos;
    });
    EXPECT_EQ(logged, c.kept < c.text.size());
}

INSTANTIATE_TEST_SUITE_P(RichText, RichTextCap, ::testing::ValuesIn(kCapCases),
                         [](const auto& info) { return std::string(info.param.name); });
