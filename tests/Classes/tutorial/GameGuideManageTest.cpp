#include "tutorial/GameGuideManage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(GameGuideManage, OpeningChapterSetsItsStateAndEveryEntryPointReachesTheHook) {
    GameGuideManage* guide = GameGuideManage::getInstance();
    guide->step = 7;
    guide->schedule = 3;
    std::vector<std::string> entered;
    guide->setEntryHook([&](const std::string& name, engine::Object*) { entered.push_back(name); });
    guide->onGuide_0_0_Callback(nullptr);
    EXPECT_EQ(guide->isGuide, 1);
    EXPECT_EQ(guide->step, 0);
    EXPECT_EQ(guide->schedule, 0);
    guide->onGuide_11_3_Callback(nullptr);
    guide->onGuide_26_0_0_Callback(nullptr);
    EXPECT_EQ(entered,
              (std::vector<std::string>{"onGuide_0_0_Callback", "onGuide_11_3_Callback", "onGuide_26_0_0_Callback"}));
    GameGuideManage::purgeInstance();
}

TEST(GameGuideManage, GuideSlotsOutsideTheTableAreIgnored) {
    GameGuideManage* guide = GameGuideManage::getInstance();
    guide->setGuideRect(110, engine::Rect(1, 2, 3, 4));
    guide->setGuideRect(116, engine::Rect(9, 9, 9, 9));
    guide->setGuideRect(-1, engine::Rect(9, 9, 9, 9));
    EXPECT_EQ(guide->getGuideRect(110), engine::Rect(1, 2, 3, 4));
    EXPECT_EQ(guide->getGuideRect(116), engine::Rect());
    EXPECT_EQ(guide->getGuideRect(0), engine::Rect());
    GameGuideManage::purgeInstance();
}

TEST(GameGuideManage, TheResumeQueryAnswersForTheHandOverStatesAndChangesNothing) {
    struct Case {
        signed char isGuide;
        int step;
        int schedule;
        bool due;
    };
    const Case cases[] = {
        {1, 2, 5, true},  {1, 3, 0, true},  {1, 3, 1, true},  {1, 3, 3, true},   {1, 3, 12, true},
        {0, 3, 0, false}, {1, 3, 2, false}, {1, 2, 4, false}, {1, 10, 0, false}, {0, 2, 5, false},
    };
    GameGuideManage* guide = GameGuideManage::getInstance();
    int entered = 0;
    guide->setEntryHook([&](const std::string&, engine::Object*) { ++entered; });
    for (const Case& c : cases) {
        guide->isGuide = c.isGuide;
        guide->step = c.step;
        guide->schedule = c.schedule;
        EXPECT_EQ(guide->iContinueGuideDue(), c.due) << c.step << "_" << c.schedule;
        EXPECT_EQ(guide->isGuide, c.isGuide);
        EXPECT_EQ(guide->step, c.step);
        EXPECT_EQ(guide->schedule, c.schedule);
    }
    EXPECT_EQ(entered, 0);
    GameGuideManage::purgeInstance();
}
