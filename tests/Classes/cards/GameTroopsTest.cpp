// The lineup screen: opened through the hub's goto on a troop from reply bytes; seat taps and swipes,
// the refreshers, the "+" mark, and the operations with the exact bytes they send.
#include "CardsTestSupport.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "app/GameRes.h"
#include "equipment/GameGoodsDetail.h"
#include "hub/GameExplain.h"
#include "support/TutorialGuideDouble.h"

#include "engine/LabelTTF.h"

using namespace test_support;

namespace {

// Worn by the leader: one main attribute, one extra and one hidden.
const ItemSpec kWorn{.gid = 501,
                     .type = 0,
                     .useStatus = 1,
                     .attributes = {{.valueByte = 1, .name = "atk", .amount = 4}},
                     .extras = {{.valueByte = 2, .name = "def", .amount = 3}},
                     .hidden = {{.valueByte = 3, .name = "hp", .amount = 7}},
                     .miniType = 0};

// Fixture that opens the lineup on a five-seat troop with the leader selected. Card 14 sits in no
// seat, which makes it the one card a seat's picker can offer in these tests.
class GameTroopsTest : public CardsTest {
protected:
    // Cards 11 to 14; seats: 0 card 11 (item 501 worn in slot 0), 1 card 12, 2 empty, 3 closed, 4 card 13.
    void SetUp() override {
        CardsTest::SetUp();
        loadCards({{.cid = 11, .name = "Leader", .step = 2},
                   {.cid = 12, .name = "Second"},
                   {.cid = 13, .name = "Fifth"},
                   {.cid = 14, .name = "Spare"}});
        loadItems({kWorn});
        loadTroop({seated(0, 11, {501}), seated(1, 12), emptySeat(2), closedSeat(3), seated(4, 13)});
        ASSERT_NE(openLineup(), nullptr);
        // Drops whatever was sent while opening, so each test sees only the messages its own
        // actions cause.
        sent.clear();
    }

    // A negative dx drags left, towards the next seat, and a positive one right, towards the
    // previous seat.
    void swipe(float dx) {
        stage.advance(0.5);
        GameTableView* table = lineup()->cardTable();
        const engine::Point from = table->convertToWorldSpace(engine::Point(160, 40));
        stage.drag(from, engine::Point(from.x + dx, from.y));
        stage.frame();
    }
};

TEST_F(GameTroopsTest, OpensWithTheLeaderSelectedAndEverySeatIconInsideTheStrip) {
    EXPECT_TRUE(world->getTroops());
    // The label joins the card's name and its step. Cards loaded without a step show "+1", as
    // "Second+1" does in later tests.
    EXPECT_EQ(largeCardName(), "Leader+2");
    EXPECT_TRUE(selectedMark(0));
    // This is the highest seat index, not the number of seats: five seats give 4.
    EXPECT_EQ(lineup()->getMaxSeat(), 4);
    const float width = lineup()->strip()->getContentSize().width;
    for (int seat = 0; seat < 5; ++seat) {
        SCOPED_TRACE(seat);
        ASSERT_NE(seatIcon(seat), nullptr);
        EXPECT_LT(seatIcon(seat)->getPositionX(), width);
    }
    EXPECT_FALSE(selectedMark(1));
    // The closed seat shows its text, the others do not.
    EXPECT_TRUE(at(seatIcon(3), {GameTroops::kIconTextTag})->isVisible());
    EXPECT_FALSE(at(seatIcon(1), {GameTroops::kIconTextTag})->isVisible());
    EXPECT_TRUE(at(seatIcon(0), {GameTroops::kIconLeaderTag})->isVisible());
}

TEST_F(GameTroopsTest, SixSeatsFitTheStripAndTheTutorialFindsTheWidgets) {
    loadTroop({seated(0, 11), seated(1, 12), seated(2, 13), seated(3, 14), emptySeat(4), emptySeat(5)});
    // Created before the screen opens, so that it is there to receive the widget areas the lineup
    // reports.
    TutorialGuideDouble tutorial;
    ASSERT_NE(openLineup(), nullptr);
    const float width = lineup()->strip()->getContentSize().width;
    ASSERT_NE(seatIcon(5), nullptr);
    // The icon's position is taken as its centre, so half its width is added to get the right
    // edge. One point of slack allows for rounding.
    EXPECT_LT(seatIcon(5)->getPositionX() + seatIcon(5)->getContentSize().width / 2, width + 1);
    engine::Node* wear = panelChild(GameTroops::kWearingTag);
    const engine::Point centre = wear->convertToWorldSpaceAR(engine::Point());
    // Three tutorial slots point at the same one-key wear button, so each area must contain its
    // centre.
    for (GuideSlot slot : {GuideSlot::LineupWear4_5, GuideSlot::LineupWear12_4, GuideSlot::LineupWear21_3})
        EXPECT_TRUE(tutorial.rect(slot).containsPoint(centre)) << testing::PrintToString(slot);
    // Compares the whole set, so a slot the lineup fills by mistake fails the test as much as one
    // it leaves out.
    EXPECT_EQ(tutorial.filledSlots(), slotsFilledBy({"GameTroops"}));
}

TEST_F(GameTroopsTest, TheLineupHandsOverToChapter21sSecondStep) {
    loadTroop({seated(0, 11), emptySeat(1), emptySeat(2), emptySeat(3), emptySeat(4), emptySeat(5)});
    // Opening at Step21_1 must enter Step21_2 exactly once, while opening at Step21_0 must enter
    // nothing. The double is made anew on each pass, so no recorded step carries over.
    for (GuideStep waiting : {GuideStep::Step21_1, GuideStep::Step21_0}) {
        TutorialGuideDouble tutorial;
        tutorial.standAt(waiting);
        ASSERT_NE(openLineup(), nullptr);
        const std::vector<GuideStep> expected =
            waiting == GuideStep::Step21_1 ? std::vector<GuideStep>{GuideStep::Step21_2} : std::vector<GuideStep>{};
        EXPECT_EQ(tutorial.entered(), expected);
    }
}

// An occupied seat changes both the selection and the panel, and a closed one changes neither. An
// empty seat becomes the selected seat, but the large card and the mark stay with the leader while
// the picker is open.
TEST_F(GameTroopsTest, StripTapsSelectOccupiedSeatsRefuseClosedOnesAndFillEmptyOnes) {
    // The selected seat and the marked seat are separate columns because they differ for an empty
    // seat: seat 2 is selected while the mark stays on 0.
    struct Case {
        const char* name;
        int seat;
        int selectedAfter;
        const char* nameAfter;
        int markOn;
        bool picker;
    };
    const Case cases[] = {
        {"occupied", 1, 1, "Second+1", 1, false},
        {"closed is refused", 3, 0, "Leader+2", 0, false},
        {"empty opens the picker, the panel stays", 2, 2, "Leader+2", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes a picker left by an earlier case, then goes back to seat 0, so each case starts
        // from the leader. The empty seat comes last because the code after the loop goes on with
        // its picker.
        lineup()->removeChildByTag(GameTroops::kPickerTag, true);
        tapTableRow(seatIcon(0));
        tapTableRow(seatIcon(c.seat));
        EXPECT_EQ(lineup()->getSelectSeat(), c.selectedAfter);
        EXPECT_EQ(largeCardName(), c.nameAfter);
        EXPECT_TRUE(selectedMark(c.markOn));
        EXPECT_EQ(picker() != nullptr, c.picker);
    }
    // The seat's picker keeps every seated card out and fills the seat.
    ASSERT_NE(picker(), nullptr);
    // Of cards 11 to 14, the first three are seated, which leaves 14 as the only row.
    ASSERT_EQ(picker()->rows().size(), 1u);
    EXPECT_EQ(picker()->rows()[0].id, 14);
    picker()->tapRow(0);
    picker()->onSureItemCallback(nullptr);
    // Seat 2, card 14 (0x0e), then kind 0 for filling an empty seat. Other tests show kind 1 for
    // replacing a card and kind 2 for taking one off.
    expectOnly(10162, "02 0000000e 00");
    EXPECT_EQ(picker(), nullptr);
}

TEST_F(GameTroopsTest, SwipesMoveOverOpenSeatsFromAnEighthOfTheWindow) {
    struct Case {
        const char* name;
        float dx;
        int seatAfter;
    };
    // An eighth of the 320-point window is 40 points.
    const Case cases[] = {
        {"short of an eighth", -39, 0},     {"an eighth to the left", -40, 1},
        {"on over the empty seat", -60, 2}, {"the closed seat is skipped", -60, 4},
        {"wraps to the leader", -60, 0},    {"right wraps to the last open seat", 60, 4},
    };
    // The cases form one walk, each starting where the last ended: 0, 1, 2, 4, 0, 4. Reordering
    // them or adding one in the middle changes the expected seats after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        swipe(c.dx);
        EXPECT_EQ(lineup()->getSelectSeat(), c.seatAfter);
        EXPECT_TRUE(selectedMark(c.seatAfter));
        EXPECT_EQ(lineup()->strip()->getCurrentIndex(), c.seatAfter);
        // The table must be back at its resting offset after each drag, including the 39-point one
        // that changes no seat.
        EXPECT_EQ(lineup()->getScopePosX(), 0);
    }
    EXPECT_EQ(largeCardName(), "Fifth+1");
}

// The reply names seat 1 with kind 2, the take-off kind, and 12 as the card that left. Since seat
// 0 is selected, the panel and the mark must stay as they were.
TEST_F(GameTroopsTest, AReplyForAnotherSeatRefreshesItsIconButNotThePanel) {
    // Card 12 leaves seat 1 while the leader is selected.
    deliver(10162, ReplyWriter().i8(1).i8(2).i32(0).i8(0).i32(12).i8(0));
    EXPECT_EQ(largeCardName(), "Leader+2");
    EXPECT_TRUE(selectedMark(0));
    EXPECT_FALSE(selectedMark(1));
}

// The mark on an empty slot needs all of these at once: equipment of type 0 or 4, a miniType equal
// to the slot number, appraised, and not in use. Each failing case breaks just one of them.
TEST_F(GameTroopsTest, ThePlusMarkShowsOnlyForAFittingAppraisedItemNotInUse) {
    struct Case {
        const char* name;
        ItemSpec item;
        bool mark;
    };
    const Case cases[] = {
        {"fits", {.gid = 601, .type = 0, .miniType = 1}, true},
        {"also family 4", {.gid = 601, .type = 4, .miniType = 1}, true},
        {"in use", {.gid = 601, .type = 0, .useStatus = 1, .miniType = 1}, false},
        {"not appraised", {.gid = 601, .type = 0, .miniType = 1, .authenticate = 0}, false},
        {"another slot's kind", {.gid = 601, .type = 0, .miniType = 2}, false},
        {"not equipment", {.gid = 601, .type = 1, .miniType = 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The worn item is loaded along with the candidate, so slot 0 stays filled while slot 1 is
        // judged.
        loadItems({kWorn, c.item});
        // Any troop reply redraws the selected seat.
        lineup()->setSeatLinkShow(gd()->troopsData.get(), 0);
        engine::Node* table = lineup()->cardTable();
        // Rows are tagged with their slot number. The mark's node is there in both outcomes and
        // only its visibility changes, so the lookup must succeed even when no mark is expected.
        EXPECT_EQ(at(table, {1, GameTroops::kSlotPictureTag, GameTroops::kSlotAddTag})->isVisible(), c.mark);
        // Slot 0 is worn: never a mark there.
        EXPECT_FALSE(at(table, {0, GameTroops::kSlotPictureTag, GameTroops::kSlotAddTag})->isVisible());
    }
}

// Operation 1 evolves, 2 replaces and 3 takes off. An empty seat refuses all three, and the
// leader's seat refuses being taken off.
TEST_F(GameTroopsTest, MemberOperationsSendTheirBytesOnlyForAnOccupiedSeat) {
    struct Case {
        const char* name;
        int seat;
        int operation;
        // An action of 0 stands for no message at all, and then the body is not looked at.
        int action;
        const char* body;
    };
    // The bodies are hex: "04 0000000d 02" is seat 4, card 13, kind 2 for taking off, while
    // evolving sends card 11 (0x0b) and a zero byte but no seat.
    const Case cases[] = {
        {"evolve", 0, 1, 10610, "0000000b 00"},
        {"take off seat 4", 4, 3, 10162, "04 0000000d 02"},
        {"take off the leader does nothing", 0, 3, 0, ""},
        {"evolve an empty seat does nothing", 2, 1, 0, ""},
        {"replace an empty seat does nothing", 2, 2, 0, ""},
        {"take off an empty seat does nothing", 2, 3, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lineup()->removeChildByTag(GameTroops::kPickerTag, true);
        // Sets the seat directly, because tapping empty seat 2 would open the picker and spoil the
        // check that none is open.
        lineup()->setSelectSeat(c.seat);
        tapOperation(c.operation);
        if (c.action == 0) {
            EXPECT_TRUE(sent.empty());
            // Replace would open a picker rather than send at once, so an empty send list alone
            // would not prove that it was refused.
            EXPECT_EQ(picker(), nullptr);
            continue;
        }
        expectOnly(c.action, c.body);
        EXPECT_TRUE(GameGc::isShow());
        // No reply arrives in this test, so the display raised by the send is taken down by hand
        // before the next case.
        GameGc::disappear();
    }
}

// The leader can be replaced although it can't be taken off: seat 0, card 14 and kind 1 go out
// only once the choice is confirmed, not when the row is tapped.
TEST_F(GameTroopsTest, ReplaceOffersUnseatedCardsAndSendsKindOne) {
    tapOperation(2);
    ASSERT_NE(picker(), nullptr);
    ASSERT_EQ(picker()->rows().size(), 1u);
    picker()->tapRow(0);
    picker()->onSureItemCallback(nullptr);
    expectOnly(10162, "00 0000000e 01");
}

TEST_F(GameTroopsTest, OneKeyWearAndStrengthen) {
    // Wearing names only card 11 (0x0b). No item ids are sent, unlike strengthening below.
    tapButton(panelChild(GameTroops::kWearingTag));
    expectOnly(10167, "0000000b 00 00");
    GameGc::disappear();
    // Six ids in slot order, 0 where nothing is worn.
    stage.advance(0.5);
    tapButton(panelChild(GameTroops::kIntensifyTag));
    // After card 11 and two zero bytes comes the count 06, then six ids of four bytes. Item 501
    // (0x1f5) stands first because it is worn in slot 0.
    expectOnly(10166, "0000000b 00 00 06 000001f5 00000000 00000000 00000000 00000000 00000000");
    GameGc::disappear();
    // Seat 2 is empty, so neither button may send anything.
    lineup()->setSelectSeat(2);
    stage.advance(0.5);
    tapButton(panelChild(GameTroops::kWearingTag));
    stage.advance(0.5);
    tapButton(panelChild(GameTroops::kIntensifyTag));
    EXPECT_TRUE(sent.empty());
}

// One enrolment reply must lead to the same seat list twice: saved in the local file and sent as
// message 10165.
TEST_F(GameTroopsTest, AnEnrolmentStoresTheSeatOrderInTheFileAndOnTheServer) {
    // Card 14 fills seat 2.
    deliver(10162, ReplyWriter().i8(2).i8(0).i32(14).i8(1).i32(0).i8(0).i8(2).raw([] {
        ReplyWriter w;
        test_support::writeSuit(w, suitWith({}));
        test_support::writeSuit(w, suitWith({}));
        return w.bytes();
    }()));
    const std::vector<std::int32_t> saved = GameRes::getInstance()->getTroopSrv("troop.bin");
    // Six entries, one for each possible seat. Card 14 now stands at seat 2, and -1 marks closed
    // seat 3 and seat 5, which this troop lacks.
    const std::vector<std::int32_t> expected = {11, 12, 14, -1, 13, -1};
    EXPECT_EQ(saved, expected);
    ASSERT_NE(lastSent(10165), nullptr);
    // The same list on the wire: the count 06, then four bytes an entry, where -1 becomes
    // ffffffff.
    EXPECT_EQ(lastSent(10165)->body, hexString("06 0000000b 0000000c 0000000e ffffffff 0000000d ffffffff"));
}

// Follows slot 1 from empty to a wear message, then slot 0 from worn to a take-off message. Both
// use 10550, and the first byte tells them apart: 00 puts on, 01 takes off.
TEST_F(GameTroopsTest, SlotTapsOpenThePickerOrTheItemAndTheChangeOffersTakingOff) {
    // Item 502 fits only slot 1 and 503 only slot 0, so the rows offered show which slot the
    // picker was opened for.
    loadItems({kWorn, {.gid = 502, .type = 0, .miniType = 1}, {.gid = 503, .type = 0, .miniType = 0}});
    // Empty slot 1 (kind 1): put item 502 on.
    tapTableRow(lineup()->cardTable()->getChildByTag(1));
    ASSERT_NE(picker(), nullptr);
    ASSERT_EQ(picker()->rows().size(), 1u);
    picker()->tapRow(0);
    picker()->onSureItemCallback(nullptr);
    // Card 11 and item 502 (0x1f6), the item just chosen.
    expectOnly(10550, "00 00 0000000b 000001f6");
    GameGc::disappear();

    // Worn slot 0: the item view; its change opens the picker with the take-off row first.
    tapTableRow(lineup()->cardTable()->getChildByTag(0));
    auto* item = panelOnHub<GameGoodsDetail>();
    ASSERT_NE(item, nullptr);
    stage.advance(0.5);
    tapButton(item->operationButton(GameGoodsDetail::kChangeTag));
    // The item view must be gone once its change button has opened the picker.
    EXPECT_EQ(panelOnHub<GameGoodsDetail>(), nullptr);
    ASSERT_NE(picker(), nullptr);
    // The take-off row and item 503. The worn item 501 is not offered as a replacement for itself.
    ASSERT_EQ(picker()->rows().size(), 2u);
    EXPECT_EQ(picker()->rows()[0].tag, "undown");
    EXPECT_EQ(picker()->rows()[1].id, 503);
    picker()->tapRow(0);
    picker()->onSureItemCallback(nullptr);
    // Taking off names the item being removed, 501 (0x1f5), although the row chosen carries no
    // item of its own.
    expectOnly(10550, "01 00 0000000b 000001f5");
}

TEST_F(GameTroopsTest, TheLargeCardOpensTheDetailWithEveryOperation) {
    tapTableRow(lineup()->cardTable()->getChildByTag(GameTroops::kLargeCardTag));
    auto* detail = panelOnHub<GameCardsDetail>();
    ASSERT_NE(detail, nullptr);
    // The large card shares the selection index with the slots, so a tap on it stores its tag
    // where a slot number would otherwise stand.
    EXPECT_EQ(lineup()->getSelectSuitIndex(), GameTroops::kLargeCardTag);
    for (int code = 0; code < 4; ++code)
        EXPECT_FALSE(dynamic_cast<Button*>(detail->operationButton(code))->isDisabled());
    // The card carries what its worn item adds: the hidden entry, then the main entries of a non-zero kind.
    const std::vector<IntroduceStruct>& added = gd()->getOneCard(11)->attributeExtVec;
    // Item 501 has three attributes but only two arrive here: its "atk" entry is left out.
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].headline, "hp");
    EXPECT_EQ(added[1].headline, "def");
}

// Neither selection points at a worn item: slot 1 is empty, and the large card's tag is no slot at
// all. Both calls must return without opening a picker.
TEST_F(GameTroopsTest, GotoAdditionWithTheSelectedSlotEmptyOpensNothing) {
    lineup()->setSelectSuitIndex(1);
    lineup()->gotoAddition();
    EXPECT_EQ(picker(), nullptr);
    lineup()->setSelectSuitIndex(GameTroops::kLargeCardTag);
    lineup()->gotoAddition();
    EXPECT_EQ(picker(), nullptr);
}

TEST_F(GameTroopsTest, BondNoticesShowTwoAtATimeAndLeaveWithTheScreen) {
    // The list is flat, with a headline and its text side by side, so these four strings make two
    // notices.
    lineup()->appendNotices({"Leader", "Bond A", "Second", "Bond B"});
    engine::Node* host = at(lineup(), {GameTroops::kContentTag, GameTroops::kBannerTag});
    stage.advance(1.2);
    EXPECT_EQ(host->getChildrenCount(), 2u);
    stage.advance(3.0);
    // By now 4.2 seconds have passed since the notices were added, and both the waiting list and
    // the banner must be empty.
    EXPECT_TRUE(lineup()->notices().empty());
    EXPECT_EQ(host->getChildrenCount(), 0u);
}

TEST_F(GameTroopsTest, TheOrderAndExplanationButtonsOpenTheirPanelsOnTheHub) {
    struct Case {
        const char* name;
        int tag;
    };
    for (const Case& c :
         {Case{"lineup order", GameTroops::kEmbattleTag}, Case{"explanation", GameTroops::kExplainTag}}) {
        SCOPED_TRACE(c.name);
        // Clears the hub's form, so the panel found below can't be the one the previous case
        // opened.
        world->getShowingExtForm()->removeAllChildren();
        stage.advance(0.5);
        tapButton(panelChild(c.tag));
        GameExplain* panel = panelOnHub<GameExplain>();
        ASSERT_NE(panel, nullptr);
        // Both panels must report the same touch priority, whichever button opened them.
        EXPECT_EQ(panel->getMenuHandlerPriorityAsRewrite(), -129);
        // Only the bottom bar stays while the panel is up.
        EXPECT_FALSE(at(world, {GameWorld::kFormLayerTag, GameWorld::kHeadLineFormTag})->isVisible());
        EXPECT_TRUE(at(world, {GameWorld::kFormLayerTag, GameWorld::kOperationFormTag})->isVisible());
    }
    EXPECT_TRUE(sent.empty());
}

} // namespace
