/*
 * Checks which parts of the model each clearing operation releases and which must survive it. The
 * fixture fills one model with an object for each member under test, then a table of cases pairs a
 * clearing call with a predicate that tells whether its target is gone. Separate tests cover the
 * operations where pointers cross between members, such as seats that refer to cards or a battle
 * record held by the caller. The last tests deal with the singleton's life, its defaults, the map
 * lookup helpers and the dialogue table.
 */
#include "ModelTestSupport.h"

#include "model/Play.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace test_support;

namespace {

class GameDataMemory : public ModelTest {
protected:
    // Every member the clearing operations own, filled.
    void fillEverything() {
        // Creates the hero, which the clearing tests later expect to be still there.
        gd()->gameInit();
        gd()->variable_Const = std::make_unique<Variable_Const>();
        gd()->copyFb_Kids.push_back(std::make_unique<CopyFb_Kid>());
        gd()->athletics_Kids.push_back(std::make_unique<Athletics_Kid>());
        gd()->homePageData = std::make_unique<HomePageData>();
        gd()->mailData = std::make_unique<MailData>();
        gd()->marketData = std::make_unique<MarketData>();
        gd()->friendsData = std::make_unique<FriendsData>();
        gd()->activityData = std::make_unique<ActivityData>();
        gd()->achievement = std::make_unique<Achievement>();
        gd()->debriefing = std::make_unique<Debriefing>();
        gd()->attendanceBook = std::make_unique<AttendanceBook>();
        gd()->reward_Centre = std::make_unique<Reward_Centre>();
        gd()->worldCopyFBData = std::make_unique<WorldCopyFBData>();
        gd()->lansquenetData = std::make_unique<LansquenetData>();
        // One entry is needed here: with an empty map the LansquenetKeepsHolder predicate would
        // already be true before its clear, and the test's first assertion would stop it.
        gd()->lansquenetData->lansquenets[1] = std::make_unique<Lansquenet>();
        gd()->battleData = std::make_unique<BattleData>();
        gd()->battleData->mySelfForce.push_back(std::make_unique<Combatant>());
        gd()->play = std::make_unique<Play>();
        // Item 1 is the survivor that later tests look up with getOneGoods(1).
        feed(&GameData::recv_Conf_Goods, goodsReply({{.gid = 1, .tableId = 1}}));
        feed(&GameData::recv_Conf_Card, cardsReply({{.cid = 2, .tableId = 2}}));
        // Seat 0 names card 2, fed just above. The formation on the next line is built from this
        // troop, so the seat list has to come before it.
        feed(&GameData::recv_Data_TroopsData, seatList({{.seat = 0, .cardId = 2}}));
        gd()->recv_Data_EmbattleData(gd()->troopsData.get(), {}, 0);
        gd()->goodsInMemory[1] = std::make_unique<Item_Details>();
        gd()->cardsInMemory[1] = std::make_unique<Card_Details>();
    }
};

// A case is valid only if cleared returns false on the filled model and true after clear has run.
// The name becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
struct ClearCase {
    const char* name;
    std::function<void(GameData*)> clear;
    std::function<bool(GameData*)> cleared;
};

class GameDataClear : public GameDataMemory, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(GameDataClear, FreesItsMemberAndNothingElse) {
    const ClearCase& c = GetParam();
    fillEverything();
    // Guards against an empty pass: if fillEverything does not fill this member, the check after
    // the clear would prove nothing.
    ASSERT_FALSE(c.cleared(gd()));

    c.clear(gd());

    EXPECT_TRUE(c.cleared(gd()));
    EXPECT_TRUE(gd()->hero);
    // The goods bag case is left out because it removes item 1 itself. The match is by the case's
    // name, so renaming that case in the table means changing this string too.
    if (std::string(c.name) != "MyGoodsKanpsack") {
        EXPECT_NE(gd()->getOneGoods(1), nullptr);
    }
    // A second clear meets a member that is already null or empty and must leave it so, which lets
    // callers clear without checking first.
    c.clear(gd());
    EXPECT_TRUE(c.cleared(gd()));
}

// The two Lansquenet cases differ in the flag: true frees the holder object, while false keeps the
// holder and only empties its map. Their predicates therefore differ as well, one expecting a null
// holder and the other a holder with no entries.
INSTANTIATE_TEST_SUITE_P(
    Operations, GameDataClear,
    ::testing::Values(
        ClearCase{"Variable_Const", [](GameData* g) { g->clearMemory_Variable_Const(); },
                  [](GameData* g) { return !g->variable_Const; }},
        ClearCase{"DownLine_Kid", [](GameData* g) { g->clearMemory_DownLine_Kid(); },
                  [](GameData* g) { return g->copyFb_Kids.empty() && g->athletics_Kids.empty(); }},
        ClearCase{"HomePage", [](GameData* g) { g->clearMemory_HomePage(); },
                  [](GameData* g) { return !g->homePageData; }},
        ClearCase{"Mail", [](GameData* g) { g->clearMemory_Mail(); }, [](GameData* g) { return !g->mailData; }},
        ClearCase{"Market", [](GameData* g) { g->clearMemory_Market(); }, [](GameData* g) { return !g->marketData; }},
        ClearCase{"Troops", [](GameData* g) { g->clearMemory_Troops(); }, [](GameData* g) { return !g->troopsData; }},
        ClearCase{"Social", [](GameData* g) { g->clearMemory_Social(); }, [](GameData* g) { return !g->friendsData; }},
        ClearCase{"Activity", [](GameData* g) { g->clearMemory_Activity(); },
                  [](GameData* g) { return !g->activityData; }},
        ClearCase{"Achievement", [](GameData* g) { g->clearMemory_Achievement(); },
                  [](GameData* g) { return !g->achievement; }},
        ClearCase{"Debriefing", [](GameData* g) { g->clearMemory_Debriefing(); },
                  [](GameData* g) { return !g->debriefing; }},
        ClearCase{"WorldCopyFB", [](GameData* g) { g->clearMemory_WorldCopyFB(); },
                  [](GameData* g) { return !g->worldCopyFBData; }},
        ClearCase{"AttendanceBook", [](GameData* g) { g->clearMemory_AttendanceBook(); },
                  [](GameData* g) { return !g->attendanceBook; }},
        ClearCase{"Reward_Centre", [](GameData* g) { g->clearMemory_Reward_Centre(); },
                  [](GameData* g) { return !g->reward_Centre; }},
        ClearCase{"LansquenetAll", [](GameData* g) { g->clearMemory_Lansquenet(true); },
                  [](GameData* g) { return !g->lansquenetData; }},
        ClearCase{"LansquenetKeepsHolder", [](GameData* g) { g->clearMemory_Lansquenet(false); },
                  [](GameData* g) { return g->lansquenetData && g->lansquenetData->lansquenets.empty(); }},
        ClearCase{"Play", [](GameData* g) { g->clearMemory_Play(); }, [](GameData* g) { return !g->play; }},
        ClearCase{"Embattle", [](GameData* g) { g->clearMemory_Embattle(); },
                  [](GameData* g) { return !g->embattleData; }},
        ClearCase{"MyGoodsKanpsack", [](GameData* g) { g->clearMemory_MyGoodsKanpsack(); },
                  [](GameData* g) { return g->myGoodsKnapsack.empty() && g->myGoodsKnapsack_Table.empty(); }},
        ClearCase{"GoodsInMemory", [](GameData* g) { g->clearMemory_GoodsInMemory(); },
                  [](GameData* g) { return g->goodsInMemory.empty(); }},
        ClearCase{"CardsInMemory", [](GameData* g) { g->clearMemory_CardsInMemory(); },
                  [](GameData* g) { return g->cardsInMemory.empty(); }}),
    [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

// Seats refer to cards that the bag owns, so freeing the bag has to null those pointers or a seat
// would be left dangling. The seat itself stays, and so does the formation, which can still read
// card id 2 from its own copy.
TEST_F(GameDataMemory, FreeingTheCardsLeavesNoSeatPointingAtOne) {
    fillEverything();

    gd()->clearMemory_MyCardsKanpsack();

    EXPECT_TRUE(gd()->myCardsKnapsack.empty());
    EXPECT_TRUE(gd()->myCardsKnapsack_Table.empty());
    EXPECT_EQ(gd()->troopsData->getMember(0)->card, nullptr);
    // The formation's copies are its own.
    EXPECT_EQ(GameData::getOneEmbattleID(gd()->embattleData.get(), 0)->card->cid, 2);
}

TEST_F(GameDataMemory, ClearingAllFreesEveryReplyMemberButThePlayerAndTheBag) {
    fillEverything();

    gd()->clearMemory_All();

    // One combined condition: a single member left behind fails the test, though the failure
    // message does not say which one.
    EXPECT_FALSE(gd()->variable_Const || gd()->homePageData || gd()->mailData || gd()->marketData || gd()->troopsData ||
                 gd()->friendsData || gd()->activityData || gd()->achievement || gd()->debriefing ||
                 gd()->attendanceBook || gd()->reward_Centre || gd()->worldCopyFBData || gd()->lansquenetData ||
                 gd()->embattleData || gd()->battleData || gd()->play);
    EXPECT_TRUE(gd()->copyFb_Kids.empty());
    EXPECT_TRUE(gd()->hero);
    // Both bags outlive the full clear, so item 1 and card 2 can still be found by id.
    EXPECT_NE(gd()->getOneGoods(1), nullptr);
    EXPECT_NE(gd()->getOneCard(2), nullptr);
}

// Walks through the two values of the flag. With false the force lists are emptied but the record
// stays, so the caller's pointer remains good; with true the model frees its record and sets the
// caller's pointer to null.
TEST_F(GameDataMemory, ClearingTheBattleFreesTheModelsRecordAndNullsTheCallersPointer) {
    fillEverything();
    BattleData* battle = gd()->battleData.get();

    gd()->clearMemory_Battle_Combatant(battle, false);
    EXPECT_EQ(battle, gd()->battleData.get());
    EXPECT_TRUE(battle->mySelfForce.empty());

    gd()->clearMemory_Battle_Combatant(battle, true);
    EXPECT_EQ(battle, nullptr);
    EXPECT_FALSE(gd()->battleData);
    // Now the pointer is null and the model has no record either; the call only has to return
    // without touching anything.
    gd()->clearMemory_Battle_Combatant(battle, true);
}

// Ownership decides whether the record is freed. The local unique_ptr still owns this one, so a
// delete inside the call would make the read of enemyForce_record below invalid and free the
// object twice at the end of the scope. The caller's pointer is nulled all the same.
TEST_F(GameDataMemory, ABattleRecordTheModelDoesNotOwnIsEmptiedButNotFreed) {
    auto own = std::make_unique<BattleData>();
    own->enemyForce_record.push_back(std::make_unique<Combatant>());
    BattleData* pointer = own.get();

    gd()->clearMemory_Battle_Combatant(pointer, true);

    EXPECT_EQ(pointer, nullptr);
    EXPECT_TRUE(own->enemyForce_record.empty());
}

TEST_F(GameDataMemory, SettingsStartAtTheirDefaultsAndListGettersReturnCopies) {
    // Without the purge, getInstance would return the model the fixture has been using, and the
    // values below would not be the defaults.
    GameData::purgeInstance();
    GameData* model = GameData::getInstance();

    EXPECT_EQ(model->getPToGameWorld(), nullptr);
    EXPECT_FLOAT_EQ(model->getISpeed(), 1.0f);
    EXPECT_FALSE(model->getTrusteeship());
    EXPECT_FALSE(model->getBFAuto());
    EXPECT_FALSE(model->getToTargetInfo());
    EXPECT_FALSE(model->hero);
    model->setOutlineVec({"a", "b"});
    std::vector<std::string> copy = model->getOutlineVec();
    // Changes the returned vector only; the model's list must still count two entries.
    copy.push_back("c");
    EXPECT_EQ(model->getOutlineVec().size(), 2u);
    model->setAnnouncementVec({{"h", "c"}});
    EXPECT_EQ(model->getAnnouncementVec().at(0).content, "c");
    EXPECT_TRUE(engine::logContains("GameData"));
}

TEST_F(GameDataMemory, PurgingForgetsTheModelAndTheNextOneIsFresh) {
    fillEverything();
    GameData::purgeInstance();
    EXPECT_TRUE(engine::logContains("~GameData"));

    // fillEverything gave the old model item 1, so a null result shows that the bag did not carry
    // over.
    EXPECT_EQ(GameData::getInstance()->getOneGoods(1), nullptr);
    EXPECT_EQ(GameData::getInstance(), GameData::getInstance());
}

TEST_F(GameDataMemory, MapLookupsWorkOnOwningAndPointingMaps) {
    std::map<std::int32_t, std::unique_ptr<Lansquenet>> owning;
    owning[5] = std::make_unique<Lansquenet>();
    owning[9] = std::make_unique<Lansquenet>();
    // Holds a borrowed pointer to the object owned under key 9, filed here under a different key,
    // 3.
    std::map<std::int32_t, Lansquenet*> pointing{{3, owning[9].get()}};

    EXPECT_EQ(GameData::getOneLansquenet(owning, 9), owning[9].get());
    EXPECT_EQ(GameData::getOneLansquenet(owning, 4), nullptr);
    // This lookup goes by position in key order, not by key: position 0 is key 5 and position 1 is
    // key 9. Position 2 on the next line is past the end and gives null.
    EXPECT_EQ(GameData::getOneChapterID(owning, 1), owning[9].get());
    EXPECT_EQ(GameData::getOneSectionID(owning, 2), nullptr);
    EXPECT_EQ(GameData::getOneSection(pointing, 3), owning[9].get());
    // Removal reports whether the key was there, so the second call for key 5 returns false. Key 9
    // remains, which also keeps the pointer in the other map valid.
    EXPECT_TRUE(GameData::reduceOneLansquenet(owning, 5));
    EXPECT_FALSE(GameData::reduceOneLansquenet(owning, 5));
    EXPECT_EQ(owning.size(), 1u);
}

// The old table holds one line under id 1. Loading a file that does not exist must drop it and
// still leave a table object, empty rather than null, so later code can use it.
TEST_F(GameDataMemory, TheDialogueTableIsReplacedAndStaysEmptyWhenItsFileIsMissing) {
    gd()->play = std::make_unique<Play>();
    Play::Lines lines;
    lines.push_back(std::make_unique<Dialogue>());
    gd()->play->insert(1, std::move(lines));

    gd()->recv_Data_PlayData("dialogue/no-such-file.csv");

    ASSERT_TRUE(gd()->play);
    EXPECT_TRUE(gd()->play->empty());
    EXPECT_FALSE(gd()->readDeployableTurretConfigDataByFullPath_Play(nullptr, "x", 0));
}

} // namespace
