/*
 * Runs a table of texts and character counts through getUTF8String and compares each returned
 * prefix byte for byte with the expected one.
 */
#include "SkeletonFramework/Kit/Resource/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf8TextTest, CutsWholeCharacters) {
    // Six characters of three bytes each make 18 bytes, so the counts 17, 18 and 20 below all
    // exceed six and must give back the whole text.
    const std::string six = "青龙偃月宝刀";
    struct Case {
        const char* name;
        std::string text;
        int n;
        std::string expected;
    };
    // The texts with broken bytes carry explicit lengths, and "b" is a separate literal because
    // \x80 would otherwise take it as another hex digit.
    const std::vector<Case> cases = {
        {"more characters than the text", six, 20, six},
        {"two Chinese characters are six bytes", six, 2, "青龙"},
        {"n equal to the byte length", six, 18, six},
        {"just under the byte length", six, 17, six},
        {"mixed widths", "a中b文", 3, "a中b"},
        {"zero still takes one character", six, 0, "青"},
        {"negative still takes one character", six, -5, "青"},
        {"empty text", "", 3, ""},
        {"four-byte character", "😀x", 1, "😀"},
        {"a cut-off character at the end stays inside the text", std::string("ab\xE4\xB8", 4), 3, "ab\xE4\xB8"},
        {"stray continuation bytes belong to the character before",
         std::string("a\x80\x80"
                     "b",
                     4),
         1, std::string("a\x80\x80", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getUTF8String(c.text, c.n), c.expected);
    }
}

} // namespace
