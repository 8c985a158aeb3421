// The tutorial over a campaign battle: a lost first stage still ends chapter 3, and a prompt tapped over a
// battle goes home unless a campaign result waits.
#include "../battle/BattleTestSupport.h"

#include "tutorial/GameGuide.h"
#include "tutorial/GameGuideManage.h"

#include <gtest/gtest.h>

namespace {

using namespace test_support;

class GuideBattleTest : public BattleTest {
protected:
    static GameGuideManage* guide() { return GameGuideManage::getInstance(); }
    std::vector<int> saves() const {
        std::vector<int> chapters;
        for (const Sent& s : sent) {
            if (s.action == 10132 && s.body.size() == 2)
                chapters.push_back(s.body[1]);
        }
        return chapters;
    }
};

TEST_F(GuideBattleTest, LosingTheTutorialStageStillEndsChapterThree) {
    test_support::SetUp campaign;
    campaign.channel = 0;
    guide()->setPToGameWorld(world);
    ASSERT_NE(open(campaign), nullptr);
    // Where the fight button's step leaves the chapter.
    guide()->holdAt(GuideStep::Step3_12);
    fight::Record lost;
    lost.result = 0;
    fightWith(lost);
    sent.clear();
    ASSERT_TRUE(playToEnd());
    stage.advance(5);
    EXPECT_EQ(guide()->step(), 3);
    EXPECT_EQ(guide()->schedule(), 13);
    EXPECT_EQ(record().guideStep, 4);
    EXPECT_EQ(saves(), std::vector<int>{4});
    EXPECT_NE(lastSent(10260), nullptr) << "the campaign's clearing request";
}

TEST_F(GuideBattleTest, APromptOverABattleWithoutACampaignResultGoesHome) {
    recordOpenedScreens();
    guide()->setPToGameWorld(world);
    ASSERT_NE(open(), nullptr);
    guide()->onGuide_9_0_0_Callback(nullptr);
    ASSERT_NE(guide()->guideOverlay(), nullptr);
    stage.advance(0.3);
    stage.tap(engine::Point(160, 240));
    stage.frame();
    EXPECT_EQ(opened, std::vector<std::string>{"home"});
    EXPECT_EQ(lastSent(10201), nullptr);
}

} // namespace
