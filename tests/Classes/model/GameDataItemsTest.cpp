/*
 * Feeds encoded item and card replies to GameData and checks the two indexes that must stay in
 * step, one by instance id and one by table id. A full reply replaces the bag, while an operation
 * message starts with a byte, 0 to set a record and 1 to delete it. The table index points at the
 * first holder to claim a table id and passes to another holder when that one goes. Other tests
 * call the field readers directly on a message body and check that they stop exactly at its end; a
 * parameterised group does this for reward entries.
 */
#include "ModelTestSupport.h"

#include "net/ByteArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace test_support;

namespace {

class GameDataInventory : public ModelTest {
protected:
    void loadGoods(const std::vector<ItemSpec>& items) { feed(&GameData::recv_Conf_Goods, goodsReply(items), 11002); }
    void loadCards(const std::vector<CardSpec>& cards) { feed(&GameData::recv_Conf_Card, cardsReply(cards), 11003); }
    // Byte 0 and then a full record: the same message adds the item when its gid is new and
    // overwrites the held one otherwise.
    void pushItem(const ItemSpec& item) {
        ReplyWriter w;
        w.i8(0);
        writeItem(w, item);
        feed(&GameData::recv_Item_Operate, w, 11150);
    }
    void deleteItem(std::int32_t id) { feed(&GameData::recv_Item_Operate, ReplyWriter().i8(1).i32(id), 11150); }
    void pushCard(const CardSpec& card) {
        ReplyWriter w;
        w.i8(0);
        writeCard(w, card);
        feed(&GameData::recv_Card_Operate, w, 11151);
    }
    void deleteCard(std::int32_t id) { feed(&GameData::recv_Card_Operate, ReplyWriter().i8(1).i32(id), 11151); }
};

TEST_F(GameDataInventory, TwoItemsWithOneTableIdAreBothHeldAndTheTableIndexKeepsTheFirst) {
    loadGoods({{.gid = 100, .tableId = 7}, {.gid = 101, .tableId = 7}});

    ASSERT_NE(gd()->getOneGoods(100), nullptr);
    ASSERT_NE(gd()->getOneGoods(101), nullptr);
    EXPECT_EQ(gd()->getOneGoods_Table(7), gd()->getOneGoods(100));
    EXPECT_EQ(gd()->getOneGoods(102), nullptr);
    EXPECT_EQ(gd()->getOneGoods_Table(8), nullptr);
}

TEST_F(GameDataInventory, DeletingTheSecondOfTwoLeavesTheTableEntryOfTheFirst) {
    loadGoods({{.gid = 100, .tableId = 7}, {.gid = 101, .tableId = 7}});

    // 101 never got into the table index, since 100 claimed table id 7 first, so the delete must
    // leave that entry alone.
    deleteItem(101);

    EXPECT_EQ(gd()->getOneGoods(101), nullptr);
    EXPECT_EQ(gd()->getOneGoods_Table(7), gd()->getOneGoods(100));
    // The log line carries the item's name, so the name has to be read before the record is
    // destroyed.
    EXPECT_TRUE(engine::logContains("删除物品:item:101"));
}

TEST_F(GameDataInventory, DeletingTheIndexedOneLetsTheOtherHolderOfItsTableIdTakeItsPlace) {
    loadGoods({{.gid = 100, .tableId = 7}, {.gid = 101, .tableId = 7}, {.gid = 102, .tableId = 9}});

    deleteItem(100);
    // Entry 7 moves from 100 to 101 rather than vanishing; it goes when its last holder is
    // deleted, and entry 9 is untouched throughout.
    EXPECT_EQ(gd()->getOneGoods_Table(7), gd()->getOneGoods(101));
    deleteItem(101);
    EXPECT_EQ(gd()->getOneGoods_Table(7), nullptr);
    EXPECT_EQ(gd()->getOneGoods_Table(9), gd()->getOneGoods(102));
}

TEST_F(GameDataInventory, DeletingAnIdThatIsNotHeldChangesNothingAndLogsNothing) {
    loadGoods({{.gid = 100, .tableId = 7}});
    const std::string before = digest(*gd());
    engine::clearLogRecord();

    deleteItem(555);

    EXPECT_EQ(digest(*gd()), before);
    EXPECT_FALSE(engine::logContains("删除物品"));
}

TEST_F(GameDataInventory, ASetPushKeepsTheHeldPointerAndShowsTheNewValues) {
    loadGoods({{.gid = 100, .tableId = 7, .name = "old sword", .sums = 1}});
    // Kept across the push: the record must be overwritten at its old address, because a new
    // allocation would leave pointers like this one dangling.
    Item_Details* held = gd()->getOneGoods(100);

    pushItem({.gid = 100, .tableId = 7, .name = "new sword", .sums = 5, .attributes = {{1, "atk", 30}}});

    EXPECT_EQ(gd()->getOneGoods(100), held);
    EXPECT_EQ(held->nickName, "new sword");
    EXPECT_EQ(held->sums, 5);
    ASSERT_EQ(held->attributeVec.size(), 1u);
    EXPECT_EQ(held->attributeVec[0].values[0], 30);
    EXPECT_EQ(gd()->myGoodsKnapsack.size(), 1u);
    EXPECT_TRUE(engine::logContains("赋值物品:new sword:100"));
}

TEST_F(GameDataInventory, ASetPushThatChangesTheTableIdReKeysTheTableIndex) {
    loadGoods({{.gid = 100, .tableId = 7}, {.gid = 101, .tableId = 7}, {.gid = 102, .tableId = 9}});

    // 100 leaves table id 7, which passes to 101, and finds 9 already held by 102, so afterwards
    // 100 is reachable by its gid but not through the table index.
    pushItem({.gid = 100, .tableId = 9});

    EXPECT_EQ(gd()->getOneGoods_Table(7), gd()->getOneGoods(101));
    // Table 9 was taken: insert-if-absent keeps its first holder.
    EXPECT_EQ(gd()->getOneGoods_Table(9), gd()->getOneGoods(102));
    pushItem({.gid = 101, .tableId = 11});
    EXPECT_EQ(gd()->getOneGoods_Table(7), nullptr);
    EXPECT_EQ(gd()->getOneGoods_Table(11), gd()->getOneGoods(101));
}

TEST_F(GameDataInventory, ASetPushForANewIdAddsItToBothIndexes) {
    pushItem({.gid = 300, .tableId = 30, .name = "ring"});

    ASSERT_NE(gd()->getOneGoods(300), nullptr);
    EXPECT_EQ(gd()->getOneGoods_Table(30), gd()->getOneGoods(300));
    EXPECT_TRUE(engine::logContains("新增物品:ring:300"));
}

TEST_F(GameDataInventory, AnUnknownPushOperationChangesNothing) {
    loadGoods({{.gid = 100, .tableId = 7}});
    const std::string before = digest(*gd());

    // Neither 5 nor -1 is a known operation; the id that follows must not be treated as a delete,
    // even though item 100 is held.
    feed(&GameData::recv_Item_Operate, ReplyWriter().i8(5).i32(100), 11150);
    feed(&GameData::recv_Card_Operate, ReplyWriter().i8(-1).i32(100), 11151);

    EXPECT_EQ(digest(*gd()), before);
}

TEST_F(GameDataInventory, ARepeatedFullReplyLeavesNothingOfTheFirst) {
    loadGoods({{.gid = 100, .tableId = 7}, {.gid = 101, .tableId = 8}});

    // The second reply replaces the bag instead of merging, and both indexes must be emptied: a
    // table entry left for 7 or 8 would point at a removed record.
    loadGoods({{.gid = 200, .tableId = 9}});

    EXPECT_EQ(gd()->getOneGoods(100), nullptr);
    EXPECT_EQ(gd()->getOneGoods(101), nullptr);
    EXPECT_EQ(gd()->getOneGoods_Table(7), nullptr);
    EXPECT_EQ(gd()->getOneGoods_Table(8), nullptr);
    EXPECT_EQ(gd()->myGoodsKnapsack.size(), 1u);
    EXPECT_EQ(gd()->myGoodsKnapsack_Table.size(), 1u);
    EXPECT_TRUE(engine::logContains("我拥有物品数量:1"));
}

TEST_F(GameDataInventory, AFullReplyWithARepeatedInstanceIdKeepsTheFirstRecord) {
    loadGoods({{.gid = 100, .tableId = 7, .name = "first"}, {.gid = 100, .tableId = 8, .name = "second"}});

    ASSERT_EQ(gd()->myGoodsKnapsack.size(), 1u);
    EXPECT_EQ(gd()->getOneGoods(100)->nickName, "first");
    // The dropped duplicate must not reach the table index either, or entry 8 would refer to a
    // record the bag does not hold.
    EXPECT_EQ(gd()->getOneGoods_Table(8), nullptr);
}

// In reply order, 300 claims table id 9, 100 claims 7, the repeated 300 is dropped along with its
// table id 5, 200 finds 9 taken and 50 finds 7 taken. Sorting the ids must not change who wins, so
// a loader that sorts first has to keep the reply order for these claims.
TEST_F(GameDataInventory, ABagInAnyOrderIsHeldInIdOrderAndItsFirstRecordsWinAsOneByOne) {
    loadGoods({{.gid = 300, .tableId = 9, .name = "late"},
               {.gid = 100, .tableId = 7, .name = "first"},
               {.gid = 300, .tableId = 5, .name = "repeat"},
               {.gid = 200, .tableId = 9, .name = "second"},
               {.gid = 50, .tableId = 7, .name = "low"}});

    std::vector<std::int32_t> ids;
    for (const auto& [id, item] : gd()->myGoodsKnapsack)
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{50, 100, 200, 300}));
    EXPECT_EQ(gd()->getOneGoods(300)->nickName, "late");
    // The table names the first held record of each table id in the reply, not the lowest id.
    EXPECT_EQ(gd()->getOneGoods_Table(7), gd()->getOneGoods(100));
    EXPECT_EQ(gd()->getOneGoods_Table(9), gd()->getOneGoods(300));
    EXPECT_EQ(gd()->getOneGoods_Table(5), nullptr);
    EXPECT_EQ(gd()->myGoodsKnapsack_Table.size(), 2u);

    // 75 sorts between 50 and 100, so it becomes the record at position 1, counted from 0. Table
    // id 5 is still free because the repeated 300 never claimed it.
    pushItem({.gid = 75, .tableId = 5, .name = "pushed"});
    EXPECT_EQ(record_maps::nth(gd()->myGoodsKnapsack, 1), gd()->getOneGoods(75));
    EXPECT_EQ(gd()->getOneGoods_Table(5), gd()->getOneGoods(75));
}

TEST_F(GameDataInventory, AttributeSectionsKeepTheirOrderKindsAndNumbering) {
    loadGoods({{.gid = 1,
                .tableId = 1,
                .attributes = {{1, "a", 10}, {2, "b", 20}},
                .extras = {{3, "c", 30}},
                .hidden = {{4, "h", 40}}}});
    const Item_Details* item = gd()->getOneGoods(1);
    ASSERT_NE(item, nullptr);

    ASSERT_EQ(item->attributeVec.size(), 3u);
    // Attributes get kind 0 and extras kind 2 in one vector, and values[2] restarts at 0 for each
    // section, giving 0, 1, 0. Hidden entries get kind 1 and a vector of their own.
    const int kinds[] = {0, 0, 2};
    const int numbers[] = {0, 1, 0};
    const int amounts[] = {10, 20, 30};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(item->attributeVec[i].type, kinds[i]) << i;
        EXPECT_EQ(item->attributeVec[i].values[2], numbers[i]) << i;
        EXPECT_EQ(item->attributeVec[i].values[0], amounts[i]) << i;
        EXPECT_EQ(item->attributeVec[i].values[1], static_cast<int>(i) + 1) << i;
    }
    ASSERT_EQ(item->attHideVec.size(), 1u);
    EXPECT_EQ(item->attHideVec[0].type, 1);
    EXPECT_EQ(item->attHideVec[0].headline, "h");
}

TEST_F(GameDataInventory, TheItemReaderFillsEveryFieldInWireOrder) {
    ReplyWriter w;
    writeItem(
        w, {.gid = 5, .tableId = 6, .type = 4, .name = "axe", .sums = 300, .useStatus = 1, .destinies = 1, .suits = 2});
    auto body = w.message();
    Item_Details item;

    gd()->assignmentGoods(&item, body.get(), true);

    EXPECT_FALSE(body->failed());
    // The reader must use up the message exactly: a field skipped or read at the wrong width would
    // leave the pointer elsewhere and shift the values after it.
    EXPECT_EQ(body->rd_ptr(), body->end());
    EXPECT_EQ(item.gid, 5);
    EXPECT_EQ(item.tableId, 6);
    EXPECT_EQ(item.type, 4);
    EXPECT_EQ(item.miniType, 3);
    EXPECT_EQ(item.iSuperposition, 1);
    EXPECT_EQ(item.S, 40100);
    EXPECT_EQ(item.L, 50100);
    EXPECT_EQ(item.level, 5);
    EXPECT_EQ(item.grade, 3);
    EXPECT_EQ(item.number, 2);
    EXPECT_EQ(item.quality, 1);
    EXPECT_EQ(item.attribute, 4);
    EXPECT_EQ(item.value1, 11);
    EXPECT_EQ(item.value2, 12);
    EXPECT_EQ(item.sums, 300);
    EXPECT_EQ(item.useStatus, 1);
    EXPECT_EQ(item.EDU, (std::array<std::int8_t, 3>{7, 8, 9}));
    ASSERT_EQ(item.destinyVec.size(), 1u);
    EXPECT_EQ(item.destinyVec[0].type, 1);
    EXPECT_EQ(item.destinyVec[0].content, "text");
    ASSERT_EQ(item.suitVec.size(), 2u);
    EXPECT_EQ(item.suitVec[1].values[1], 801);
    EXPECT_EQ(item.suitVec[1].contentExt, "x");
    EXPECT_EQ(item.resumeStr, "about axe");
    EXPECT_TRUE(engine::logContains("Item-ads: gid:5"));
    EXPECT_TRUE(engine::logContains("suitNums:2"));
}

TEST_F(GameDataInventory, TheCardReaderFillsEveryFieldInWireOrder) {
    ReplyWriter w;
    writeCard(w, {.cid = 9, .tableId = 90, .name = "mage", .level = 12, .life = 500, .attack = 60, .attributes = 2});
    auto body = w.message();
    Card_Details card;

    gd()->assignmentCard(&card, body.get(), false);

    EXPECT_FALSE(body->failed());
    EXPECT_EQ(body->rd_ptr(), body->end());
    EXPECT_EQ(card.cid, 9);
    EXPECT_EQ(card.tableId, 90);
    EXPECT_EQ(card.nickName, "mage");
    EXPECT_EQ(card.M, 2);
    EXPECT_EQ(card.level, 12);
    EXPECT_EQ(card.career, 2);
    EXPECT_EQ(card.grade, 3);
    EXPECT_EQ(card.evolve, 1);
    EXPECT_EQ(card.life, 500);
    EXPECT_EQ(card.attack, 60);
    EXPECT_EQ(card.talent, "talent");
    EXPECT_EQ(card.value2, 77);
    EXPECT_EQ(card.value1, 66);
    ASSERT_EQ(card.attributeVec.size(), 2u);
    EXPECT_EQ(card.attributeVec[1].values[0], 20);
    // An item's second attribute holds its position, 1, in this slot; a card's attributes are not
    // numbered and it stays 0.
    EXPECT_EQ(card.attributeVec[1].values[2], 0);
    EXPECT_EQ(card.skillVec.size(), 4u);
    EXPECT_EQ(card.destinyVec.size(), 1u);
    EXPECT_EQ(card.resumeStr, "about mage");
}

TEST_F(GameDataInventory, SummationCountsItemsOfOneType) {
    loadGoods({{.gid = 1, .type = 1}, {.gid = 2, .type = 1}, {.gid = 3, .type = 4}});

    EXPECT_EQ(gd()->summationGoods(1), 2);
    EXPECT_EQ(gd()->summationGoods(4), 1);
    EXPECT_EQ(gd()->summationGoods(0), 0);
}

TEST_F(GameDataInventory, CardsAreIndexedTwiceLikeItems) {
    loadCards({{.cid = 10, .tableId = 3}, {.cid = 11, .tableId = 3}});

    EXPECT_EQ(gd()->getOneCard_Table(3), gd()->getOneCard(10));
    deleteCard(11);
    EXPECT_EQ(gd()->getOneCard(11), nullptr);
    EXPECT_EQ(gd()->getOneCard_Table(3), gd()->getOneCard(10));
    EXPECT_TRUE(engine::logContains("删除卡牌:card:11"));
}

TEST_F(GameDataInventory, ACardSetPushOverwritesInPlaceIncludingTheEquipmentAttributes) {
    loadCards({{.cid = 10, .tableId = 3, .name = "knight", .level = 1}});
    Card_Details* held = gd()->getOneCard(10);
    // Planted by hand so the push has something to clear. Whoever fills attributeExtVec must fill
    // it again after a card is pushed, since the overwrite empties it.
    held->attributeExtVec.push_back(IntroduceStruct{});

    pushCard({.cid = 10, .tableId = 3, .name = "knight", .level = 9});

    EXPECT_EQ(gd()->getOneCard(10), held);
    EXPECT_EQ(held->level, 9);
    EXPECT_TRUE(held->attributeExtVec.empty());
    EXPECT_TRUE(engine::logContains("赋值卡牌:knight:10"));
}

TEST_F(GameDataInventory, TheCardBagCountsItsLoadAndAddsPushedCards) {
    loadCards({{.cid = 10, .name = "knight"}});
    EXPECT_TRUE(engine::logContains("我拥有卡牌数量:1"));

    pushCard({.cid = 12, .tableId = 4, .name = "archer"});

    ASSERT_NE(gd()->getOneCard(12), nullptr);
    EXPECT_EQ(gd()->getOneCard_Table(4), gd()->getOneCard(12));
    EXPECT_TRUE(engine::logContains("新增卡牌:archer:12"));
    EXPECT_FALSE(engine::logContains("物品"));
}

TEST_F(GameDataInventory, InitialLoadRepliesEachMakeOneLoadingStep) {
    // A count of 0 is a valid reply: an empty bag still completes its loading step.
    auto empty = ReplyWriter().i16(0);
    feed(&GameData::recv_Conf_Skill, ReplyWriter());
    feed(&GameData::recv_Conf_Goods, empty);
    feed(&GameData::recv_Conf_Card, empty);

    EXPECT_EQ(calls, (std::vector<std::string>{"loading(Skill Conf Data is loading over)",
                                               "loading(Goods Conf Data is loading over)",
                                               "loading(Cards Conf Data is loading over)"}));
}

TEST_F(GameDataInventory, WithoutAHubTheInventoryStillFills) {
    // With no hub there is nobody to report the loading step to, so the handler must test the
    // pointer before that call and still fill the bag.
    gd()->setPToGameWorld(nullptr);

    loadGoods({{.gid = 1}});

    EXPECT_NE(gd()->getOneGoods(1), nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameDataInventory, ANullBufferDoesNothing) {
    // A null buffer has to be turned away before anything is read, and no loading step is counted
    // for it.
    gd()->recv_Conf_Goods(nullptr, 11002);
    gd()->recv_Item_Operate(nullptr, 11150);
    gd()->recv_Conf_Card(nullptr, 11003);
    gd()->recv_Card_Operate(nullptr, 11151);
    gd()->recv_Conf_Skill(nullptr, 11001);

    EXPECT_TRUE(calls.empty());
}

// Reward entries: kinds 0 to 3 carry no icon and take a fixed one.
struct RewardCase {
    // Sent as one byte and compared after reading, so -1 has to come back as -1 and not as 255.
    int kind;
    // Decides whether the four icon bytes are in the message. A reader that disagrees for some
    // kind would take the wrong bytes as the icon or the count and shift the rest.
    bool sendsIcon;
    std::int32_t icon;
};

class GameDataRewardEntry : public ModelTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(GameDataRewardEntry, ReadsTheIconOnlyForKindsThatSendOne) {
    const RewardCase c = GetParam();
    ReplyWriter w;
    w.i8(c.kind).str("prize");
    if (c.sendsIcon)
        w.i32(c.icon);
    w.i32(25).i8(3).i8(4);
    auto body = w.message();
    IntroduceStruct entry;

    gd()->assignmentRewrd(entry, body.get());

    EXPECT_FALSE(body->failed());
    EXPECT_EQ(body->rd_ptr(), body->end());
    EXPECT_EQ(entry.type, c.kind);
    EXPECT_EQ(entry.headline, "prize");
    EXPECT_EQ(entry.values[1], c.icon);
    EXPECT_EQ(entry.values[2], 25);
    // The slots do not follow the wire order: after the icon come 25, 3 and 4, which land in
    // values[2], values[0] and values[3].
    EXPECT_EQ(entry.values[0], 3);
    EXPECT_EQ(entry.values[3], 4);
}

TEST_P(GameDataRewardEntry, TheExtraValueFormReadsItAfterTheIcon) {
    const RewardCase c = GetParam();
    ReplyWriter w;
    w.i8(c.kind).str("prize");
    if (c.sendsIcon)
        w.i32(c.icon);
    // -8 sits between the icon and the count and lands in values[5]; being negative, it also needs
    // a signed result.
    w.i32(-8).i32(25).i8(3).i8(4);
    auto body = w.message();
    IntroduceStruct entry;

    gd()->assignmentRewrd_0(entry, body.get());

    EXPECT_EQ(body->rd_ptr(), body->end());
    EXPECT_EQ(entry.values[1], c.icon);
    EXPECT_EQ(entry.values[5], -8);
    EXPECT_EQ(entry.values[2], 25);
}

TEST_P(GameDataRewardEntry, TheItemFormFillsNameIconCountGradeAndQuality) {
    const RewardCase c = GetParam();
    ReplyWriter w;
    w.i8(c.kind).str("prize");
    if (c.sendsIcon)
        w.i32(c.icon);
    w.i32(25).i8(3).i8(4);
    auto body = w.message();
    Item_Details item;

    gd()->assignmentRewrd(&item, body.get());

    EXPECT_EQ(body->rd_ptr(), body->end());
    EXPECT_EQ(item.nickName, "prize");
    EXPECT_EQ(item.S, c.icon);
    EXPECT_EQ(item.sums, 25);
    EXPECT_EQ(item.grade, 3);
    EXPECT_EQ(item.quality, 4);
}

// Icons for kinds 0 to 3 run 42000, 42003, 42002, 42001, so they cannot be worked out as 42000
// plus the kind. -1 and 90 lie outside that run on either side and, like 4, bring their own icon.
INSTANTIATE_TEST_SUITE_P(Kinds, GameDataRewardEntry,
                         ::testing::Values(RewardCase{0, false, 42000}, RewardCase{1, false, 42003},
                                           RewardCase{2, false, 42002}, RewardCase{3, false, 42001},
                                           RewardCase{4, true, 31337}, RewardCase{-1, true, 7},
                                           RewardCase{90, true, 123456}));

} // namespace
