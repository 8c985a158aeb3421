// What a player's text must be before it goes to the server: valid UTF-8, within its character count and
// the string field's length, and free of control characters.
#include "app/PlayerText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlayerTextTest, AcceptsValidTextWithinTheCountAndRefusesTheRest) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t max;
        bool sendable;
    };
    const Case cases[] = {
        {"empty", "", 16, true},
        {"sixteen letters", std::string(16, 'a'), 16, true},
        {"sixteen CJK characters",
         [] {
             std::string s;
             for (int i = 0; i < 16; ++i)
                 s += "张";
             return s;
         }(),
         16, true},
        {"seventeen characters", std::string(17, '1'), 16, false},
        {"four-byte character", "\xF0\x9F\x98\x80", 1, true},
        {"line feed", "a\nb", 16, false},
        {"delete", "a\x7F", 16, false},
        {"C1 control", "a\xC2\x85", 16, false},
        {"lone continuation byte", "a\x80", 16, false},
        {"cut character", "\xE5\xBC", 16, false},
        {"overlong slash", "\xC0\xAF", 16, false},
        {"surrogate", "\xED\xA0\x80", 16, false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 16, false},
        {"longer than a string field", std::string(70000, 'a'), 100000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSendablePlayerText(c.text, c.max), c.sendable) << c.what;
}

} // namespace
