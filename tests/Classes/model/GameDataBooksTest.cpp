// Achievements, daily tasks, the sign-in book and the reward centre.
#include "ServicesTestSupport.h"

namespace {

using namespace test_support;

// Checks the loaded contents as one text. In the first two lines an entry is label:node followed
// by the three numbers that an update overwrites, so 1:100/1,10,0 is node 100 under label 1.
TEST_F(ServicesTest, TheInitialBooksRepliesBuildTheirRecordsAndCountOneStepEach) {
    loadAll();
    EXPECT_EQ(booksDigest(*gd()), "achievements 3/40 1:100/1,10,0 1:101/2,20,0\n"
                                  "tasks 1:100/1,5,0 1:101/1,5,0\n"
                                  "calendar 3450 | 1/1[gem,40100,1] | | 7/0[gem,40100,7][金币,42000,500]"
                                  "[经验,42001,60] 8/1[gem,40100,8][金币,42000,700][经验,42001,80]\n"
                                  "centre 2/1 1/0\n");
    // Fed a second time to watch the loading steps. Exactly three entries in calls means that each
    // reply counts one step, also when its record exists already.
    feed(&GameData::recv_Data_AchievementData, achievementsReply(), 10190);
    feed(&GameData::recv_Data_DebriefingData, tasksReply(), 10195);
    feed(&GameData::recv_Data_AttendanceBookData, calendarReply(), 10210);
    EXPECT_EQ(calls, (std::vector<std::string>{"loading(Achievement Data is loading over)",
                                               "loading(Debriefing Data is loading over)",
                                               "loading(AttendanceBookData Data is loading over)"}));
}

// State 1 moves to the front, and the rest keep reply order. For {0, 1, 2, 1} the ids are 1 to 4:
// 2 and 4 come first, then 1 and 3. {2, 0} stays as sent, so this is not a sort by state number.
TEST_F(ServicesTest, TheRewardCentreListsClaimableRewardsFirst) {
    struct Case {
        std::vector<int> states;
        std::string expected;
    };
    const Case cases[] = {
        {{0, 1, 2, 1}, "centre 2/1 4/1 1/0 3/2\n"},
        {{1, 1}, "centre 1/1 2/1\n"},
        {{2, 0}, "centre 1/2 2/0\n"},
        {{}, "centre\n"},
    };
    for (const Case& c : cases) {
        feed(&GameData::recv_Data_Reward_CentreData, rewardCentreReply(c.states), 10146);
        EXPECT_EQ(booksDigest(*gd()), c.expected);
    }
}

TEST_F(ServicesTest, RewardCentreCountAndClaim) {
    // This decoder returns the count it read instead of nothing, so it cannot go through feed.
    auto count = [this](int n) {
        auto body = ReplyWriter().i16(n).message();
        return gd()->recv_Data_Reward_CentreData_Mod(body.get(), 10147);
    };
    EXPECT_EQ(count(3), 3);
    ASSERT_NE(gd()->reward_Centre, nullptr);
    // A count of 0 drops the record that the count of 3 had made, while a negative count is handed
    // back as it came.
    EXPECT_EQ(count(0), 0);
    EXPECT_EQ(gd()->reward_Centre, nullptr);
    EXPECT_EQ(count(-2), -2);

    // A claim confirmed before any reward list was received has nothing to update, yet it must not
    // fail.
    feed(&GameData::recv_Data_Reward_CentreData_Get, ReplyWriter().i32(1).i8(2), 10148);
    EXPECT_TRUE(engine::logContains("--创建----"));
    feed(&GameData::recv_Data_Reward_CentreData, rewardCentreReply({0, 1}), 10146);
    hub()->openServiceScreens(true);
    feed(&GameData::recv_Data_Reward_CentreData_Get, ReplyWriter().i32(1).i8(2), 10148);
    feed(&GameData::recv_Data_Reward_CentreData_Get, ReplyWriter().i32(99).i8(2), 10148);
    // The claim turned 1/0 into 1/2 in place, with no new ordering. Id 99 is not in the list, so
    // it changed no state and touched no button.
    EXPECT_EQ(booksDigest(*gd()), "centre 2/1 1/2\n");
    // Every confirmation frees the claim's overlay, also one the list or the dialog cannot use.
    EXPECT_EQ(calls, (std::vector<std::string>{"disappear(10148)", "buttonState(2,1)", "disappear(10148)",
                                               "disappear(10148)"}));
}

// The first byte names the group, and the layout depends on it: group 0 carries the login and
// ranking counters before the id and state, group 2 just the id and state.
TEST_F(ServicesTest, TheSignInBookTakesItsUpdates) {
    feed(&GameData::recv_Data_AttendanceBookData, calendarReply(), 10210);
    calls.clear();
    hub()->openServiceScreens(true);
    feed(&GameData::recv_Data_AttendanceBookData_Mod, ReplyWriter().i8(0).i8(5).i8(6).i32(70).i32(1).i8(2), 10211);
    feed(&GameData::recv_Data_AttendanceBookData_Mod, ReplyWriter().i8(2).i32(8).i8(2), 10211);
    // There is no group 9, so the book is neither changed nor redrawn, but the overlay still goes.
    feed(&GameData::recv_Data_AttendanceBookData_Mod, ReplyWriter().i8(9).i8(1).i8(1).i32(1).i32(1).i8(2), 10211);
    const AttendanceBook& book = *gd()->attendanceBook;
    EXPECT_EQ(book.loginCur, 5);
    EXPECT_EQ(book.rankingCur, 70);
    EXPECT_EQ(book.groups[0].at(1)->istaus, 2);
    EXPECT_EQ(book.groups[2].at(8)->istaus, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"bookRefresh", "disappear(10211)", "bookRefresh", "disappear(10211)",
                                               "disappear(10211)"}));
}

TEST_F(ServicesTest, AchievementsAndTasksTakeTheirUpdates) {
    feed(&GameData::recv_Data_AchievementData, achievementsReply(), 10190);
    feed(&GameData::recv_Data_DebriefingData, tasksReply(), 10195);
    EXPECT_EQ(GameData::getOneDebriefing_Label(gd()->debriefing->labels, 2), nullptr) << "announced with no tasks";
    EXPECT_EQ(gd()->achievement->labels.at(1)->nodes.at(100)->rewards.at(0).values[1], 15);

    // Three updates in one message: a good one for node 100, one for the absent label 5, and one
    // for the absent node 999 under label 1. The two misses are logged and skipped without undoing
    // the good one.
    ReplyWriter achievementMod;
    achievementMod.i8(3).i8(1).i32(100).i32(7).i32(10).i8(1).i8(5).i32(1).i32(0).i32(0).i8(0);
    achievementMod.i8(1).i32(999).i32(0).i32(0).i8(0);
    feed(&GameData::recv_Data_Achievement_Mod, achievementMod, 10191);
    EXPECT_TRUE(engine::logContains("it is not find Debriefing_Label"));
    EXPECT_TRUE(engine::logContains("it is not find Debriefing_Node"));

    // Task 101 arrives with its last number at 1 and is gone from the digest below, while
    // achievement 100, updated the same way, stays listed with that 1.
    ReplyWriter taskMod;
    taskMod.i8(2).i8(1).i32(100).i32(3).i32(9).i8(0).i8(1).i32(101).i32(5).i32(5).i8(1);
    feed(&GameData::recv_Data_Debriefing_Mod, taskMod, 10196);

    // Label 4 does not exist yet, so adding task 300 has to create it.
    ReplyWriter added;
    added.i16(1).i32(300).i8(4).i32(1).str("new").i32(0).i32(3).i8(0).i8(0);
    feed(&GameData::recv_Data_Debriefing_Add, added, 10199);
    EXPECT_EQ(booksDigest(*gd()), "achievements 3/40 1:100/7,10,1 1:101/2,20,0\n"
                                  "tasks 1:100/3,9,0 4:300/0,3,0\n");
    EXPECT_EQ(gd()->debriefing->labels.at(4)->type, 4);

    // The result tells whether the node was there to take out: 300 was, 5 was not.
    EXPECT_TRUE(GameData::putOutDebriefing_Node(gd()->debriefing->labels.at(4)->nodes, 300));
    EXPECT_FALSE(GameData::putOutAchievement_Node(gd()->achievement->labels.at(1)->nodes, 5));
}

// Each row gives a whole message to be cut and one lying message. The lies announce far more
// entries than follow, such as 9999 nodes with none sent. Where the message has no count to
// falsify, an empty body takes that place.
TEST_F(ServicesTest, CutShortOrLyingBooksMessagesLeaveTheModelAsItWas) {
    ReplyWriter taskAdd;
    taskAdd.i16(1).i32(300).i8(4).i32(1).str("new").i32(0).i32(3).i8(0).i8(0);
    expectCutOrLyingLeaveTheModel({
        {"achievements", &GameData::recv_Data_AchievementData, achievementsReply(),
         ReplyWriter().i8(1).i8(1).str("s").i16(9999)},
        {"achievement update", &GameData::recv_Data_Achievement_Mod,
         ReplyWriter().i8(1).i8(1).i32(100).i32(7).i32(7).i8(1), ReplyWriter().i8(100)},
        {"tasks", &GameData::recv_Data_DebriefingData, tasksReply(), ReplyWriter().i8(1).i8(1).str("s").i16(9999)},
        {"task update", &GameData::recv_Data_Debriefing_Mod, ReplyWriter().i8(1).i8(1).i32(100).i32(7).i32(7).i8(1),
         ReplyWriter().i8(100)},
        {"task add", &GameData::recv_Data_Debriefing_Add, taskAdd, ReplyWriter().i16(60000)},
        {"calendar", &GameData::recv_Data_AttendanceBookData, calendarReply(),
         ReplyWriter().i8(0).i8(0).i32(0).i8(200)},
        {"calendar update", &GameData::recv_Data_AttendanceBookData_Mod,
         ReplyWriter().i8(0).i8(5).i8(6).i32(70).i32(1).i8(2), ReplyWriter()},
        {"reward centre", &GameData::recv_Data_Reward_CentreData, rewardCentreReply({1, 0, 1}), ReplyWriter().i8(255)},
        {"reward claim", &GameData::recv_Data_Reward_CentreData_Get, ReplyWriter().i32(1).i8(2), ReplyWriter()},
    });
    const std::string before = servicesDigest(*gd());
    // One byte where the count needs two. A whole count of 0 also returns 0 but drops the reward
    // record, so the unchanged digest is the check that matters here.
    auto body = ReplyWriter().i8(1).message(0);
    EXPECT_EQ(gd()->recv_Data_Reward_CentreData_Mod(body.get(), 1), 0);
    EXPECT_EQ(servicesDigest(*gd()), before);
}

} // namespace
