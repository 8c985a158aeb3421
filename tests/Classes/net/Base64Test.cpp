/*
 * Checks base64_encode() and base64_decode() against fixed pairs, by round trips and with
 * malformed text. The encoder pads with '~'; the decoder also takes '=' or no padding, reports
 * failure through its result and hands the bytes back in its second argument.
 */
#include "net/Base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(Base64Test, EncodesWithTildePadding) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"a", "YQ~~"},
        {"ab", "YWI~"},
        {"abc", "YWJj"},
        {"abcd", "YWJjZA~~"},
        {"\xff\xfe\xfd", "//79"},
        {"\xfb\xef", "++8~"},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(base64_encode(bytes.data(), bytes.size()), text);
        std::string back;
        EXPECT_TRUE(base64_decode(text, back));
        EXPECT_EQ(back, bytes);
    }
}

TEST(Base64Test, EveryLengthUpToSixtyFourRoundTrips) {
    // A fixed seed gives the same bytes on each run.
    std::mt19937 random(1321);
    for (std::size_t n = 0; n <= 64; ++n) {
        SCOPED_TRACE(n);
        std::string bytes(n, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        const std::string text = base64_encode(bytes.data(), bytes.size());
        // Each started group of three bytes takes four characters: n = 4 gives 6 / 3 * 4 = 8.
        EXPECT_EQ(text.size(), (n + 2) / 3 * 4);
        EXPECT_EQ(text.find('='), std::string::npos);
        EXPECT_EQ(text.find('~') == std::string::npos, n % 3 == 0);
        std::string back;
        ASSERT_TRUE(base64_decode(text, back));
        EXPECT_EQ(back, bytes);
    }
}

TEST(Base64Test, DecoderTakesStandardPaddingAndUnpaddedTails) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"YQ==", "a"}, {"YWI=", "ab"}, {"YQ", "a"}, {"YWI", "ab"}, {"YWJjZA=~", "abcd"},
    };
    for (const auto& [text, bytes] : cases) {
        SCOPED_TRACE(text);
        std::string back;
        EXPECT_TRUE(base64_decode(text, back));
        EXPECT_EQ(back, bytes);
    }
}

TEST(Base64Test, DecoderRefusesWhatNoEncoderWrites) {
    // Among them are a lone last character, data after padding, incomplete padding, blanks and
    // foreign characters.
    for (const char* text :
         {"Y", "YWJjZ", "YW~j", "~~~~", "YWI~~", "YQ~", "YW Jj", "YWJj\n", "YW-j", "YWJj~~~~", "\xe4\xb8\xad\xe6"}) {
        SCOPED_TRACE(text);
        // Starts filled, to show that a refusal empties it.
        std::string back = "stale";
        EXPECT_FALSE(base64_decode(text, back));
        EXPECT_EQ(back, "");
    }
}

} // namespace
