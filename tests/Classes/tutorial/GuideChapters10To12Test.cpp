// Chapters 10 to 12 against the scripted server's new player, on the real lineup, picker, card strengthening
// and home page: each chapter from its start on the home page to its last step, the boxes its overlays point
// at, the requests its presses send and the chapter it stores, in the login file and as 10132.
#include "GuideServerTestSupport.h"

#include "../model/ModelTestSupport.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "cards/GameAddition.h"
#include "hub/JarWheel.h"
#include "model/GuideSlot.h"
#include "model/records/TeamMember.h"
#include "model/records/TroopsData.h"

namespace {

using namespace test_support;

class GuideChapters10To12Test : public GuideServerTest {
protected:
    GameTroops* lineup() const { return open<GameTroops>(); }
    GameAddition* picker() const {
        GameTroops* troops = lineup();
        return troops ? dynamic_cast<GameAddition*>(troops->getChildByTag(GameTroops::kPickerTag)) : nullptr;
    }
    static TeamMember* member(int seat) {
        TroopsData* troops = GameData::getInstance()->troopsData.get();
        return troops ? troops->getMember(seat) : nullptr;
    }
};

TEST_F(GuideChapters10To12Test, ChapterTenSeatsTheFirstPickedCardInSeatTwoAndStrengthensIt) {
    storeChapter(10, 5);
    tapAt(10, 0);
    ASSERT_TRUE(reach(10, 1));
    EXPECT_EQ(shown().targetRect, GameGuideManage::bottomBarBox(1));
    tapTarget();
    // The lineup opens and the pointer stands on seat 2's icon, below it.
    tapAt(10, 3);
    ASSERT_TRUE(reach(10, 4));
    ASSERT_NE(lineup(), nullptr);
    EXPECT_EQ(shown().targetRect, boxOf(lineup()->strip()->getChildByTag(2)));
    EXPECT_EQ(shown().angle, 180);
    ASSERT_NE(member(2), nullptr);
    EXPECT_EQ(member(2)->status, 0) << "the new player's seat 2 is open";
    tapTarget();
    // The picker lists the cards not seated; the pointer stands on its first row.
    ASSERT_TRUE(reach(10, 6));
    EXPECT_EQ(lineup()->getSelectSeat(), 2);
    GameAddition* cards = picker();
    ASSERT_NE(cards, nullptr);
    ASSERT_FALSE(cards->rows().empty());
    engine::Node* firstRow = cards->rowShowing(cards->rows().front().id);
    EXPECT_EQ(shown().targetRect, boxOf(firstRow));
    tapTarget();
    // The first card is ticked and the pointer moves to the confirm button.
    ASSERT_TRUE(reach(10, 7));
    const std::int32_t card = cards->rows().front().id;
    EXPECT_TRUE(cards->rows().front().selected);
    EXPECT_EQ(cards->getMemberNum(), 1);
    EXPECT_EQ(textOf(at(cards, {GameAddition::kContentTag, GameAddition::kCounterTag, GameAddition::kCounterTextTag})),
              "1 / 1");
    EXPECT_EQ(shown().targetRect, boxOf(cards->confirmButton()));
    tapTarget();
    // The confirm seats the card; chapter 11 is stored before the strengthening.
    ASSERT_TRUE(reach(10, 10));
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(sentCount(10162), 1);
    EXPECT_EQ(record().guideStep, 11);
    EXPECT_EQ(saves(), std::vector<int>{11});
    ASSERT_TRUE(frameUntil([&] { return member(2) != nullptr && member(2)->status == 1; })) << server.log();
    EXPECT_EQ(member(2)->cID, card);
    tapTarget();
    ASSERT_TRUE(reach(10, 11));
    EXPECT_EQ(shown().targetRect,
              boxOf(at(lineup(), {GameTroops::kContentTag, GameTroops::kPanelTag, GameTroops::kOperationsTag, 0})));
    tapTarget();
    // The strengthening screen opens on the seated card: auto-add, then the confirm after its reply.
    ASSERT_TRUE(reach(10, 13));
    GameCIntensify* strengthen = open<GameCIntensify>();
    ASSERT_NE(strengthen, nullptr);
    // The boxes are stored during the pop-in but lie over the buttons once it has ended.
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::StrengthenAutoAdd10_13));
    stage.advance(0.3);
    EXPECT_EQ(shown().targetRect, boxOf(at(strengthen, {1, 2, 4, 1})));
    tapTarget();
    ASSERT_TRUE(reach(10, 15)) << server.log();
    EXPECT_EQ(sentCount(10602), 1);
    const engine::Rect confirm = shown().targetRect;
    stage.advance(0.3);
    EXPECT_EQ(confirm, boxOf(at(open<GameCIntensify>(), {1, 2, 4, 2})));
    tapTarget();
    ASSERT_TRUE(reach(10, 17)) << server.log();
    EXPECT_EQ(sentCount(10603), 1);
    EXPECT_EQ(shown().type, Guidance::kPointerSpeech);
    EXPECT_EQ(shown().targetRect, GameGuideManage::bottomBarBox(0));
    tapTarget();
    ASSERT_TRUE(frameUntil([&] { return world->getHomePage(); }));
    EXPECT_TRUE(standsAt(10, 18));
    EXPECT_EQ(saves(), std::vector<int>{11});
}

TEST_F(GuideChapters10To12Test, ChapterElevenDrawsTheJarTwiceAndClosesItsPanel) {
    storeChapter(11, 7);
    tapAt(11, 0);
    ASSERT_TRUE(reach(11, 1));
    GameHomePage* home = open<GameHomePage>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(shown().targetRect, boxOf(at(home->town(), {GameHomePage::kJarTag, GameHomePage::kJarButtonTag})));
    tapTarget();
    // The draw's reply builds the wheel, whose hook speaks and then points at its again button.
    tapAt(11, 3);
    ASSERT_TRUE(reach(11, 4)) << server.log();
    EXPECT_EQ(sentCount(10142), 1);
    ASSERT_NE(home->jarWheel(), nullptr);
    EXPECT_EQ(shown().targetRect, boxOf(jar_wheel::againButton(home->jarWheel())));
    // The player waits for the wheel to stop before drawing again.
    ASSERT_TRUE(frameUntil([&] {
        stage.advance(0.1);
        return !home->getPlaying();
    }));
    tapTarget();
    // The second draw's refresh stores chapter 12.
    ASSERT_TRUE(reach(11, 7)) << server.log();
    EXPECT_EQ(sentCount(10142), 2);
    EXPECT_EQ(record().guideStep, 12);
    EXPECT_EQ(saves(), std::vector<int>{12});
    tapTarget();
    ASSERT_TRUE(reach(11, 8));
    EXPECT_EQ(shown().targetRect, boxOf(jar_wheel::closeButton(home->jarWheel())));
    tapTarget();
    EXPECT_TRUE(standsAt(11, 9));
    EXPECT_EQ(home->jarWheel(), nullptr);
    EXPECT_EQ(guide()->guideOverlay(), nullptr);
}

TEST_F(GuideChapters10To12Test, ChapterTwelveWearsAndStrengthensWithTheOneKeyButtonsAndGoesHome) {
    storeChapter(12, 8);
    tapAt(12, 0);
    ASSERT_TRUE(reach(12, 1));
    EXPECT_EQ(shown().targetRect, GameGuideManage::bottomBarBox(1));
    tapTarget();
    tapAt(12, 3);
    ASSERT_TRUE(reach(12, 4));
    ASSERT_NE(lineup(), nullptr);
    const auto panelButton = [&](int tag) {
        return boxOf(at(lineup(), {GameTroops::kContentTag, GameTroops::kPanelTag, tag}));
    };
    EXPECT_EQ(shown().targetRect, panelButton(GameTroops::kWearingTag));
    tapTarget();
    // One-key wear is sent and chapter 13 stored at once.
    ASSERT_TRUE(reach(12, 7));
    EXPECT_EQ(sentCount(10167), 1);
    EXPECT_EQ(record().guideStep, 13);
    EXPECT_EQ(saves(), std::vector<int>{13});
    tapTarget();
    ASSERT_TRUE(reach(12, 8));
    EXPECT_EQ(shown().targetRect, panelButton(GameTroops::kIntensifyTag));
    tapTarget();
    ASSERT_TRUE(reach(12, 10));
    EXPECT_EQ(sentCount(10166), 1);
    ASSERT_TRUE(frameUntil([&] { return answered(10166); })) << server.log();
    tapTarget();
    ASSERT_TRUE(frameUntil([&] { return world->getHomePage(); })) << server.log();
    EXPECT_TRUE(standsAt(12, 11));
    EXPECT_EQ(saves(), std::vector<int>{13});
}

TEST_F(GuideChapters10To12Test, ASeatTwoThatTakesNoPickedCardLeavesTheChapterWaitingWithoutAnOverlay) {
    struct Case {
        const char* what;
        std::vector<MemberSpec> seats;
        bool pickerOpens;
    };
    const Case cases[] = {
        {"seat 2 occupied", {{0, 1, 501}, {1, 1, 503}, {2, 1, 502}, {3, 0}, {4, 0}, {5, 0}}, false},
        {"every card seated", {{0, 1, 501}, {1, 1, 503}, {2, 0}, {3, 1, 502}, {4, 1, 504}, {5, 0}}, true},
    };
    storeChapter(10, 5);
    ASSERT_TRUE(reach(10, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        deliver(10160, seatList(c.seats));
        guide()->enter(GuideStep::Step10_0, nullptr);
        tapAt(10, 0);
        tapAt(10, 1);
        tapAt(10, 3);
        tapAt(10, 4);
        stage.advance(0.5);
        EXPECT_TRUE(standsAt(10, 5));
        EXPECT_EQ(guide()->guideOverlay(), nullptr) << "nothing holds the player's taps";
        EXPECT_EQ(picker() != nullptr, c.pickerOpens);
        if (picker() != nullptr) {
            EXPECT_TRUE(picker()->rows().empty());
        }
        EXPECT_EQ(sentCount(10162), 0);
        EXPECT_TRUE(saves().empty());
        if (GameTroops* troops = lineup())
            troops->removeChildByTag(GameTroops::kPickerTag, true);
    }
}

TEST_F(GuideChapters10To12Test, AFullBagStopsTheJarDrawAndTheChapterWaitsWithoutAnOverlay) {
    storeChapter(11, 7);
    tapAt(11, 0);
    ASSERT_TRUE(reach(11, 1));
    // Every part of the bag full.
    deliver(10130, ReplyWriter().i16(0).i16(0).i16(0).i16(0).i16(0));
    tapTarget();
    stage.advance(0.5);
    EXPECT_TRUE(standsAt(11, 2));
    EXPECT_EQ(guide()->guideOverlay(), nullptr);
    EXPECT_EQ(sentCount(10142), 0);
    EXPECT_TRUE(saves().empty());
}

TEST_F(GuideChapters10To12Test, AtThePickersMaximumTheFirstCardIsLeftUnticked) {
    storeChapter(10, 5);
    tapAt(10, 0);
    tapAt(10, 1);
    tapAt(10, 3);
    tapAt(10, 4);
    ASSERT_TRUE(reach(10, 6));
    GameAddition* cards = picker();
    ASSERT_NE(cards, nullptr);
    ASSERT_GE(cards->rows().size(), 2u);
    // Another card already ticked: the picker holds its one card.
    cards->tapRow(1);
    ASSERT_EQ(cards->getMemberNum(), 1);
    tapTarget();
    ASSERT_TRUE(reach(10, 7));
    EXPECT_FALSE(cards->rows()[0].selected);
    EXPECT_TRUE(cards->rows()[1].selected);
    EXPECT_EQ(cards->getMemberNum(), 1);
    EXPECT_EQ(textOf(at(cards, {GameAddition::kContentTag, GameAddition::kCounterTag, GameAddition::kCounterTextTag})),
              "1 / 1");
}

} // namespace
