// Chapters 4 to 9 against the scripted server's new player, each started where the server stores the account:
// the overlays are tapped where they are drawn, the real lineup, campaign map, battle, reward centre, next-target
// panel and tavern answer them, and every chapter stored is checked in the login file and as 10132.
#include "NewPlayerTestSupport.h"

#include "hub/GameExplain.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"

namespace {

using namespace test_support;

// The stored chapter and level each fixture enters with.
template <int kChapter, int kLevel> class EnteringAt : public NewPlayerTest {
protected:
    EnteringAt() { enterAt(kChapter, kLevel); }

    // The request's body: i8 channel, i8 difficulty, i32 chapter, i32 section, then the seats.
    std::pair<int, int> stageAsked() const {
        const Sent* asked = lastSent(10240);
        if (asked == nullptr || asked->body.size() < 10)
            return {-1, -1};
        auto i32 = [&](std::size_t at) {
            const auto* b = reinterpret_cast<const unsigned char*>(asked->body.data() + at);
            return static_cast<int>((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
        };
        return {i32(2), i32(6)};
    }
    // The campaign form's button, its pop-menu's campaign entry, the current chapter, the current section's
    // fight button: the way every stage chapter takes to its stage.
    void leadToTheStage(int chapter, int firstStep, GuideSlot entry, GuideSlot currentChapter, GuideSlot fight,
                        int unfoldedAfter) {
        ASSERT_TRUE(reach(chapter, firstStep)) << server.log();
        EXPECT_EQ(shown().targetRect, GameGuideManage::bottomBarBox(2));
        tapTarget();
        ASSERT_TRUE(frameUntil([&] { return standsAt(chapter, firstStep + 2) && guide()->guideOverlay(); }));
        EXPECT_EQ(shown().targetRect, guide()->getGuideRect(entry));
        tapTarget();
        ASSERT_TRUE(reach(chapter, firstStep + 4));
        EXPECT_NE(world->getScreen(screen_tag::GameWorldCopyFB), nullptr);
        EXPECT_EQ(shown().targetRect, guide()->getGuideRect(currentChapter));
        tapTarget();
        ASSERT_TRUE(reach(chapter, firstStep + 6));
        EXPECT_EQ(shown().targetRect, guide()->getGuideRect(fight));
        EXPECT_GT(shown().targetRect.size.width, 0);
        // The map keeps the row index the chapter sets.
        auto* map = dynamic_cast<GuidedCampaign*>(world->getScreen(screen_tag::GameWorldCopyFB));
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getPreviousIndex(), unfoldedAfter);
        tapTarget();
    }
};

using ChapterFourTest = EnteringAt<4, 2>;
using ChapterSixTest = EnteringAt<6, 3>;
using ChapterEightTest = EnteringAt<8, 4>;
using ChapterEightBeforeItsLevelTest = EnteringAt<8, 3>;
using ChapterNineTest = EnteringAt<9, 5>;

TEST_F(ChapterFourTest, TheLineupsButtonsThenTheSecondStageWhoseWinBringsChapterSixsPrompt) {
    ASSERT_NE(server.port(), 0) << server.error();
    ASSERT_TRUE(reach(4, 0)) << server.log();
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_12"));
    EXPECT_EQ(shown().signText, LocalizedString("GuideSign_Str_1"));
    EXPECT_EQ(shown().portraitId, 0);
    tapTarget();
    ASSERT_TRUE(reach(4, 2));
    EXPECT_EQ(shown().targetRect, GameGuideManage::bottomBarBox(1));
    tapTarget();
    // The lineup opens under the speech.
    ASSERT_TRUE(reach(4, 4));
    EXPECT_TRUE(world->getTroops());
    tapTarget();
    ASSERT_TRUE(reach(4, 5));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::LineupWear4_5));
    tapTarget();
    // One-key wear is asked for and chapter 5 stored halfway.
    ASSERT_TRUE(frameUntil([&] { return answered(10167); })) << server.log();
    ASSERT_TRUE(reach(4, 8));
    EXPECT_EQ(record().guideStep, 5);
    EXPECT_EQ(saves(), std::vector<int>{5});
    tapTarget();
    ASSERT_TRUE(reach(4, 9));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::LineupStrengthenAll4_9));
    tapTarget();
    ASSERT_TRUE(frameUntil([&] { return answered(10166); })) << server.log();
    ASSERT_TRUE(reach(4, 11));
    tapTarget();
    ASSERT_TRUE(reach(4, 12));
    EXPECT_EQ(shown().type, Guidance::kFramed);
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::LineupOrderButton));
    tapTarget();
    ASSERT_TRUE(reach(4, 13));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::LineupLargeCard));
    EXPECT_EQ(shown().textPosition, engine::Point(160, 120 - 8));
    tapTarget();
    ASSERT_TRUE(reach(4, 14));
    tapTarget();
    // Home, where chapter 5 goes on.
    ASSERT_TRUE(reach(5, 0));
    EXPECT_TRUE(world->getHomePage());
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_19"));
    tapTarget();

    leadToTheStage(5, 1, GuideSlot::CampaignFormCampaign5_3, GuideSlot::CurrentCampaignChapter5_5,
                   GuideSlot::SectionFightButton5_7, 1);
    // The stage being played (the second) is asked for, and chapter 6 stored with it.
    ASSERT_TRUE(frameUntil([&] { return answered(10240); })) << server.log();
    EXPECT_EQ(stageAsked(), std::make_pair(1, 2));
    EXPECT_TRUE(standsAt(5, 9));
    EXPECT_EQ(record().guideStep, 6);
    EXPECT_EQ(saves(), (std::vector<int>{5, 6}));

    // The player fights the stage; its clearing brings level 3, whose prompt shows over the battle.
    ASSERT_TRUE(frameUntil([&] { return world->getBattlePTO() != nullptr; }));
    const engine::Rect fight = guide()->getGuideRect(GuideSlot::BattleFightButton);
    stage.advance(0.3);
    stage.tap(engine::Point(fight.origin.x + fight.size.width / 2, fight.origin.y + fight.size.height / 2));
    ASSERT_TRUE(playUntil([&] { return answered(10102) && guide()->guideOverlay() != nullptr; })) << server.log();
    ASSERT_TRUE(standsAt(6, 0));
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_20"));
    // Its tap asks for the campaign's progress, whose reply shows the map; home from there starts 6_0.
    tapTarget();
    ASSERT_TRUE(frameUntil([&] { return answered(10201) && world->getScreen(screen_tag::GameWorldCopyFB); }))
        << server.log();
    stage.advance(0.5);
    stage.tap(engine::Point(GameGuideManage::bottomBarBox(0).origin.x + 27, 27));
    ASSERT_TRUE(frameUntil([&] { return world->getHomePage() && guide()->guideOverlay() != nullptr; }));
    EXPECT_TRUE(standsAt(6, 0));
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_21"));
}

TEST_F(ChapterFourTest, WithTheLineupAlreadyOpenItsSpeechFollowsAtOnce) {
    ASSERT_TRUE(reach(4, 0)) << server.log();
    world->gotoTroops(GameData::getInstance()->troopsData.get());
    stage.frame();
    engine::Node* lineup = world->getScreen(screen_tag::GameTroops);
    ASSERT_NE(lineup, nullptr);
    guide()->onGuide_4_3_Callback(nullptr);
    EXPECT_EQ(world->getScreen(screen_tag::GameTroops), lineup);
    EXPECT_TRUE(standsAt(4, 4));
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_13"));
}

TEST_F(ChapterSixTest, TheRewardCentresReceiveAllThenTheThirdStage) {
    ASSERT_TRUE(reach(6, 0)) << server.log();
    tapTarget();
    ASSERT_TRUE(reach(6, 1));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::HomeRewardCentre));
    tapTarget();
    // The list's reply opens the reward centre, which points at receive-all.
    ASSERT_TRUE(reach(6, 3)) << server.log();
    EXPECT_TRUE(answered(10146));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::RewardCentreReceiveAll));
    EXPECT_GT(shown().targetRect.size.width, 0);
    tapTarget();
    ASSERT_TRUE(reach(6, 5));
    ASSERT_TRUE(frameUntil([&] { return answered(10149); })) << server.log();
    EXPECT_TRUE(saves().empty());
    tapTarget();
    ASSERT_TRUE(reach(7, 0));
    EXPECT_EQ(record().guideStep, 7);
    EXPECT_EQ(saves(), std::vector<int>{7});
    tapTarget();
    leadToTheStage(7, 1, GuideSlot::CampaignFormCampaign7_3, GuideSlot::CurrentCampaignChapter7_5,
                   GuideSlot::SectionFightButton7_7, 2);
    ASSERT_TRUE(frameUntil([&] { return answered(10240); })) << server.log();
    EXPECT_EQ(stageAsked(), std::make_pair(1, 3));
    EXPECT_TRUE(standsAt(7, 9));
    EXPECT_EQ(record().guideStep, 8);
    EXPECT_EQ(saves(), (std::vector<int>{7, 8}));
}

TEST_F(ChapterSixTest, WithNothingLeftToReceiveReceiveAllIsStillPressedAndTheChapterGoesOn) {
    ASSERT_TRUE(reach(6, 0)) << server.log();
    // Everything was received before the chapter.
    GameApp::send_Data_RewardCentre_OneKeyAuto();
    ASSERT_TRUE(frameUntil([&] { return answered(10149); })) << server.log();
    tapTarget();
    ASSERT_TRUE(reach(6, 1));
    tapTarget();
    ASSERT_TRUE(reach(6, 3)) << server.log();
    tapTarget();
    ASSERT_TRUE(reach(6, 5));
    EXPECT_EQ(sentCount(10149), 2);
    tapTarget();
    ASSERT_TRUE(reach(7, 0));
    EXPECT_EQ(saves(), std::vector<int>{7});
}

TEST_F(ChapterEightBeforeItsLevelTest, LevelFourOnTheCampaignMapPromptsAndItsTapStartsTheChapterAtHome) {
    ASSERT_TRUE(frameUntil([&] { return world->getHomePage(); })) << server.log();
    stage.advance(0.5);
    EXPECT_EQ(guide()->guideOverlay(), nullptr) << "chapter 8 waits for level 4";
    world->gotoWroldCopyFB(GameData::getInstance()->worldCopyFBData.get(), nullptr, 0);
    stage.advance(0.3);
    deliver(10102, ReplyWriter().i32(4));
    ASSERT_TRUE(reach(8, 0));
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_24"));
    tapTarget();
    ASSERT_TRUE(frameUntil([&] { return world->getHomePage() && guide()->guideOverlay() != nullptr; }));
    EXPECT_TRUE(standsAt(8, 0));
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_25"));
}

TEST_F(ChapterEightTest, TheNextTargetPanelThenTheFourthStage) {
    ASSERT_TRUE(reach(8, 0)) << server.log();
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_25"));
    tapTarget();
    ASSERT_TRUE(reach(8, 1));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::HomeNextTarget));
    tapTarget();
    // The panel opens and frames itself.
    ASSERT_TRUE(reach(8, 3));
    EXPECT_EQ(shown().type, Guidance::kFramed);
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::NextTargetPanel));
    EXPECT_EQ(shown().textPosition, engine::Point(160, 120 - 56));
    tapTarget();
    ASSERT_TRUE(reach(8, 4));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::NextTargetClose));
    tapTarget();
    ASSERT_TRUE(reach(8, 6));
    stage.advance(0.5);
    bool panelLeft = true;
    for (engine::Node* node : world->getShowingExtForm()->getChildren())
        panelLeft = panelLeft && dynamic_cast<GameExplain*>(node) == nullptr;
    EXPECT_TRUE(panelLeft) << "the next-target panel is closed";
    tapTarget();
    leadToTheStage(8, 7, GuideSlot::CampaignFormCampaign8_9, GuideSlot::CurrentCampaignChapter8_11,
                   GuideSlot::SectionFightButton8_13, 4);
    ASSERT_TRUE(frameUntil([&] { return answered(10240); })) << server.log();
    EXPECT_EQ(stageAsked(), std::make_pair(1, 4));
    EXPECT_TRUE(standsAt(8, 15));
    EXPECT_EQ(record().guideStep, 9);
    EXPECT_EQ(saves(), std::vector<int>{9});

    // Level 5 comes with the stage's clearing while the battle, its music on, is still open: the world's music
    // comes back and chapter 9's prompt shows over the battle.
    ASSERT_TRUE(frameUntil([&] { return world->getBattlePTO() != nullptr; }));
    const int worldMusic = audioCalls("playBackgroundMusic", "music/100.mp3");
    const engine::Rect fight = guide()->getGuideRect(GuideSlot::BattleFightButton);
    stage.advance(0.3);
    stage.tap(engine::Point(fight.origin.x + fight.size.width / 2, fight.origin.y + fight.size.height / 2));
    ASSERT_TRUE(playUntil([&] { return answered(10102) && guide()->guideOverlay() != nullptr; })) << server.log();
    EXPECT_TRUE(standsAt(9, 0));
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_28"));
    EXPECT_NE(world->getBattlePTO(), nullptr);
    EXPECT_GT(audioCalls("playBackgroundMusic", "music/100.mp3"), worldMusic);
}

TEST_F(ChapterNineTest, TheTavernsCommonRecruitStoresChapterTenThenLeadsHome) {
    ASSERT_TRUE(reach(9, 0)) << server.log();
    tapTarget();
    ASSERT_TRUE(reach(9, 1));
    EXPECT_EQ(shown().angle, 90);
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::HomeTavern9_1));
    tapTarget();
    // The tavern's reply opens it, and it points at the common recruit.
    ASSERT_TRUE(reach(9, 3)) << server.log();
    EXPECT_TRUE(answered(10620));
    EXPECT_EQ(shown().type, Guidance::kPointerSpeech);
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_104"));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::TavernCommonRecruit9_3));
    tapTarget();
    // Chapter 10 is stored with the recruit's request; the draw's result points at its exit.
    EXPECT_EQ(record().guideStep, 10);
    EXPECT_EQ(saves(), std::vector<int>{10});
    ASSERT_TRUE(reach(9, 6)) << server.log();
    EXPECT_TRUE(answered(10621) || answered(10622)) << server.log();
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::TavernResultExit9_6));
    tapTarget();
    ASSERT_TRUE(reach(9, 8));
    tapTarget();
    ASSERT_TRUE(reach(9, 9));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::TavernRecruitPanel1));
    tapTarget();
    ASSERT_TRUE(reach(9, 10));
    EXPECT_EQ(shown().textPosition, engine::Point(160, 120 - 24));
    tapTarget();
    ASSERT_TRUE(reach(9, 11));
    EXPECT_EQ(shown().targetRect, GameGuideManage::bottomBarBox(0));
    EXPECT_EQ(shown().angle, 90);
    tapTarget();
    ASSERT_TRUE(frameUntil([&] { return world->getHomePage(); }));
    EXPECT_EQ(saves(), std::vector<int>{10});
}

} // namespace
