/*
 * Measures the peak memory of parsing one line of about 8 MiB and checks that the decoded text is
 * right. Each parameter gives a piece to repeat and its decoded form, so plain text, escapes alone
 * and a mix of both run through the same check.
 */
#include "SkeletonFramework/Kit/Localization/StringsFile.h"

#include "support/AllocationMeter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kLineBytes = 8u << 20;

struct LongLine {
    const char* name;
    std::string piece; // repeated to fill the text
    std::string decodedPiece;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// struct.
void PrintTo(const LongLine& c, std::ostream* os) {
    *os << c.name;
}

const LongLine kLongLines[] = {
    {"PlainText", "abcdefgh", "abcdefgh"},
    {"OnlyEscapes", "\\n", "\n"},
    {"EscapesBetweenCharacters", "第\\n", "第\n"},
};

} // namespace

class StringsFileMemory : public ::testing::TestWithParam<LongLine> {};

// One pass, no copy of a whole line: beyond the file's own bytes the reader holds about the text it
// keeps.
TEST_P(StringsFileMemory, LongLineCostsAboutItsText) {
    if (!test_support::AllocationMeter::available())
        GTEST_SKIP() << "no allocation counting in this build";
    const LongLine& c = GetParam();
    std::string text;
    std::string expected;
    // Whole pieces only, so no escape or UTF-8 character is cut. The mixed piece has 3 + 2 = 5
    // bytes, giving 8388608 / 5 = 1677721 repeats.
    const std::size_t count = kLineBytes / c.piece.size();
    text.reserve(count * c.piece.size());
    expected.reserve(count * c.decodedPiece.size());
    for (std::size_t i = 0; i < count; ++i) {
        text += c.piece;
        expected += c.decodedPiece;
    }
    const std::string line = "\"k\" = \"" + text + "\";\n";
    text = std::string();
    const std::vector<unsigned char> bytes(line.begin(), line.end());

    StringsTable table;
    std::size_t peak = 0;
    {
        // The input and expected text are built before the meter starts, and the peak is read
        // before the checks below can allocate.
        test_support::AllocationMeter meter;
        ASSERT_TRUE(parseStringsFile(bytes, table));
        peak = meter.peak();
    }
    ASSERT_EQ(table.size(), 1u);
    // A plain comparison inside EXPECT_TRUE keeps a failure from printing megabytes of text.
    EXPECT_TRUE(table.begin()->second == expected);
    EXPECT_LE(peak, 2 * bytes.size()) << peak << " bytes for a line of " << bytes.size();
}

INSTANTIATE_TEST_SUITE_P(Localization, StringsFileMemory, ::testing::ValuesIn(kLongLines),
                         [](const auto& info) { return std::string(info.param.name); });
