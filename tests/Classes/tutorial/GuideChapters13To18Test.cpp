// Chapters 13 to 18 against the scripted server's new player, started at their chapter and level by the
// server's control channel: the overlays are tapped where they are drawn, the steps run on the real tavern,
// lineup, events, plunder and evolve screens, and the server records every chapter the client stores.
#include "GuideServerTestSupport.h"

#include "cards/GameCEvolve.h"
#include "cards/GameTavern.h"
#include "modes/GameRob.h"
#include "services/GameActivity.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"

#include "engine/Log.h"

namespace {

using namespace test_support;

class GuideChapters13To18Test : public GuideServerTest {
protected:
    void SetUp() override {
        GuideServerTest::SetUp();
        registerGameCEvolveScreen();
        registerGameRobScreen();
        registerGameActivityScreen();
        GameApp::setSendHookForTest([this](int action, ByteArray* body, int connect, int read) {
            sent.push_back({action, std::string(body->base(), body->wr_ptr()), stage.now()});
            if (action == m_holdAction && m_held == nullptr) {
                m_held = body;
                m_heldTimeouts = {connect, read};
                return;
            }
            link->sendAction(action, body, connect, read);
        });
        engine::clearLogRecord();
    }
    // The next request of that action waits in the test until released, so that what a player does before
    // its reply comes is played without racing the server.
    void holdNext(int action) { m_holdAction = action; }
    void release() {
        ASSERT_NE(m_held, nullptr);
        link->sendAction(m_holdAction, m_held, m_heldTimeouts.first, m_heldTimeouts.second);
        m_held = nullptr;
        m_holdAction = -1;
    }
    // A tap inside the shown target with no frame run before it.
    void tapNow() { stage.tap(visibleCentre(shown().targetRect)); }
    void tapThrough(int chapter, std::initializer_list<int> schedules) {
        for (int s : schedules)
            tapAt(chapter, s);
    }
    template <class Screen> Screen* open() const { return dynamic_cast<Screen*>(world->getScreen(Screen::kTag)); }

    int m_holdAction = -1;
    ByteArray* m_held = nullptr;
    std::pair<int, int> m_heldTimeouts;
};

TEST_F(GuideChapters13To18Test, TheTavernChapterRecruitsOnceAndStoresChapterFifteen) {
    // Chapter 14 is stored only when chapter 13 was left between its two saves.
    storeChapter(14, 10);
    ASSERT_TRUE(reach(14, 0)) << server.log();
    tapTarget();
    ASSERT_TRUE(reach(14, 1));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::HomeTavern14_1));
    EXPECT_EQ(shown().angle, 90);
    tapTarget();
    // The building's request opens the tavern, whose refresh points at the common recruit.
    ASSERT_TRUE(reach(14, 3)) << server.log();
    EXPECT_EQ(sentCount(10620), 1);
    ASSERT_NE(open<GameTavern>(), nullptr);
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::TavernCommonRecruit14_3));
    tapTarget();
    // The recruit stores chapter 15 before its result comes; the result's leave button is next.
    EXPECT_EQ(saves(), std::vector<int>{15});
    ASSERT_TRUE(reach(14, 6)) << server.log();
    EXPECT_EQ(sentCount(10622), 1);
    tapTarget();
    ASSERT_TRUE(reach(14, 8));
    EXPECT_EQ(shown().targetRect, GameGuideManage::bottomBarBox(0));
    tapTarget();
    // Home, where level 10 with chapter 15 stored goes on with chapter 15 at once.
    ASSERT_TRUE(reach(15, 0));
    EXPECT_TRUE(world->getHomePage());
    EXPECT_EQ(record().guideStep, 15);
}

TEST_F(GuideChapters13To18Test, ThePlunderWaitsForItsScreenAndRobsTheFirstHolder) {
    storeChapter(17, 12);
    ASSERT_TRUE(reach(17, 0)) << server.log();
    tapTarget();
    ASSERT_TRUE(reach(17, 1));
    EXPECT_EQ(shown().targetRect, GameGuideManage::bottomBarBox(3));
    tapTarget();
    // The arena form's slide ends in the hub's hook, which stores the plunder entry.
    ASSERT_TRUE(reach(17, 3));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::ArenaFormPlunder));
    holdNext(10720);
    tapTarget();
    // The speech comes at once, under the wait overlay of the request.
    ASSERT_TRUE(standsAt(17, 5));
    ASSERT_NE(guide()->guideOverlay(), nullptr);
    EXPECT_EQ(sentCount(10720), 1);
    stage.advance(0.3);
    tapNow();
    EXPECT_TRUE(standsAt(17, 5));
    // The reply is late: once the wait has timed out the speech is tapped, and the compound pointer waits for
    // the plunder screen without an overlay in the player's way.
    stage.advance(61);
    ASSERT_FALSE(GameGc::isShow());
    tapTarget();
    EXPECT_TRUE(standsAt(17, 6));
    EXPECT_EQ(guide()->guideOverlay(), nullptr);
    release();
    ASSERT_TRUE(reach(17, 6)) << server.log();
    ASSERT_NE(open<GameRob>(), nullptr);
    EXPECT_NE(guide()->getGuideRect(GuideSlot::RobCompound), engine::Rect());
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::RobCompound));
    tapTarget();
    // The compound is asked for the selected treasure, then chapter 18 is stored.
    EXPECT_EQ(sentCount(10722), 1);
    EXPECT_EQ(saves(), std::vector<int>{18});
    tapThrough(17, {9, 10});
    // The first fragment is missing: its holders are asked for and their list points at the first one.
    ASSERT_TRUE(reach(17, 12)) << server.log();
    ASSERT_EQ(sentCount(10723), 1);
    EXPECT_EQ(lastBody(10723), std::string("\x00\x00\x17\xdf", 4));
    tapTarget();
    ASSERT_TRUE(frameUntil([&] { return sentCount(10725) == 1; })) << server.log();
    EXPECT_TRUE(standsAt(17, 13));
    EXPECT_EQ(record().guideStep, 18);
}

TEST_F(GuideChapters13To18Test, TheEvolveChapterStoresNineteenThenTwenty) {
    storeChapter(18, 15);
    ASSERT_TRUE(reach(18, 0)) << server.log();
    EXPECT_EQ(shown().targetRect, GameGuideManage::bottomBarBox(1));
    tapTarget();
    // The lineup opens on its selected seat, which holds a card: the evolve button opens the evolve screen.
    ASSERT_TRUE(reach(18, 2));
    ASSERT_NE(open<GameTroops>(), nullptr);
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::LineupEvolve));
    tapTarget();
    ASSERT_TRUE(reach(18, 4)) << server.log();
    EXPECT_EQ(sentCount(10610), 1);
    ASSERT_NE(open<GameCEvolve>(), nullptr);
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::EvolvePreview));
    tapThrough(18, {4, 5});
    ASSERT_TRUE(reach(18, 6));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::EvolveConfirm));
    tapTarget();
    EXPECT_EQ(sentCount(10611), 1);
    EXPECT_TRUE(standsAt(18, 8));
    // Chapter 19 is passed over: two saves in this order, and chapter 20 stays stored.
    EXPECT_EQ(saves(), (std::vector<int>{19, 20}));
    EXPECT_EQ(record().guideStep, 20);
}

TEST_F(GuideChapters13To18Test, TheMonthCardChapterRunToItsEndHandsOverToChapterFifteen) {
    storeChapter(13, 10);
    ASSERT_TRUE(reach(13, 0)) << server.log();
    tapTarget();
    ASSERT_TRUE(reach(13, 1));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::HomeMonthCard));
    tapTarget();
    // The event bar's month-card entry opens the events screen on its month-card page, whose build frames it.
    ASSERT_TRUE(reach(13, 3)) << server.log();
    ASSERT_TRUE(world->getActivity());
    EXPECT_EQ(shown().type, Guidance::kFramed);
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::MonthCardPanel));
    tapTarget();
    ASSERT_TRUE(reach(13, 4));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::MonthCardClaim));
    tapTarget();
    // Chapter 14 is stored before the claim: an app closed now would start the tavern chapter next.
    ASSERT_TRUE(reach(13, 7));
    // The speech of an earlier chapter, as the chapter has it.
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_22"));
    EXPECT_EQ(saves(), std::vector<int>{14});
    EXPECT_EQ(record().guideStep, 14);
    // The claim's rewards panel on the hub's tip layer (shown here when the claim has not shown one); the tap
    // on the speech closes it and stores chapter 15.
    frameUntil([] { return !GameGc::isShow(); });
    if (at(world->getShowingTipForm(), {0}) == nullptr)
        world->show_Award_Tip({IntroduceStruct{}});
    ASSERT_NE(at(world->getShowingTipForm(), {0}), nullptr);
    tapTarget();
    stage.advance(1);
    EXPECT_EQ(at(world->getShowingTipForm(), {0}), nullptr);
    EXPECT_EQ(saves(), (std::vector<int>{14, 15}));
    // Home, where level 10 with chapter 15 stored starts chapter 15 and never chapter 14.
    ASSERT_TRUE(reach(15, 0)) << server.log();
    EXPECT_EQ(record().guideStep, 15);
    tapThrough(15, {0, 1, 3});
    // The lineup: seat 3 is empty and chosen whatever seat was selected.
    ASSERT_TRUE(reach(15, 4));
    ASSERT_NE(open<GameTroops>(), nullptr);
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::LineupSeat3));
    EXPECT_EQ(shown().angle, 180);
    tapTarget();
    // The picker lists the unseated card; its first row, then its confirm.
    ASSERT_TRUE(reach(15, 6)) << server.log();
    EXPECT_EQ(open<GameTroops>()->getSelectSeat(), 3);
    EXPECT_TRUE(engine::logContains("gameTroops->getSelectSeat() = 3  team->status = 0"));
    tapTarget();
    ASSERT_TRUE(reach(15, 7));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::PickerConfirm15_7));
    tapTarget();
    // The seat change goes out and chapter 16 is stored before the strengthening.
    EXPECT_EQ(saves(), (std::vector<int>{14, 15, 16}));
    ASSERT_TRUE(reach(15, 10)) << server.log();
    tapTarget();
    ASSERT_TRUE(reach(15, 11)) << server.log();
    tapTarget();
    ASSERT_TRUE(reach(15, 13)) << server.log();
    ASSERT_NE(open<GameCIntensify>(), nullptr);
    tapTarget();
    ASSERT_TRUE(reach(15, 15)) << server.log();
    EXPECT_EQ(sentCount(10602), 1);
    tapTarget();
    ASSERT_TRUE(reach(15, 17)) << server.log();
    EXPECT_EQ(sentCount(10603), 1);
    tapTarget();
    ASSERT_TRUE(frameUntil([&] { return world->getHomePage(); }));
    EXPECT_TRUE(standsAt(15, 18));
    EXPECT_EQ(record().guideStep, 16);
}

TEST_F(GuideChapters13To18Test, TheLotteryDrawsCardThreeOnceTheShuffleHasEnded) {
    storeChapter(16, 11);
    ASSERT_TRUE(reach(16, 0)) << server.log();
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::HomeEvents));
    tapTarget();
    ASSERT_TRUE(reach(16, 2));
    ASSERT_TRUE(world->getActivity());
    tapTarget();
    ASSERT_TRUE(reach(16, 3));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::CardFlipRefresh));
    tapTarget();
    // New cards come; the page's refresh goes on with the start button.
    ASSERT_TRUE(reach(16, 5)) << server.log();
    EXPECT_EQ(sentCount(10182), 1);
    tapTarget();
    ASSERT_TRUE(reach(16, 6));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::CardFlipStart));
    tapTarget();
    ASSERT_TRUE(reach(16, 8));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::CardFlipCard3));
    // After the 1.5 s shuffle the draw names card 3 and the prize the client placed under it.
    stage.advance(1.6);
    const auto& cards = GameData::getInstance()->activityData->wager->lotteries;
    ASSERT_GE(cards.size(), 4u);
    const int placed = cards[3]->prize->tableId;
    tapNow();
    ASSERT_EQ(sentCount(10183), 1);
    ReplyWriter draw;
    draw.i8(3).i32(placed);
    EXPECT_EQ(lastBody(10183), draw.text());
    ASSERT_TRUE(reach(16, 10));
    tapTarget();
    EXPECT_TRUE(standsAt(16, 11));
    EXPECT_EQ(saves(), std::vector<int>{17});
}

TEST_F(GuideChapters13To18Test, ATapOnCardThreeDuringTheShuffleDrawsNothingAndTheChapterGoesOn) {
    storeChapter(16, 11);
    ASSERT_TRUE(reach(16, 0)) << server.log();
    // The events screen is open already when the pointer is tapped: it is not opened again.
    world->gotoActivity(GameData::getInstance()->activityData.get());
    engine::Node* events = world->getScreen(screen_tag::GameActivity);
    ASSERT_NE(events, nullptr);
    ASSERT_TRUE(reach(16, 0));
    tapNow();
    EXPECT_TRUE(standsAt(16, 2));
    EXPECT_NE(guide()->guideOverlay(), nullptr);
    EXPECT_EQ(world->getScreen(screen_tag::GameActivity), events);
    tapThrough(16, {2, 3, 5, 6});
    ASSERT_TRUE(reach(16, 8)) << server.log();
    tapNow();
    EXPECT_TRUE(engine::logContains("------洗牌没完毕 不可以抽奖-------"));
    EXPECT_EQ(sentCount(10183), 0);
    ASSERT_TRUE(reach(16, 10));
    tapTarget();
    EXPECT_EQ(saves(), std::vector<int>{17});
    EXPECT_EQ(record().guideStep, 17);
}

} // namespace
