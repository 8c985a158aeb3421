/*
 * Feeds hand-built server replies to GameData and checks what they do to the troop model, the
 * inventory and the calls made to the screens. Cards are loaded first, then seats, because a seat
 * borrows its card from the inventory by cid. Each test then sends a reply or edits the members,
 * and compares the model and the recorded call list. The screen calls for seats appear when
 * hub()->troopsOpen is set, so a test that expects them sets it after loading. The formation tests
 * build the slots from the same troop, but those slots hold copies of the cards.
 */
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace test_support;

namespace {

// Fills destinies from index 0 and leaves the places not listed at the SuitSpec default. The index
// is not checked, so pass no more values than destinies holds.
SuitSpec suitWith(std::initializer_list<int> destinies, std::vector<SlotSpec> slots = emptySlots()) {
    SuitSpec suit;
    int i = 0;
    for (int d : destinies)
        suit.destinies[i++] = d;
    suit.slots = std::move(slots);
    return suit;
}

class GameDataTroops : public ModelTest {
protected:
    // The four cards must be in the inventory before a test loads seats, or the members would find
    // no card. Clearing calls afterwards keeps the loading traffic out of the exact call lists
    // that tests compare.
    void SetUp() override {
        ModelTest::SetUp();
        feed(&GameData::recv_Conf_Card, cardsReply({{.cid = 11, .name = "剑士"},
                                                    {.cid = 12, .name = "法师"},
                                                    {.cid = 13, .name = "弓手"},
                                                    {.cid = 14, .name = "牧师"}}));
        calls.clear();
    }

    // Drops the calls made by loading, so a test sees just what its own message causes. A test
    // about the loading call itself has to feed 10160 directly.
    void loadTroop(const std::vector<MemberSpec>& members) {
        feed(&GameData::recv_Data_TroopsData, seatList(members), 10160);
        calls.clear();
    }
    // The key is the member's place in the list that was loaded, not its seat number: after
    // loading seats 3 and 1, member(0) is the one in seat 3.
    TeamMember* member(int key) { return gd()->troopsData->getMember(key); }

    // Builds a 10162 body. The byte after newId is 1 and the byte after previousId is 0, and these
    // are the values tests later find in EDU[0] of the two cards.
    ReplyWriter enrollment(int key, int operation, std::int32_t newId, std::int32_t previousId,
                           const std::vector<SuitSpec>& suits) {
        ReplyWriter w;
        w.i8(key).i8(operation).i32(newId).i8(1).i32(previousId).i8(0);
        // Operation 2 takes a card out, and its body ends before the suit count, so the suits
        // argument is ignored.
        if (operation == 2)
            return w;
        w.i8(static_cast<int>(suits.size()));
        for (const SuitSpec& suit : suits)
            writeSuit(w, suit);
        return w;
    }
};

TEST_F(GameDataTroops, AnEmptySeatGetsTwoDefaultSuitsTwelveSlotsAndAPlaceholderCard) {
    feed(&GameData::recv_Data_TroopsData, seatList({{.seat = 0, .status = 0}}), 10160);

    const TeamMember* m = member(0);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->card, nullptr);
    EXPECT_EQ(m->card->nickName, " ");
    EXPECT_EQ(m->cID, 0);
    EXPECT_EQ(m->suitCur, 0);
    ASSERT_EQ(m->suits.size(), 2u);
    EXPECT_EQ(m->suits[1]->destinies[3].name, "destiny_3");
    // Both suits share one flat list of six slots each, so index 7 is suit 1, slot 1 (7 % 6 = 1).
    // Tests that look up a worn item depend on this layout.
    ASSERT_EQ(m->dressings.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(m->dressings[i]->slot, static_cast<int>(i % 6));
        EXPECT_EQ(m->dressings[i]->name, "equipName");
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"loading(Troops Data is loading over)"}));
}

TEST_F(GameDataTroops, AnOccupiedSeatBorrowsTheInventoryCardOrNoneWhenItIsNotHeld) {
    // Card 99 is not among the four held cards. The member still records cID 99, as the log line
    // shows, but its card pointer is null, so code that draws a seat has to expect that.
    loadTroop({{.seat = 3, .cardId = 12}, {.seat = 1, .cardId = 99}});

    EXPECT_EQ(member(0)->card, gd()->getOneCard(12));
    EXPECT_EQ(member(0)->order, 3);
    EXPECT_EQ(member(1)->card, nullptr);
    EXPECT_EQ(member(0)->dressings.size(), 12u);
    EXPECT_TRUE(engine::logContains("Seat:1 Des:seat 1 Status:1 cID:99 name: suitCur:0"));
}

TEST_F(GameDataTroops, ADeletedCardLeavesItsSeatWithNoCardRatherThanAFreedOne) {
    loadTroop({{.seat = 0, .cardId = 11}});

    // A leading 1 deletes the card and a leading 0 adds one. The seat points into the inventory,
    // so its pointer must be cleared with the card. The seat still remembers the cid, which is how
    // the later push of card 11 links it again without a new troop message.
    feed(&GameData::recv_Card_Operate, ReplyWriter().i8(1).i32(11), 11151);

    EXPECT_EQ(member(0)->card, nullptr);
    ReplyWriter push;
    push.i8(0);
    writeCard(push, {.cid = 11, .name = "回归"});
    feed(&GameData::recv_Card_Operate, push, 11151);
    ASSERT_NE(member(0)->card, nullptr);
    EXPECT_EQ(member(0)->card, gd()->getOneCard(11));
}

TEST_F(GameDataTroops, ASeatClosedByTheServerStillLetsGoOfADeletedCard) {
    loadTroop({{.seat = 0, .cardId = 11}});
    // Changing the status to 2 leaves the card pointer in place, so the clean-up on deletion has
    // to go by the card and not by the seat being open. Otherwise this seat would keep a pointer
    // to a destroyed record.
    feed(&GameData::recv_Data_Seat, ReplyWriter().i8(0).i8(2).str("closed"), 10161);
    ASSERT_EQ(member(0)->card, gd()->getOneCard(11));

    feed(&GameData::recv_Card_Operate, ReplyWriter().i8(1).i32(11), 11151);

    EXPECT_EQ(member(0)->card, nullptr);
}

TEST_F(GameDataTroops, AFullCardReplyRepointsTheSeatsAtTheNewRecords) {
    loadTroop({{.seat = 0, .cardId = 11}, {.seat = 1, .cardId = 12}});

    // The reply replaces the whole inventory. Card 11 comes back as a new record under a new name
    // and its seat must follow it, while card 12 is gone and its seat drops to null.
    feed(&GameData::recv_Conf_Card, cardsReply({{.cid = 11, .name = "新剑士"}}));

    EXPECT_EQ(member(0)->card, gd()->getOneCard(11));
    EXPECT_EQ(member(0)->card->nickName, "新剑士");
    EXPECT_EQ(member(1)->card, nullptr);
}

TEST_F(GameDataTroops, SeatingACardAnnouncesTheDestiniesThatTurnOn) {
    MemberSpec seat{.seat = 0, .status = 1, .cardId = 11};
    // Destiny 1 is already on before the change. The new suit is 1,1,1,0, so only 0 and 2 go from
    // off to on, and the notice names bond0 and bond2 but not bond1.
    seat.suits[0] = suitWith({0, 1, 0, 0});
    loadTroop({seat});
    hub()->troopsOpen = true;

    feed(&GameData::recv_Data_Enrollment, enrollment(0, 0, 12, 11, {suitWith({1, 1, 1, 0}), suitWith({})}), 10162);

    const TeamMember* m = member(0);
    EXPECT_EQ(m->cID, 12);
    EXPECT_EQ(m->card, gd()->getOneCard(12));
    const auto& skills = gd()->getOneCard(12)->skillVec;
    ASSERT_EQ(skills.size(), 4u);
    // The destinies of the suit in use are copied into the card's skill types, index by index.
    EXPECT_EQ((std::vector<int>{skills[0].type, skills[1].type, skills[2].type, skills[3].type}),
              (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"seatLink(0)", "upDataEmbattle", "notices(法师,bond0,法师,bond2)",
                                               "disappear(10162)"}));
    EXPECT_EQ(gd()->getOneCard(12)->EDU[0], 1);
    EXPECT_EQ(gd()->getOneCard(11)->EDU[0], 0);
}

TEST_F(GameDataTroops, AnEmptySeatsCardStaysValidWhileACardComesAndGoes) {
    loadTroop({{.seat = 0, .status = 0}});
    // Keeps the address of the placeholder card. The member must not destroy it when a real card
    // arrives, since it is read again below and must be the very same object once the card leaves.
    const Card_Details* shown = member(0)->card;

    feed(&GameData::recv_Data_Enrollment, enrollment(0, 0, 13, 0, {suitWith({})}), 10162);
    EXPECT_EQ(member(0)->status, 1);
    EXPECT_EQ(member(0)->card, gd()->getOneCard(13));
    EXPECT_EQ(shown->nickName, " ");
    // troopsOpen was not set here, so the seat is not redrawn, yet the overlay is still dismissed.
    EXPECT_FALSE(called("seatLink(0)"));
    EXPECT_TRUE(called("disappear(10162)"));

    feed(&GameData::recv_Data_Enrollment, enrollment(0, 2, 0, 13, {}), 10162);
    EXPECT_EQ(member(0)->card, shown);
}

TEST_F(GameDataTroops, TakingACardOutResetsTheSeat) {
    MemberSpec seat{.seat = 2, .status = 1, .cardId = 11};
    // Starts with every destiny on and item 500 in the first slot, so the zeros checked after the
    // removal can only come from the reset.
    seat.suits[0] = suitWith({1, 1, 1, 1}, {{1, 500}});
    loadTroop({seat});

    feed(&GameData::recv_Data_Enrollment, enrollment(0, 2, 11, 11, {}), 10162);

    const TeamMember* m = member(0);
    EXPECT_EQ(m->status, 0);
    // The cID is taken from the message, which carries 11 as its new id, so it is not zero even
    // though the status says the seat is empty. Use the status, not cID, to tell whether a seat is
    // taken.
    EXPECT_EQ(m->cID, 11);
    ASSERT_NE(m->card, nullptr);
    EXPECT_NE(m->card, gd()->getOneCard(11));
    EXPECT_EQ(m->suits[0]->destinies[0].active, 0);
    EXPECT_EQ(m->dressings.size(), 12u);
    EXPECT_EQ(m->dressings[0]->someting, 0);
    EXPECT_TRUE(engine::logContains("-----------无卡牌----------"));
}

TEST_F(GameDataTroops, AnEnrollmentForASeatThatDoesNotExistOnlyDismissesTheOverlay) {
    loadTroop({{.seat = 0, .cardId = 11}});
    // With the lineup open, the missing seatLink can only be due to key 5 not existing, not to a
    // closed screen.
    hub()->troopsOpen = true;
    const std::string before = digest(*gd());

    feed(&GameData::recv_Data_Enrollment, enrollment(5, 1, 12, 11, {suitWith({1, 1, 1, 1})}), 10162);

    EXPECT_EQ(calls, (std::vector<std::string>{"disappear(10162)"}));
    // Only the cards' own bytes change.
    EXPECT_EQ(gd()->getOneCard(12)->EDU[0], 1);
    // The digest has to differ because the EDU bytes of the cards are written whether or not the
    // seat is found. The member itself keeps card 11.
    EXPECT_NE(digest(*gd()), before);
    EXPECT_EQ(member(0)->cID, 11);
}

TEST_F(GameDataTroops, AMemberUpdateFindsTheMemberByCard) {
    MemberSpec seat{.seat = 0, .status = 1, .cardId = 11};
    // Card 11 is put second so that picking the first member would fail. The message names a card
    // id and no key, and the seatLink(1) below proves the search found the right member.
    loadTroop({{.seat = 0, .cardId = 13}, seat});
    hub()->troopsOpen = true;
    ReplyWriter w;
    w.i32(11).i8(1);
    writeSuit(w, suitWith({0, 0, 0, 1}));

    feed(&GameData::recv_Data_Mod_Member, w, 10163);

    EXPECT_EQ(member(1)->suits[0]->destinies[3].active, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"seatLink(1)", "notices(剑士,bond3)"}));
}

TEST_F(GameDataTroops, ASuitSwitchWritesTheSuitsDestiniesIntoTheSkills) {
    MemberSpec seat{.seat = 0, .status = 1, .cardId = 11};
    // Only the second suit has destinies on, so the skill types 1,0,1,0 can come from nowhere but
    // the suit switched to. Unlike an enrollment, the switch sends no notices for them.
    seat.suits[1] = suitWith({1, 0, 1, 0});
    loadTroop({{.seat = 0, .cardId = 12}, seat});
    hub()->troopsOpen = true;

    feed(&GameData::recv_Data_Set_Suit, ReplyWriter().i32(11).i8(1), 10164);

    EXPECT_EQ(member(1)->suitCur, 1);
    const auto& skills = gd()->getOneCard(11)->skillVec;
    EXPECT_EQ((std::vector<int>{skills[0].type, skills[1].type, skills[2].type, skills[3].type}),
              (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"seatLink(1)"}));
}

TEST_F(GameDataTroops, ASuitSwitchForACardOrSuitTheTroopDoesNotHoldChangesNothing) {
    loadTroop({{.seat = 0, .cardId = 11}});
    hub()->troopsOpen = true;
    const std::string before = digest(*gd());

    feed(&GameData::recv_Data_Set_Suit, ReplyWriter().i32(99).i8(1), 10164);
    // Suit indexes are 0 and 1, so 2 is just past the end and must be refused before suitCur is
    // written. The digest would show a partial write.
    feed(&GameData::recv_Data_Set_Suit, ReplyWriter().i32(11).i8(2), 10164);

    EXPECT_EQ(digest(*gd()), before);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameDataTroops, AReSetRebuildsTheTroopAndRedrawsEverySeat) {
    loadTroop({{.seat = 0, .cardId = 11}});
    hub()->troopsOpen = true;

    feed(&GameData::recv_Data_Seat_ReSet, seatList({{.seat = 0, .cardId = 12}, {.seat = 1, .status = 0}}), 10165);

    EXPECT_EQ(member(0)->cID, 12);
    // The order matters: each seat is redrawn by key, then seatLink_0 is called once, and the
    // overlay goes away last.
    EXPECT_EQ(calls, (std::vector<std::string>{"seatLink(0)", "seatLink(1)", "seatLink_0", "disappear(10165)"}));
}

TEST_F(GameDataTroops, ASeatReplySetsStatusAndText) {
    loadTroop({{.seat = 0, .status = 0}, {.seat = 1, .status = 0}});
    hub()->troopsOpen = true;

    feed(&GameData::recv_Data_Seat, ReplyWriter().i8(1).i8(2).str("Lv20开放"), 10161);
    // Key 7 names no member, so this reply is dropped. That is why a single seatLink(1) is
    // recorded for two messages.
    feed(&GameData::recv_Data_Seat, ReplyWriter().i8(7).i8(2).str("none"), 10161);

    EXPECT_EQ(member(1)->status, 2);
    EXPECT_EQ(member(1)->des, "Lv20开放");
    EXPECT_EQ(calls, (std::vector<std::string>{"seatLink(1)"}));
}

TEST_F(GameDataTroops, StrengtheningWritesTheSuitValuesAndTheHeldItemsLevels) {
    feed(&GameData::recv_Conf_Goods, goodsReply({{.gid = 500, .tableId = 1}}));
    loadTroop({{.seat = 0, .cardId = 11}});
    hub()->troopsOpen = true;
    ReplyWriter w;
    // The five values go to suit 1, then come two pairs of item id and level. Item 500 is held and
    // rises to level 8, while 404 is not held and its pair is read and skipped.
    w.i32(0).i8(0).i8(1).i32(10).i32(20).i32(30).i32(40).i32(50).i8(2).i32(500).i32(8).i32(404).i32(9);

    feed(&GameData::recv_Data_Equipment_Intensify, w, 10166);

    EXPECT_EQ(member(0)->suits[1]->values, (std::array<std::int32_t, 5>{10, 20, 30, 40, 50}));
    EXPECT_EQ(gd()->getOneGoods(500)->level, 8);
    EXPECT_EQ(calls, (std::vector<std::string>{"seatLink(0)", "cartoon(3103,2)", "disappear(10166)"}));
}

TEST_F(GameDataTroops, DressingASuitRebuildsTheCardsEquipmentAttributes) {
    feed(&GameData::recv_Conf_Goods, goodsReply({{.gid = 500,
                                                  .tableId = 1,
                                                  .attributes = {{1, "base", 5}},
                                                  .extras = {{2, "extra", 6}},
                                                  .hidden = {{3, "hidden", 7}}},
                                                 {.gid = 501, .tableId = 2, .extras = {{2, "unworn", 1}}}}));
    MemberSpec seat{.seat = 0, .status = 1, .cardId = 11};
    seat.suits[0] = suitWith({0, 0, 0, 0});
    loadTroop({seat});
    // A leftover entry shows whether the list is rebuilt or appended to: the final size is 2, and
    // it would be 3 if the old entry stayed.
    gd()->getOneCard(11)->attributeExtVec.push_back(IntroduceStruct{});
    hub()->troopsOpen = true;
    // Each slot is a worn flag and an item id. Only 500 counts: 501 has flag 0, so its "unworn"
    // extra must not appear, and 999 is flagged as worn but is not in the inventory.
    SuitSpec suit = suitWith({0, 1, 0, 0}, {{1, 500}, {0, 501}, {1, 999}, {}, {}, {}});
    suit.values[0] = 1200;
    suit.values[2] = 300;
    ReplyWriter w;
    w.i32(11).i8(0).i8(0);
    writeSuit(w, suit);
    w.i8(2).i32(500).i8(1).i32(777).i8(1);

    feed(&GameData::recv_Data_Equipment_Dress, w, 10167);

    const Card_Details* card = gd()->getOneCard(11);
    // Life comes from values[0] and attack from values[2] of the suit that was sent.
    EXPECT_EQ(card->life, 1200);
    EXPECT_EQ(card->attack, 300);
    ASSERT_EQ(card->attributeExtVec.size(), 2u);
    // Hidden attributes go before extras, and the item's base attribute is left out of this list.
    EXPECT_EQ(card->attributeExtVec[0].headline, "hidden");
    EXPECT_EQ(card->attributeExtVec[1].headline, "extra");
    EXPECT_EQ(member(0)->dressings[0]->eID, 500);
    EXPECT_EQ(gd()->getOneGoods(500)->useStatus, 1);
    EXPECT_EQ(card->skillVec[1].type, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"seatLink(0)", "notices(剑士,bond1)", "disappear(10167)"}));
}

TEST_F(GameDataTroops, AnEquipmentOperationWritesBothItemsAndTheSuitOfTheCardsSeat) {
    feed(&GameData::recv_Conf_Goods, goodsReply({{.gid = 500, .tableId = 1}, {.gid = 501, .tableId = 2}}));
    loadTroop({{.seat = 0, .cardId = 12}, {.seat = 1, .cardId = 11}});
    hub()->troopsOpen = true;
    SuitSpec suit = suitWith({}, {{}, {1, 501}, {}, {}, {}, {}});
    suit.values[0] = 900;
    ReplyWriter w;
    // Item 500 gets flag 0 and item 501 gets flag 1, so one message takes one off and puts the
    // other on. The suit goes to member 1, which is found through card 11.
    w.i8(0).i8(1).i32(11).i32(500).i8(0).i32(501).i8(1);
    writeSuit(w, suit);

    feed(&GameData::recv_Data_Equipment_Operate, w, 10550);

    EXPECT_EQ(gd()->getOneGoods(500)->useStatus, 0);
    EXPECT_EQ(gd()->getOneGoods(501)->useStatus, 1);
    EXPECT_EQ(member(1)->suits[1]->values[0], 900);
    // Suit 1 begins at index 6 of the flat list, and the item sits in its slot 1, hence index 7.
    EXPECT_EQ(member(1)->dressings[6 + 1]->eID, 501);
    EXPECT_EQ(gd()->getOneCard(11)->life, 900);
    EXPECT_EQ(calls, (std::vector<std::string>{"seatLink(1)", "disappear(10550)"}));
}

TEST_F(GameDataTroops, WithTheLineupClosedTheModelChangesAndNoScreenIsCalled) {
    // troopsOpen stays unset on purpose. The model must still follow the server, or the lineup
    // would show old data when it is opened later.
    loadTroop({{.seat = 0, .cardId = 11}});

    feed(&GameData::recv_Data_Enrollment, enrollment(0, 1, 12, 11, {suitWith({1, 1, 1, 1})}), 10162);

    EXPECT_EQ(member(0)->cID, 12);
    EXPECT_EQ(calls, (std::vector<std::string>{"disappear(10162)"}));
}

// The formation.
class GameDataFormation : public GameDataTroops {
protected:
    // Writes each slot as number:state/position/filled/cid/mercenaryId. For a filled seat slot the
    // position is the key of the member in it, and for an empty one it is the slot's own number.
    // The card is read without a check, so empty slots must own a card too.
    std::string layout() {
        std::string text;
        for (const auto& [number, slot] : gd()->embattleData->slots) {
            text += std::to_string(number) + ":" + std::to_string(slot->state) + "/" + std::to_string(slot->position) +
                    "/" + std::to_string(slot->filled) + "/" + std::to_string(slot->card->cid) + "/" +
                    std::to_string(slot->mercenaryId) + " ";
        }
        return text;
    }
};

TEST_F(GameDataFormation, SlotsFollowTheOrdersAndASharedOrderTakesTheFirstFreeSlot) {
    loadTroop({{.seat = 0, .cardId = 11}, {.seat = 1, .cardId = 12}, {.seat = 2, .cardId = 13}});
    member(0)->order = 0;
    // Members 0 and 1 both ask for slot 0. Member 0 comes first and gets it, member 1 falls back
    // to slot 1, and member 2 still gets its slot 3, which therefore shows position 2.
    member(1)->order = 0;
    member(2)->order = 3;

    gd()->recv_Data_EmbattleData(gd()->troopsData.get(), {}, 0);

    EXPECT_EQ(layout(), "0:1/0/1/11/0 1:1/1/1/12/0 2:1/2/0/0/0 3:1/2/1/13/0 4:1/4/0/0/0 5:1/5/0/0/0 "
                        "6:0/6/0/0/0 7:0/7/0/0/0 8:0/8/0/0/0 ");
    EXPECT_TRUE(engine::logContains("find it"));
}

TEST_F(GameDataFormation, TheOrderSavedInTroopBinDecidesTheSlots) {
    loadTroop(
        {{.seat = 0, .cardId = 11}, {.seat = 1, .cardId = 12}, {.seat = 2, .status = 0}, {.seat = 3, .cardId = 13}});
    // The index in the saved list becomes the order: 13 gets 0, 11 gets 2 and 12 gets 4. The -1
    // and the unseated 77 take up a place but move nobody.
    ASSERT_TRUE(GameRes::getInstance()->saveTroopSrv("troop.bin", {13, -1, 11, 77, 12}));

    gd()->troopsData->applySeatOrder(GameRes::getInstance()->getTroopSrv("troop.bin"));
    gd()->recv_Data_EmbattleData(gd()->troopsData.get(), {}, 0);

    EXPECT_EQ(member(3)->order, 0);
    EXPECT_EQ(member(0)->order, 2);
    EXPECT_EQ(member(1)->order, 4);
    // The empty seat keeps its own order (2) but loses slot 2 to the first member in key order with it.
    EXPECT_EQ(layout(), "0:1/3/1/13/0 1:1/1/0/0/0 2:1/0/1/11/0 3:1/3/0/0/0 4:1/1/1/12/0 5:1/5/0/0/0 "
                        "6:0/6/0/0/0 7:0/7/0/0/0 8:0/8/0/0/0 ");
}

TEST_F(GameDataFormation, MercenarySlotsTakePartUpToTheCountAndAreFilledFromTheList) {
    loadTroop({{.seat = 0, .cardId = 11}});
    Lansquenet hired;
    hired.id = 900;
    hired.card->cid = 5000;
    hired.card->nickName = "佣兵";

    // A count of 2 opens slots 6 and 7 and leaves 8 closed. The list has one entry, so 6 is filled
    // and 7 is open but empty.
    gd()->recv_Data_EmbattleData(gd()->troopsData.get(), {&hired}, 2);

    const Embattle* six = GameData::getOneEmbattle(gd()->embattleData.get(), 6);
    const Embattle* seven = GameData::getOneEmbattle(gd()->embattleData.get(), 7);
    const Embattle* eight = GameData::getOneEmbattle(gd()->embattleData.get(), 8);
    ASSERT_TRUE(six && seven && eight);
    EXPECT_EQ((std::vector<int>{six->state, six->filled, six->mercenaryId, six->card->cid}),
              (std::vector<int>{1, 1, 900, 5000}));
    // The slot must own its copy, because the hired record belongs to the caller.
    EXPECT_NE(six->card.get(), hired.card.get());
    EXPECT_EQ((std::vector<int>{seven->state, seven->position, seven->filled}), (std::vector<int>{1, 7, 0}));
    EXPECT_EQ((std::vector<int>{eight->state, eight->position, eight->filled}), (std::vector<int>{0, 8, 0}));
}

TEST_F(GameDataFormation, SlotsHoldTheirOwnCopiesOfTheCards) {
    loadTroop({{.seat = 0, .cardId = 11}});
    gd()->recv_Data_EmbattleData(gd()->troopsData.get(), {}, 0);
    const Embattle* slot = GameData::getOneEmbattleID(gd()->embattleData.get(), 0);

    // Deleting the card clears the pointer of a seat, but the formation slot keeps its own cid and
    // name. It is a snapshot that changes when the formation is built again.
    feed(&GameData::recv_Card_Operate, ReplyWriter().i8(1).i32(11), 11151);

    EXPECT_EQ(slot->card->cid, 11);
    EXPECT_EQ(slot->card->nickName, "剑士");
}

TEST_F(GameDataFormation, PositionLookupsGoInSlotOrderAndEndAtNull) {
    loadTroop({{.seat = 0, .cardId = 11}});
    gd()->recv_Data_EmbattleData(gd()->troopsData.get(), {}, 3);

    // One lookup goes by position, the other by slot number. With card 11 in slot 0, each position
    // equals its slot number, so both must return slot 8.
    EXPECT_EQ(GameData::getOneEmbattleID(gd()->embattleData.get(), 8),
              GameData::getOneEmbattle(gd()->embattleData.get(), 8));
    EXPECT_EQ(GameData::getOneEmbattleID(gd()->embattleData.get(), 9), nullptr);
    EXPECT_EQ(GameData::getOneEmbattleID(gd()->embattleData.get(), -1), nullptr);
    EXPECT_EQ(GameData::getOneEmbattleID(nullptr, 0), nullptr);
}

TEST_F(GameDataFormation, WithoutATroopEverySeatSlotIsEmpty) {
    // Neither a null troop nor a null entry in the mercenary list may be dereferenced. The count
    // alone opens slot 6, which stays empty.
    gd()->recv_Data_EmbattleData(nullptr, {nullptr}, 1);

    EXPECT_EQ(layout(), "0:1/0/0/0/0 1:1/1/0/0/0 2:1/2/0/0/0 3:1/3/0/0/0 4:1/4/0/0/0 5:1/5/0/0/0 "
                        "6:1/6/0/0/0 7:0/7/0/0/0 8:0/8/0/0/0 ");
}

TEST_F(GameDataFormation, MoreSeatedCardsThanSlotsLeavesTheRestOut) {
    std::vector<CardSpec> cards;
    std::vector<MemberSpec> seats;
    for (int i = 0; i < 7; ++i) {
        cards.push_back({.cid = 21 + i});
        seats.push_back({.seat = i, .cardId = 21 + i});
    }
    feed(&GameData::recv_Conf_Card, cardsReply(cards));
    loadTroop(seats);
    for (int i = 0; i < 7; ++i)
        member(i)->order = 9;

    gd()->recv_Data_EmbattleData(gd()->troopsData.get(), {}, 0);

    // Highest order first, and of equal orders the later member first: the first seat is left out.
    EXPECT_EQ(layout(), "0:1/6/1/27/0 1:1/5/1/26/0 2:1/4/1/25/0 3:1/3/1/24/0 4:1/2/1/23/0 5:1/1/1/22/0 "
                        "6:0/6/0/0/0 7:0/7/0/0/0 8:0/8/0/0/0 ");
}

} // namespace
