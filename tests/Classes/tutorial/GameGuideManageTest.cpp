/*
 * Checks the guide manager's position, resume rules and slot boxes without opening a screen, and
 * then the tables of steps and slots. The manager tests share one singleton: they put it at a
 * step, ask it questions and purge it at the end, so that the next test starts with a new one.
 * They use EXPECT throughout, so a failed check still reaches the purge. The table tests read
 * constant rows and need no manager.
 */
#include "tutorial/GameGuideManage.h"

#include "support/TutorialGuideDouble.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

TEST(GameGuideManage, TheOpeningChapterSetsItsStateAndTheLaterChaptersStepsChangeNothingYet) {
    GameGuideManage* guide = GameGuideManage::getInstance();
    // Moves the chapter away from 0 first, so that the zeros below show a reset and not the
    // starting state.
    guide->setGuideStep(7);
    guide->startOpeningBattle();
    EXPECT_EQ(guide->isGuide(), 1);
    EXPECT_EQ(guide->step(), 0);
    EXPECT_EQ(guide->schedule(), 0);
    // The later chapters built so far run their steps (each has its own tests); the others do nothing yet.
    const std::set<int> built = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26};
    for (const GuideStepRow& row : kGuideStepRows) {
        // The length is tested first because size() - 4 would wrap round for a shorter name and
        // substr would throw. A prompt row such as Step9_0_0 ends in "_0_0", while Step9_0 does
        // not.
        const bool prompt = row.name.size() > 4 && row.name.substr(row.name.size() - 4) == "_0_0";
        if (row.chapter <= 3 || prompt || built.count(row.chapter) != 0)
            continue;
        guide->enter(row.step, nullptr);
        // The opening battle left a chain running at 0_0. Taking over there needs both the chain
        // and the position, so this one question shows that entering the step changed neither.
        EXPECT_TRUE(guide->takesOverAt(GuideStep::Step0_0)) << row.name;
    }
    GameGuideManage::purgeInstance();
}

// Taking over needs a running chain and a match of both chapter and schedule. Held at 6_2, the
// manager refuses 6_3 for its schedule and 5_2 for its chapter.
TEST(GameGuideManage, TakesOverOnlyWhileRunningAtTheNamedStep) {
    GameGuideManage* guide = GameGuideManage::getInstance();
    EXPECT_FALSE(guide->takesOverAt(GuideStep::Step0_0)) << "no chain runs at start";
    EXPECT_FALSE(guide->isGuiding());
    guide->holdAt(GuideStep::Step6_2);
    EXPECT_TRUE(guide->isGuiding());
    EXPECT_TRUE(guide->takesOverAt(GuideStep::Step6_2));
    EXPECT_FALSE(guide->takesOverAt(GuideStep::Step6_3));
    EXPECT_FALSE(guide->takesOverAt(GuideStep::Step5_2));
    EXPECT_FALSE(guide->takesOverAt(GuideStep::StepNull));
    // The prompt of a chapter stands at its first step.
    guide->holdAt(GuideStep::Step9_0_0);
    // Step9_0_0 has the same chapter 9 and schedule 0 as Step9_0, so the position cannot tell the
    // two apart.
    EXPECT_TRUE(guide->takesOverAt(GuideStep::Step9_0));
    GameGuideManage::purgeInstance();
}

TEST(GameGuideManage, EverySlotKeepsItsOwnBox) {
    GameGuideManage* guide = GameGuideManage::getInstance();
    guide->setGuideRect(GuideSlot::PalaceFight, engine::Rect(1, 2, 3, 4));
    EXPECT_EQ(guide->getGuideRect(GuideSlot::PalaceFight), engine::Rect(1, 2, 3, 4));
    // A slot that has not been filled reads as an empty box, which also shows that filling one
    // slot does not spill into another.
    EXPECT_EQ(guide->getGuideRect(GuideSlot::PalaceBottomBar), engine::Rect());
    EXPECT_EQ(guide->getGuideRect(GuideSlot::Unused0), engine::Rect());
    GameGuideManage::purgeInstance();
}

// The query only answers whether a hand-over is due, unlike iContinueGuide(), which can move the
// step, for example from 3_3 to 3_4. The takesOverAt() check after each question proves that the
// position stayed.
TEST(GameGuideManage, TheResumeQueryAnswersForTheHandOverStepsAndChangesNothing) {
    struct Case {
        GuideStep at;
        bool due;
    };
    const Case cases[] = {
        {GuideStep::Step2_5, true},  {GuideStep::Step3_0, true},   {GuideStep::Step3_1, true},
        {GuideStep::Step3_3, true},  {GuideStep::Step3_12, true},  {GuideStep::Step3_13, false},
        {GuideStep::Step2_3, false}, {GuideStep::Step10_0, false}, {GuideStep::Step2_29, false},
    };
    GameGuideManage* guide = GameGuideManage::getInstance();
    EXPECT_FALSE(guide->iContinueGuideDue()) << "not while no chain runs, even at chapter 0";
    for (const Case& c : cases) {
        guide->holdAt(c.at);
        EXPECT_EQ(guide->iContinueGuideDue(), c.due) << testing::PrintToString(c.at);
        EXPECT_TRUE(guide->takesOverAt(c.at));
    }
    GameGuideManage::purgeInstance();
}

TEST(GuideTables, EachStepsNameIsItsChapterAndStep) {
    for (const GuideStepRow& row : kGuideStepRows) {
        // This row stands for no step, so its name has no numbers to compare.
        if (row.step == GuideStep::StepNull)
            continue;
        const std::string name = "Step" + std::to_string(row.chapter) + "_" + std::to_string(row.schedule);
        // The second form is a chapter's prompt: chapter 9 with schedule 0 gives Step9_0, and its
        // prompt is Step9_0_0.
        EXPECT_TRUE(row.name == name || row.name == name + "_0") << row.name;
        // Compares names because a prompt and its first step share their numbers, so a lookup that
        // returned the wrong one of the two would otherwise pass.
        EXPECT_EQ(guideStepRow(row.step).name, row.name);
    }
}

TEST(GuideTables, EverySlotIsNamedOnceAndEveryFillerIsAScreenTheTutorialOrNobody) {
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < kGuideSlotCount; ++i) {
        const GuideSlotRow& row = kGuideSlotRows[i];
        // A row's place in the table must equal its slot's index, so inserting or moving a slot
        // means doing the same in both lists.
        EXPECT_EQ(slotIndex(row.slot), i);
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        const bool unused = row.name.substr(0, 6) == "Unused";
        // A row without a screen must be named Unused and the other way round. UnwrittenChapter19
        // is the one exception: its name must not begin with Unused, even if its screen is empty.
        EXPECT_EQ(unused, row.screen.empty() && row.slot != GuideSlot::UnwrittenChapter19) << row.name;
        EXPECT_TRUE(row.screen.empty() || row.screen == "tutorial" || row.screen.substr(0, 4) == "Game") << row.name;
    }
}

// Each screen's own tests open it the way the game does and compare the slots it filled with its rows
// (slotsFilledBy); the screens below are where the rows stand without such a test.
TEST(GuideTables, EveryScreenNamedByARowIsCheckedOrListedAsNotFillingYet) {
    const std::set<std::string_view> checked = {"GameWorld",
                                                "GameHomePage",
                                                "GameRewardCentre",
                                                "GameExplain",
                                                "GameTavern",
                                                "GameCIntensify",
                                                "GameCEvolve",
                                                "GameTroops",
                                                "GameRob",
                                                "GameBattle",
                                                "GameEmbattle",
                                                "GameAthletics",
                                                "GameUndergroundPalace",
                                                "GameHire",
                                                "GameGoodsDetail"};
    // Built, and filling their slots, but their tests do not compare them with the table yet.
    const std::set<std::string_view> unchecked = {"GameAddition", "GameCopyFb", "GameWorldCopyFB"};
    // Built without the boxes their rows give them, or not built.
    const std::set<std::string_view> notFilling = {"GameTask", "GameActivity", "GameCompound", "GameRefine",
                                                   "tutorial"};
    for (const GuideSlotRow& row : kGuideSlotRows) {
        if (row.screen.empty())
            continue;
        // The sum must be exactly 1: a screen missing from the three lists gives 0, and one left
        // in two lists gives 2. A screen that gains its own check therefore has to be moved, not
        // copied.
        EXPECT_EQ(checked.count(row.screen) + unchecked.count(row.screen) + notFilling.count(row.screen), 1u)
            << row.name << " of " << row.screen;
    }
}
