/*
 * Pins what the shared header yields: resource names joined from a name, an extension and an
 * optional @2x mark, the three name lists, and entries of the colour table. The cases share no
 * state and can run in any order.
 */
#include "model/CommonHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CommonHeaderTest, FitStrBuildsResourceNames) {
    struct Case {
        const char* name;
        const char* extension;
        bool hiRes;
        std::string expected;
    };
    // Longer than the 127 characters the result may hold, so the cut falls inside the name and
    // neither the dot nor the extension survives.
    const std::string longName(200, 'a');
    const std::vector<Case> cases = {
        {"forGui/headline", "png", false, "forGui/headline.png"},
        {"forGui/headline", "png", true, "forGui/headline@2x.png"},
        {"effect/effect_3102", "plist", true, "effect/effect_3102@2x.plist"},
        {"", "png", false, ".png"},
        {nullptr, nullptr, true, "@2x."},
        {longName.c_str(), "png", false, std::string(127, 'a')},
    };
    // A null name or extension counts as empty: two nulls with hiRes set give "@2x.".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FIT_STR(c.name, c.extension, c.hiRes), c.expected);
    }
    EXPECT_EQ(FIT_STR2X("forGui/squared3", "png"), "forGui/squared3@2x.png");
}

TEST(CommonHeaderTest, NameListsKeepTheirOddEntries) {
    EXPECT_EQ(Surname.size(), 46u);
    EXPECT_EQ(manName.size(), 254u);
    EXPECT_EQ(womanName.size(), 78u);
    // rfind with position 0 can match at the start alone, so a result of 0 means the surname
    // begins with the dot.
    for (const char* surname : Surname)
        EXPECT_EQ(std::string(surname).rfind("·", 0), 0u) << surname;
    EXPECT_STREQ(manName[26], "安 得烈");
    EXPECT_STREQ(manName[111], " 卡尔文");
    EXPECT_EQ(std::string(manName[207]), "奥利尔\xC2\xA0") << "a no-break space at the end";
    EXPECT_STREQ(womanName[77], "杰米拉");
}

TEST(CommonHeaderTest, NameColoursByGradeAndQuality) {
    EXPECT_EQ(colours[kNameColourBase + 0], (engine::Color3B{166, 166, 166}));
    EXPECT_EQ(colours[kNameColourBase + 6], (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(colours[kQualityColourBase + 4], (engine::Color3B{0, 0, 255}));
    EXPECT_EQ(colours[26], (engine::Color3B{255, 0, 0}));
}

} // namespace
