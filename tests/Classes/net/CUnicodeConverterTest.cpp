/*
 * Checks conversions between UTF-8, UTF-16 and single code points against known byte sequences,
 * going forward and back for the valid text. String conversions report failure with false and an
 * emptied output, while single-character ones return a length of 0. Later tests cover a fixed
 * output buffer, character counts, percent-coding and printing to streams and files. The functions
 * are called on the class itself, and each test builds its own outputs, so the tests need no
 * order.
 */
#include "net/CUnicodeConverter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using C = CUnicodeConverter;

TEST(CUnicodeConverterTest, ChineseTextAndSurrogatePairsRoundTrip) {
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"", u""},
        {"abc", u"abc"},
        {"勇者之路", u"勇者之路"},
        {"卡牌\xF0\x9F\x98\x80装备", u"卡牌\U0001F600装备"},
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", u"\U00010000\U0010FFFF"},
        {"\xC2\x80\xEF\xBF\xBF", u"\u0080\uFFFF"},
    };
    for (const auto& [utf8, utf16] : cases) {
        SCOPED_TRACE(utf8);
        std::u16string units;
        ASSERT_TRUE(C::UTF8Str_To_UTF16Str(utf8, units));
        EXPECT_EQ(units, utf16);
        std::string back;
        ASSERT_TRUE(C::UTF16Str_To_UTF8Str(units, back));
        EXPECT_EQ(back, utf8);
    }
    std::u16string pair;
    // 0x1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, are added to 0xD800 and its lower
    // ten, 0x200, to 0xDC00.
    EXPECT_EQ(C::UCS4_To_UTF16(0x1F600, pair), 2u);
    EXPECT_EQ(pair, (std::u16string{char16_t(0xD83D), char16_t(0xDE00)}));
}

TEST(CUnicodeConverterTest, SingleCharactersOfEveryLength) {
    // The last two rows lie above 0x10FFFF, the end of Unicode, but still convert one at a time in
    // five- and six-byte forms.
    const std::vector<std::pair<std::uint32_t, std::string>> cases = {
        {0x41, "A"},
        {0x4E2D, "\xE4\xB8\xAD"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x200000, "\xF8\x88\x80\x80\x80"},
        {0x7FFFFFFF, "\xFD\xBF\xBF\xBF\xBF\xBF"},
    };
    for (const auto& [code, bytes] : cases) {
        SCOPED_TRACE(code);
        std::string out;
        EXPECT_EQ(C::UCS4_To_UTF8(code, out), bytes.size());
        EXPECT_EQ(out, bytes);
        std::uint32_t back = 0;
        EXPECT_EQ(C::UTF8_To_UCS4(bytes.data(), bytes.size(), back), bytes.size());
        EXPECT_EQ(back, code);
    }
    std::string out;
    // One past the 31-bit limit, then a surrogate: both return 0 and append nothing, as the final
    // check confirms.
    EXPECT_EQ(C::UCS4_To_UTF8(0x80000000u, out), 0u);
    EXPECT_EQ(C::UCS4_To_UTF8(0xD800, out), 0u);
    std::u16string units;
    EXPECT_EQ(C::UCS4_To_UTF16(0x110000, units), 0u);
    EXPECT_TRUE(out.empty() && units.empty());
}

TEST(CUnicodeConverterTest, InvalidUtf8IsRefused) {
    // The split literal keeps the A out of the hex escape before it, which would otherwise absorb
    // it as a digit. Both over-long rows would decode to 0x2F, and ED A0 80 to 0xD800.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"lone continuation byte", "\x80"},
        {"cut by the end", "\xE4\xB8"},
        {"lead without continuation", "\xE4"
                                      "A\xAD"},
        {"over-long slash", "\xC0\xAF"},
        {"over-long three bytes", "\xE0\x80\xAF"},
        {"encoded surrogate", "\xED\xA0\x80"},
        {"0xFE and 0xFF", "\xFE\xFF"},
        {"valid text then a cut character", "中文\xE6"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Old content must go on failure, and so must valid characters converted before a cut one.
        std::u16string units = u"stale";
        EXPECT_FALSE(C::UTF8Str_To_UTF16Str(bytes, units));
        EXPECT_TRUE(units.empty());
    }
    // Starts nonzero so that the 0 checked below proves a failed decode writes its output.
    std::uint32_t c = 7;
    EXPECT_EQ(C::UTF8_To_UCS4("\xE4\xB8\xAD", 2, c), 0u) << "the length given is the bound";
    EXPECT_EQ(c, 0u);
    std::u16string tooBig;
    EXPECT_FALSE(C::UTF8Str_To_UTF16Str("\xF8\x88\x80\x80\x80", tooBig)) << "beyond UTF-16";
}

TEST(CUnicodeConverterTest, UnpairedSurrogatesAreRefused) {
    const std::vector<std::u16string> cases = {
        {char16_t(0xD83D)},
        {char16_t(0xDE00)},
        {char16_t(0xD83D), u'a'},
        {u'a', char16_t(0xDE00), char16_t(0xD83D)},
    };
    for (const std::u16string& units : cases) {
        std::string out = "stale";
        EXPECT_FALSE(C::UTF16Str_To_UTF8Str(units, out));
        EXPECT_TRUE(out.empty());
    }
    EXPECT_EQ(C::UniCharToUTF8(0xD800), "");
    EXPECT_EQ(C::UniCharToUTF8(u'中'), "\xE4\xB8\xAD");
}

TEST(CUnicodeConverterTest, UnitsIntoAFixedBufferStopAtItsCapacityAndAtLongSequences) {
    // The fourth slot is a sentinel: with a capacity of 3, one unit too many would overwrite the
    // #.
    char16_t out[4] = {0, 0, 0, u'#'};
    const std::string text = "中文字符";
    EXPECT_EQ(C::UTF8StrToUnicode(text.data(), text.size(), out, 3), 3u);
    EXPECT_EQ(std::u16string(out, 3), u"中文字");
    EXPECT_EQ(out[3], u'#');
    // All three characters would fit in four units, yet conversion ends at the four-byte sequence
    // and returns 1 for the a before it.
    const std::string withEmoji = "a\xF0\x9F\x98\x80"
                                  "b";
    EXPECT_EQ(C::UTF8StrToUnicode(withEmoji.data(), withEmoji.size(), out, 4), 1u);
    EXPECT_EQ(C::UTF8StrToUnicode(text.data(), 4, out, 4), 1u) << "a character cut by the length";
}

TEST(CUnicodeConverterTest, CountsAndAddressCoding) {
    EXPECT_EQ(C::getUTF8Count("\xE4\xB8\xAD\xE6\x96\x87"), 2u);
    EXPECT_EQ(C::getUTF8Count("a中\xF0\x9F\x98\x80"), 3u);
    EXPECT_EQ(C::getUTF8Count(""), 0u);
    EXPECT_EQ(C::ConvertStringToURLCoding("Az 09"), "Az 09");
    EXPECT_EQ(C::ConvertStringToURLCoding("a&b=中"), "a%26b%3D%E4%B8%AD");
    // The explicit length keeps the leading zero byte in the string. Coding goes byte by byte, so
    // 0xFF passes although it is not valid UTF-8.
    EXPECT_EQ(C::ConvertStringToURLCoding(std::string("\0\xff", 2)), "%00%FF");
}

TEST(CUnicodeConverterTest, PrintingWritesByteOrderMarks) {
    std::ostringstream utf8;
    EXPECT_TRUE(C::PrintUTF8(utf8, u"中", true));
    EXPECT_EQ(utf8.str(), "\xEF\xBB\xBF\xE4\xB8\xAD");

    std::ostringstream little, big;
    EXPECT_TRUE(C::PrintUTF16(little, "中a", true, false));
    EXPECT_TRUE(C::PrintUTF16(big, "中a", true, true));
    EXPECT_EQ(little.str(), std::string("\xFF\xFE\x2D\x4E\x61\x00", 6));
    EXPECT_EQ(big.str(), std::string("\xFE\xFF\x4E\x2D\x00\x61", 6));

    std::ostringstream refused;
    EXPECT_FALSE(C::PrintUTF16(refused, "\xC0\xAF", false, false));
    EXPECT_EQ(refused.str(), "");

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(C::PrintUTF8(file, u"ab", false));
    EXPECT_TRUE(C::PrintUTF16(file, "c", false, true));
    // C streams need a reposition between writing and reading. The four bytes are a and b in
    // UTF-8, then c as 00 63.
    std::rewind(file);
    char read[5] = {};
    EXPECT_EQ(std::fread(read, 1, 4, file), 4u);
    EXPECT_EQ(std::string(read, 4), std::string("ab\0c", 4));
    std::fclose(file);
    EXPECT_FALSE(C::PrintUTF8(static_cast<std::FILE*>(nullptr), u"ab", false));
}

} // namespace
