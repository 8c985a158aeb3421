// Events.
#include "ServicesTestSupport.h"

namespace {

using namespace test_support;

TEST_F(ServicesTest, TheInitialEventsReplyBuildsItsRecordAndCountsOneStep) {
    loadAll();
    EXPECT_EQ(eventsDigest(*gd()), "events 1/0altar 2/1gift 1costboard2102[vip,40100,1][month,40100,2] p3=0 x71\n");
    // loadAll has already fed an events reply, yet the list below holds one loading entry, so
    // nothing recorded during loadAll is left in calls and this second reply counts exactly one
    // step.
    feed(&GameData::recv_Data_ActivityData, eventsReply(), 10180);
    EXPECT_EQ(calls, (std::vector<std::string>{"loading(Activity Data is loading over)"}));
}

TEST_F(ServicesTest, TheEventsReplyFillsEachStage) {
    feed(&GameData::recv_Data_ActivityData, eventsReply(), 10180);
    const ActivityData* a = gd()->activityData.get();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->labels.size(), 2u);
    EXPECT_EQ(a->labels[1]->icon, 12);
    EXPECT_EQ(a->labels[1]->value, 13);
    ASSERT_EQ(a->wager->lotteries.size(), 1u);
    const Item_Details& prize = *a->wager->lotteries[0]->prize;
    EXPECT_EQ(prize.tableId, 3001);
    EXPECT_EQ(prize.S, 40007);
    EXPECT_EQ(prize.nickName, "prize");
    EXPECT_EQ(prize.grade, 4);
    EXPECT_EQ(a->wager->time, 3);
    EXPECT_EQ(a->darkToken->lines, (std::vector<std::string>{"l1", "l2"}));
    EXPECT_EQ(a->darkToken->topLeftText, "tl");
    EXPECT_EQ(a->darkToken->topRightText, "");
    EXPECT_EQ(a->darkToken->middleText, "mid");
    EXPECT_EQ(a->darkToken->bottomLeftText, "bl");
    EXPECT_EQ(a->darkToken->bottomRightText, "br");
    EXPECT_EQ(a->sourceStatus, 1);
    EXPECT_EQ(a->vipGiftStatus, 0);
    EXPECT_EQ(a->monthCardStatus, 2);
    EXPECT_EQ(a->privilegeRewards.at(3).size(), 1u);
    const Activity_Exchange& swap = *a->exchanges.at(7);
    // loadAll is not called in this test, so the reply is read with no player loaded and the
    // exchange's gold count must fall back to 0.
    EXPECT_EQ(swap.goldCoins, 0) << "no player record";
    ASSERT_EQ(swap.items.size(), 1u);
    const Activity_Exchange_Item& line = *swap.items[0];
    ASSERT_EQ(line.goods.size(), 2u);
    EXPECT_EQ(line.goods[0]->nickName, "need");
    EXPECT_EQ(line.goods[1]->nickName, "give");
    EXPECT_EQ(line.times, 2);
    EXPECT_EQ(line.maxTimes, 5);
    EXPECT_EQ(line.conditionStr, "cond");
}

TEST_F(ServicesTest, EventsStatesWithTheScreenClosed) {
    feed(&GameData::recv_Data_ActivityData, eventsReply(), 10180);
    feed(&GameData::recv_Data_Activity_SourceStatus, ReplyWriter().i8(5), 10186);
    feed(&GameData::recv_Data_Activity_VipGiftStatus, ReplyWriter().i8(6), 10187);
    feed(&GameData::recv_Data_Activity_MonthCardStatus, ReplyWriter().i8(7), 10189);
    feed(&GameData::recv_Data_Activity_PrivilegeStatus, ReplyWriter().i8(3).i8(1), 10194);
    // Key 9 is not taken up: the map checked below ends as {3: 1}, so this status must be dropped
    // without creating an entry.
    feed(&GameData::recv_Data_Activity_PrivilegeStatus, ReplyWriter().i8(9).i8(1), 10194);
    calls.clear();
    // The pointer is used again after the 10181 message further down, so that handler must change
    // the record in place and not swap in a new one.
    const ActivityData* a = gd()->activityData.get();
    EXPECT_EQ(a->sourceStatus, 5);
    EXPECT_EQ(a->vipGiftStatus, 6);
    EXPECT_EQ(a->monthCardStatus, 7);
    EXPECT_EQ(a->privilegeStatus, (std::map<std::int32_t, std::int8_t>{{3, 1}}));

    hub()->openServiceScreens(true);
    // The first byte picks the label and the second is its status: 2 names the label at index 1,
    // which then holds 9, and the open screen is told activityLabel(2).
    feed(&GameData::recv_Data_Activity_Status, ReplyWriter().i8(2).i8(9), 10181);
    EXPECT_EQ(a->labels[1]->status, 9);
    EXPECT_EQ(calls, (std::vector<std::string>{"activityLabel(2)"}));
}

TEST_F(ServicesTest, CutShortOrLyingEventsMessagesLeaveTheModelAsItWas) {
    // The last message in the events row stops right after the byte 255, with no entry data behind
    // it; the other two rows pass an empty writer there.
    expectCutOrLyingLeaveTheModel({
        {"events", &GameData::recv_Data_ActivityData, eventsReply(), ReplyWriter().i8(0).i8(255)},
        {"events tab", &GameData::recv_Data_Activity_Status, ReplyWriter().i8(1).i8(4), ReplyWriter()},
        {"privilege", &GameData::recv_Data_Activity_PrivilegeStatus, ReplyWriter().i8(3).i8(4), ReplyWriter()},
    });
}

} // namespace
