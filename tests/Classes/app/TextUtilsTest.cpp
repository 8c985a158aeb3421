/*
 * Pins down the exact results of free helper functions for text, validation, map parsing and 2D
 * geometry. Most tests run a table of inputs through one function and print the failing input. The
 * functions share no state, so the tests need no fixture and can run in any order. Many rows fix
 * behaviour at an edge, such as empty input, a missing separator or a zero speed, that callers may
 * rely on; change such a row only together with its callers.
 */
#include "app/TextUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Point;

namespace {

using Pieces = std::vector<std::string>;

TEST(TextUtilsTest, SplitString) {
    struct Case {
        std::string text;
        char sep;
        Pieces pieces;
    };
    // The separator ends a piece instead of standing between two, so a trailing one adds nothing:
    // "a;b;" gives two pieces and ";" gives a single empty one. Empty pieces at the start or in
    // the middle are kept.
    const std::vector<Case> cases = {
        {"a;b;", ';', {"a", "b"}}, {";a", ';', {"", "a"}}, {"a;;b", ';', {"a", "", "b"}},   {"", ';', {}},
        {";", ';', {""}},          {"abc", ';', {"abc"}},  {"1&2&3", '&', {"1", "2", "3"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitString(c.text, c.sep), c.pieces) << "'" << c.text << "'";
}

TEST(TextUtilsTest, StrCutKeepsTheLastEmptyPiece) {
    struct Case {
        std::string text, sep;
        Pieces pieces;
        std::vector<int> numbers;
    };
    // Here the separator stands between pieces, so "1,2," has a third, empty piece and "," has
    // two. Empty text still gives no pieces at all. An empty separator leaves the text whole. A
    // piece that does not start with a number counts as 0, and parsing stops at the first foreign
    // character: "5,6" left whole yields 5.
    const std::vector<Case> cases = {
        {"1,2,", ",", {"1", "2", ""}, {1, 2, 0}},
        {"", ",", {}, {}},
        {"7", ",", {"7"}, {7}},
        {"10<>-3<>x", "<>", {"10", "-3", "x"}, {10, -3, 0}},
        {",", ",", {"", ""}, {0, 0}},
        {"5,6", "", {"5,6"}, {5}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strCut(c.text, c.sep), c.pieces) << "'" << c.text << "'";
        EXPECT_EQ(strCutNum(c.text, c.sep), c.numbers) << "'" << c.text << "'";
    }
}

TEST(TextUtilsTest, ReplacingAndRemoving) {
    std::string text = "aXbXc";
    // The addresses are compared because the function edits its argument and returns a reference
    // to that same string, not to a copy.
    EXPECT_EQ(&Replace_all_distinct(text, "X", "XX"), &text);
    EXPECT_EQ(text, "aXXbXXc") << "the inserted text is not scanned again";
    std::string unchanged = "abc";
    // An empty search text matches nothing; the string comes back unchanged.
    EXPECT_EQ(Replace_all_distinct(unchanged, "", "z"), "abc");

    // In the C++ source "\\n" is two characters, a backslash and an n. That pair becomes one real
    // line feed, while the doubled backslash in the next check stays as it is.
    EXPECT_EQ(Trim_line_feed("one\\ntwo\\n"), "one\ntwo\n");
    EXPECT_EQ(Trim_line_feed("back\\\\slash"), "back\\\\slash");
    EXPECT_EQ(SplitStringAndCompose("a,b,,c,", ','), "abc");
    EXPECT_EQ(SplitStringAndCompose(",", ','), "");
    EXPECT_EQ(strTrim("  as is  "), "  as is  ");
}

TEST(TextUtilsTest, FormatIsBoundedAndCutsOnACharacter) {
    EXPECT_EQ(strFormat("%02d:%02d:%02d", 1, 2, 3), "01:02:03");
    EXPECT_EQ(stringFormat("%s-%d", "x", 7), "x-7");
    const std::string longText(2000, 'a');
    // The result holds at most 1,023 bytes; the rest of the 2,000 is cut without an error.
    EXPECT_EQ(strFormat("%s", longText.c_str()).size(), 1023u);

    // 1,022 ASCII bytes leave room for one byte of a three-byte character: it is dropped whole.
    EXPECT_EQ(strFormat("%s中", std::string(1022, 'b').c_str()), std::string(1022, 'b'));
    // 1,021 + 3 = 1,024 is one byte too many, so the character goes although two of its bytes
    // would fit. With 1,020 the total is exactly 1,023 and it stays.
    EXPECT_EQ(strFormat("%s中", std::string(1021, 'b').c_str()), std::string(1021, 'b'));
    EXPECT_EQ(strFormat("%s中", std::string(1020, 'b').c_str()), std::string(1020, 'b') + "中");
}

// The format may come from a downloaded strings file: nothing in it reaches printf.
TEST(TextUtilsTest, FillNumbersTakesOnlyIntegerConversions) {
    struct Case {
        const char* format;
        const char* filled;
    };
    // Only %d and %i use up a number. In the third row 1 and 2 fill the first two places, %%
    // becomes a single percent sign, and the last %d stays because no number is left. Other
    // conversions are copied through without using a number, so the %d after %s %n %x still gets
    // 1.
    const Case cases[] = {
        {"正在下载资源 %d/%d", "正在下载资源 1/2"},
        {"%i of %d", "1 of 2"},
        {"%d%% %d %d", "1% 2 %d"},
        {"%s %n %x %d", "%s %n %x 1"},
        {"trailing %", "trailing %"},
        {"none", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillNumbers(c.format, {1, 2}), c.filled) << c.format;
}

TEST(TextUtilsTest, FillTextsPutsTextsWhereTheFormatAsksWithoutPrintf) {
    struct Case {
        const char* format;
        const char* filled;
    };
    // The texts themselves contain percent signs to show that inserted text is not scanned again:
    // "a%n" arrives as it is. A %s beyond the second text stays, %d and %x are copied without
    // using one up, and "%%s" turns into a literal "%s".
    const Case cases[] = {
        {"主将技:%s", "主将技:a%n"}, {"攻击+%d%s", "攻击+a%n%"}, {"%s %x %s %s", "a%n %x % %s"}, {"%%s", "%s"},
        {"end %", "end %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillTexts(c.format, {"a%n", "%"}), c.filled) << c.format;
}

TEST(TextUtilsTest, EmailAndPasswordChecks) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The rows mark the limits: three dots after the @ pass and four fail, a leading digit passes
    // and a leading underscore fails, and a dot may not touch the @ on either side or end the
    // address.
    const std::vector<Case> emails = {
        {"ab@c.d", true},     {"a.b-c_d@ex.co.uk", true},
        {"a@b.c.d.e", true},  {"a@b.c.d.e.f", false},
        {"a@b.c", true},      {"a@bc", false},
        {"ab@c.", false},     {"ab@.cd", false},
        {"ab.@cd.e", false},  {"a@b@c.d", false},
        {"_ab@c.d", false},   {"ab c@d.e", false},
        {"a@b.", false},      {"abcd", false},
        {"张@abc.de", false}, {"1a@b.cn", true},
    };
    for (const auto& c : emails)
        EXPECT_EQ(IsValidEmail(c.text), c.valid) << c.text;

    // Lengths 6 and 12 pass while 5 and 13 fail. Within that range only ASCII letters and digits
    // pass in these rows.
    const std::vector<Case> passwords = {
        {"abc123", true},   {"ABCdef123456", true}, {"abc12", false},    {"abcdef1234567", false},
        {"abc 123", false}, {"abc_123", false},     {"密码密码", false}, {"", false},
    };
    for (const auto& c : passwords)
        EXPECT_EQ(IsValidPassWord(c.text), c.valid) << c.text;
    EXPECT_TRUE(IsValidPassWordChar('z'));
    EXPECT_FALSE(IsValidPassWordChar('-'));
    EXPECT_TRUE(IsValidEmailChar('@'));
    EXPECT_FALSE(IsValidEmailChar('+'));
}

TEST(TextUtilsTest, ReadMapDataText) {
    int w = -1, h = -1;
    auto map = readMapDataText("int map[2][3] = {\n  {1, 2, 3},\n  {4, -5, 6}\n};", w, h);
    ASSERT_NE(map, nullptr);
    // The first bracket goes to w and the second to h, so this text of two rows with three numbers
    // each gives w = 2 and h = 3. The numbers lie in one flat array, row after row.
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(std::vector<int>(map.get(), map.get() + 6), (std::vector<int>{1, 2, 3, 4, -5, 6}));

    // More numbers than the sizes promise are dropped; fewer leave zeros.
    map = readMapDataText("m[1][2]={{9,8,7,6}};", w, h);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(std::vector<int>(map.get(), map.get() + 2), (std::vector<int>{9, 8}));
    map = readMapDataText("m[2][2]={{1}};", w, h);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(std::vector<int>(map.get(), map.get() + 4), (std::vector<int>{1, 0, 0, 0}));

    for (const char* bad : {"m[2][2] {1,2,3,4};", "m[0][3]={};", "m[-1][3]={1};", "m[99999][99999]={1};", "m[2]={1,2};",
                            "m[x][y]={1};", "= {1};"}) {
        // The last good call left w and h at 2, so the zeros below show that a failed parse resets
        // both sizes. Callers therefore never keep sizes that belong to no map.
        EXPECT_EQ(readMapDataText(bad, w, h), nullptr) << bad;
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
    }
}

TEST(TextUtilsTest, AngleBetweenPoints) {
    struct Case {
        Point from, to;
        double degrees;
    };
    // Left is 0, straight up 90 and straight down 270. Angles are not brought into one turn: up
    // and right gives -225, the same direction as 135. Equal points have no direction and return
    // -1.
    const std::vector<Case> cases = {
        {{0, 0}, {1, 0}, -180}, {{0, 0}, {-1, 0}, 0},    {{0, 0}, {0, 5}, 90},   {{0, 0}, {0, -5}, 270},
        {{3, 4}, {3, 4}, -1},   {{0, 0}, {-1, -1}, -45}, {{0, 0}, {1, 1}, -225}, {{2, 2}, {1, 3}, 45},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(angleBetweenPoints(c.from, c.to), c.degrees, 1e-4)
            << "(" << c.from.x << "," << c.from.y << ") to (" << c.to.x << "," << c.to.y << ")";
}

TEST(TextUtilsTest, PositionAndTimingHelpers) {
    // Three items spaced 50 apart around 160 lie at 110, 160 and 210; the index counts from 0.
    EXPECT_FLOAT_EQ(getAverPosition(160, 3, 0, 50), 110);
    EXPECT_FLOAT_EQ(getAverPosition(160, 3, 2, 50), 210);
    EXPECT_FLOAT_EQ(getLimitPosition(10, 110, 1, 0), 50);
    EXPECT_FLOAT_EQ(getLimitPosition(10, 110, 5, 2), 60);

    EXPECT_FLOAT_EQ(getDisFromPoints({0, 0}, {3, 4}), 5);
    // The horizontal part over the distance: 3 / 5 = 0.6, positive for a target on the left. Equal
    // points give 0 instead of dividing by a zero distance.
    EXPECT_FLOAT_EQ(getSinFromPoints({0, 0}, {-3, 4}), 0.6f);
    EXPECT_FLOAT_EQ(getSinFromPoints({1, 0}, {1, 4}), 0);
    EXPECT_FLOAT_EQ(getSinFromPoints({1, 1}, {1, 1}), 0);

    EXPECT_FLOAT_EQ(gettmFromVDistance({0, 0}, {3, 4}, 2), 2.5f);
    // Speed 0 would divide by zero; the time is then 0.
    EXPECT_FLOAT_EQ(gettmFromVDistance({0, 0}, {3, 4}, 0), 0);
    // The segment to (10, 10) crosses x = 5 at (5, 5): only that part counts.
    EXPECT_FLOAT_EQ(gettmFromHDistance({0, 0}, {10, 10}, 5, 1), getDisFromPoints({0, 0}, {5, 5}));
    EXPECT_FLOAT_EQ(gettmFromHDistance({0, 0}, {4, 3}, 5, 1), 5) << "does not reach the line";

    // The distance from 2 to -4 is 6, at speed 3 that is 2, and dividing by 0.5 gives 4. A factor
    // of 0 leaves the 2 undivided, and a negative speed gives 0.
    EXPECT_FLOAT_EQ(gettmFromDistance(2, -4, 3, 0.5f), 4);
    EXPECT_FLOAT_EQ(gettmFromDistance(2, -4, 3, 0), 2);
    EXPECT_FLOAT_EQ(gettmFromDistance(2, -4, -1, 2), 0);
}

} // namespace
