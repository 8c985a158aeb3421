// Mail, shop, friends, events, achievements, tasks, sign-in and the reward centre.
#include "ModelTestSupport.h"

#include <functional>
#include <sstream>

namespace {

using namespace test_support;

void writeReward(ReplyWriter& w, const std::string& name, std::int32_t count) {
    w.i8(4).str(name).i32(40100).i32(count).i8(1).i8(0);
}

void writeMail(ReplyWriter& w, std::int32_t id, int status = 0) {
    w.i32(id).i32(77).str("sender").str("text").i8(3).i8(status).i8(1).str("gold").i32(42000).i8(5);
}

void writeOffer(ReplyWriter& w, std::int32_t id, std::int32_t icon, int price = 100) {
    w.i32(id).i8(1).i8(2).i16(price).i16(5).i8(3).i8(9).i32(icon).str("offer").str("about");
}

void writePal(ReplyWriter& w, std::int32_t id, bool applicant = false) {
    if (applicant)
        w.i32(900 + id);
    w.i32(id).str("pal" + std::to_string(id)).i16(30).i32(1000).i32(5).i8(2).i8(0).i8(0).i8(1);
}

void writeRewardRecord(ReplyWriter& w, std::int32_t rid, int istaus) {
    w.i32(rid).str("title").str("text").i8(istaus).i8(1);
    writeReward(w, "gem", rid);
}

ReplyWriter mailReply() {
    ReplyWriter w;
    w.i8(2).i8(1).i8(2);
    writeMail(w, 10);
    writeMail(w, 11);
    w.i8(2).i8(1);
    writeMail(w, 20);
    return w;
}

ReplyWriter marketReply() {
    ReplyWriter w;
    w.i8(2).i8(1).i16(1);
    writeOffer(w, 5, 23);
    w.i8(2).i16(0);
    return w;
}

ReplyWriter friendsReply() {
    ReplyWriter w;
    w.i8(2);
    writePal(w, 1);
    writePal(w, 2);
    w.i8(1);
    writePal(w, 3, true);
    w.i8(4).i32(4242);
    return w;
}

ReplyWriter eventsReply() {
    ReplyWriter w;
    w.i8(2).i8(1).i32(10).i8(0).i32(11).str("altar").i8(2).i32(12).i8(1).i32(13).str("gift");
    w.i8(1).i8(0).i32(3001).i32(40007).str("prize").i8(4).str("cost").i8(3);
    w.str("board").i8(2).str("l1").str("l2").str("tl").str("mid").str("bl").str("br");
    w.i8(1).i8(0).i8(1);
    writeReward(w, "vip", 1);
    w.i8(2).i8(1);
    writeReward(w, "month", 2);
    w.i8(1).i8(0).i32(3).i8(1);
    writeReward(w, "privilege", 3);
    w.i8(1).i8(7).str("swap").str("swap text").i8(1);
    w.i8(1).i32(55).str("line").i8(1);
    writeReward(w, "need", 1);
    w.i8(1);
    writeReward(w, "give", 2);
    w.i8(2).i8(5).str("cond");
    return w;
}

ReplyWriter achievementsReply() {
    ReplyWriter w;
    w.i8(1).i8(1).str("sign").i16(2);
    w.i32(100).str("first").i32(1).i32(10).i8(0).i32(15);
    w.i32(101).str("second").i32(2).i32(20).i8(0).i32(25);
    w.i32(3).i32(40);
    return w;
}

void writeTask(ReplyWriter& w, std::int32_t id) {
    w.i32(id).i32(8).str("task").i32(1).i32(5).i8(0).i8(1);
    writeReward(w, "coin", 10);
}

ReplyWriter tasksReply() {
    ReplyWriter w;
    w.i8(2).i8(1).str("daily").i16(2);
    writeTask(w, 100);
    writeTask(w, 101);
    w.i8(2).str("empty").i16(0);
    return w;
}

ReplyWriter calendarReply() {
    ReplyWriter w;
    w.i8(3).i8(4).i32(50).i8(3);
    w.i8(0).i8(1);
    writeRewardRecord(w, 1, 1);
    w.i8(1).i8(0);
    w.i8(2).i8(2);
    writeRewardRecord(w, 7, 0);
    w.i32(500).i32(60);
    writeRewardRecord(w, 8, 1);
    w.i32(700).i32(80);
    return w;
}

ReplyWriter rewardCentreReply(const std::vector<int>& states) {
    ReplyWriter w;
    w.i8(static_cast<int>(states.size()));
    for (std::size_t i = 0; i < states.size(); ++i)
        writeRewardRecord(w, static_cast<std::int32_t>(i + 1), states[i]);
    return w;
}

void rewardsOut(std::ostream& out, const std::vector<IntroduceStruct>& rewards) {
    for (const IntroduceStruct& r : rewards)
        out << '[' << r.headline << ',' << r.values[1] << ',' << r.values[2] << ']';
}

std::string servicesDigest(const GameData& gd) {
    std::ostringstream out;
    if (gd.mailData) {
        for (const auto& [type, mails] : gd.mailData->mails) {
            out << "mails " << int(type) << ':';
            for (const auto& [id, m] : mails)
                out << ' ' << id << '/' << m->pID << m->nickName << m->day << int(m->iStatus) << m->attachments.size();
            out << '\n';
        }
    }
    if (gd.marketData) {
        for (const auto& [shelf, offers] : gd.marketData->shelves) {
            out << "shelf " << int(shelf) << ':';
            for (const auto& [id, o] : offers)
                out << ' ' << id << '/' << o->price << ',' << o->iconId << ',' << int(o->frame) << o->name;
            out << '\n';
        }
    }
    if (gd.friendsData) {
        out << "friends " << gd.friendsData->playerId << ' ' << int(gd.friendsData->giveTimes);
        for (const auto& [id, p] : gd.friendsData->friends)
            out << ' ' << id << p->name;
        for (const auto& [id, p] : gd.friendsData->applicants)
            out << " a" << id << '/' << p->applyId;
        out << '\n';
    }
    if (const ActivityData* a = gd.activityData.get()) {
        out << "events";
        for (const auto& l : a->labels)
            out << ' ' << int(l->id) << '/' << int(l->status) << l->name;
        out << ' ' << a->wager->lotteries.size() << a->wager->costStr << a->darkToken->title
            << a->darkToken->lines.size() << int(a->sourceStatus) << int(a->vipGiftStatus) << int(a->monthCardStatus);
        rewardsOut(out, a->vipGiftRewards);
        rewardsOut(out, a->monthCardRewards);
        for (const auto& [id, s] : a->privilegeStatus)
            out << " p" << id << '=' << int(s);
        for (const auto& [id, e] : a->exchanges)
            out << " x" << int(id) << e->items.size();
        out << '\n';
    }
    if (gd.achievement) {
        out << "achievements " << gd.achievement->finished << '/' << gd.achievement->total;
        for (const auto& [id, l] : gd.achievement->labels)
            for (const auto& [nid, n] : l->nodes)
                out << ' ' << int(id) << ':' << nid << '/' << n->schedule << ',' << n->target << ',' << int(n->state);
        out << '\n';
    }
    if (gd.debriefing) {
        out << "tasks";
        for (const auto& [id, l] : gd.debriefing->labels)
            for (const auto& [nid, n] : l->nodes)
                out << ' ' << int(id) << ':' << nid << '/' << n->schedule << ',' << n->target << ',' << int(n->state);
        out << '\n';
    }
    if (gd.attendanceBook) {
        out << "calendar " << int(gd.attendanceBook->loginCur) << int(gd.attendanceBook->signInCur)
            << gd.attendanceBook->rankingCur;
        for (const auto& group : gd.attendanceBook->groups) {
            out << " |";
            for (const auto& [rid, r] : group) {
                out << ' ' << rid << '/' << int(r->istaus);
                rewardsOut(out, r->rewards);
            }
        }
        out << '\n';
    }
    if (gd.reward_Centre) {
        out << "centre";
        for (const auto& r : gd.reward_Centre->reward_CentreVec)
            out << ' ' << r->rid << '/' << int(r->istaus);
        out << '\n';
    }
    return out.str();
}

class ServicesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ModelHooks& hooks = ModelHooks::instance();
        hooks.localizedText = [](const std::string& key) { return "<" + key + ">"; };
        hooks.isMailOpen = [this](GameWorld*) { return screenOpen; };
        hooks.mailOnCallIstatus = [this](GameWorld* w, Mail* m, int flag) {
            recordHub(w, "mailStatus(" + std::to_string(m->eID) + "," + std::to_string(flag) + ")");
        };
        hooks.mailRefresh = [this](GameWorld* w, MailData*, int) { recordHub(w, "mailRefresh"); };
        hooks.isSocialOpen = [this](GameWorld*) { return screenOpen; };
        hooks.socialRefresh = [this](GameWorld* w) { recordHub(w, "socialRefresh"); };
        hooks.isActivityOpen = [this](GameWorld*) { return screenOpen; };
        hooks.setActivityLabel = [this](GameWorld* w, Activity_Label* l) {
            recordHub(w, "activityLabel(" + std::to_string(l->id) + ")");
        };
        hooks.isAttendanceBookOpen = [this](GameWorld*) { return screenOpen; };
        hooks.attendanceBookRefresh = [this](GameWorld* w, AttendanceBook*, int) { recordHub(w, "bookRefresh"); };
        hooks.isRewardCentreOpen = [this](GameWorld*) { return screenOpen; };
        hooks.rewardCentreButtonState = [this](GameWorld* w, int istaus, int rid) {
            recordHub(w, "buttonState(" + std::to_string(istaus) + "," + std::to_string(rid) + ")");
        };
    }

    void loadAll() {
        feed(&GameData::recv_Data_Mail, mailReply(), 10150);
        feed(&GameData::recv_Data_Market, marketReply(), 10155);
        feed(&GameData::recv_Data_FriendData, friendsReply(), 10170);
        feed(&GameData::recv_Data_ActivityData, eventsReply(), 10180);
        feed(&GameData::recv_Data_AchievementData, achievementsReply(), 10190);
        feed(&GameData::recv_Data_DebriefingData, tasksReply(), 10195);
        feed(&GameData::recv_Data_AttendanceBookData, calendarReply(), 10210);
        feed(&GameData::recv_Data_Reward_CentreData, rewardCentreReply({0, 1}), 10146);
        ASSERT_FALSE(engine::logContains("消息不完整"));
        calls.clear();
    }

    bool screenOpen = false;
};

TEST_F(ServicesTest, TheInitialRepliesBuildTheirRecordsAndCountOneStepEach) {
    loadAll();
    EXPECT_EQ(servicesDigest(*gd()), "mails 1: 10/77sender301 11/77sender301\n"
                                     "mails 2: 20/77sender301\n"
                                     "shelf 1: 5/100,23,2offer\n"
                                     "shelf 2:\n"
                                     "friends 4242 4 1pal1 2pal2 a3/903\n"
                                     "events 1/0altar 2/1gift 1costboard2102[vip,40100,1][month,40100,2] p3=0 x71\n"
                                     "achievements 3/40 1:100/1,10,0 1:101/2,20,0\n"
                                     "tasks 1:100/1,5,0 1:101/1,5,0\n"
                                     "calendar 3450 | 1/1[gem,40100,1] | | 7/0[gem,40100,7][<Gold_Str>,42000,500]"
                                     "[<Exp_Str>,42001,60] 8/1[gem,40100,8][<Gold_Str>,42000,700][<Exp_Str>,42001,80]\n"
                                     "centre 2/1 1/0\n");
    feed(&GameData::recv_Data_Mail, mailReply(), 10150);
    feed(&GameData::recv_Data_Market, marketReply(), 10155);
    feed(&GameData::recv_Data_FriendData, friendsReply(), 10170);
    feed(&GameData::recv_Data_ActivityData, eventsReply(), 10180);
    feed(&GameData::recv_Data_AchievementData, achievementsReply(), 10190);
    feed(&GameData::recv_Data_DebriefingData, tasksReply(), 10195);
    feed(&GameData::recv_Data_AttendanceBookData, calendarReply(), 10210);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "loading(Mail Data is loading over)", "loading(MarketData Data is loading over)",
                         "loading(FriendData Data is loading over)", "loading(Activity Data is loading over)",
                         "loading(Achievement Data is loading over)", "loading(Debriefing Data is loading over)",
                         "loading(AttendanceBookData Data is loading over)"}));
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
    feed(&GameData::recv_Data_Activity_PrivilegeStatus, ReplyWriter().i8(9).i8(1), 10194);
    calls.clear();
    const ActivityData* a = gd()->activityData.get();
    EXPECT_EQ(a->sourceStatus, 5);
    EXPECT_EQ(a->vipGiftStatus, 6);
    EXPECT_EQ(a->monthCardStatus, 7);
    EXPECT_EQ(a->privilegeStatus, (std::map<std::int32_t, std::int8_t>{{3, 1}}));

    screenOpen = true;
    feed(&GameData::recv_Data_Activity_Status, ReplyWriter().i8(2).i8(9), 10181);
    EXPECT_EQ(a->labels[1]->status, 9);
    EXPECT_EQ(calls, (std::vector<std::string>{"activityLabel(2)"}));
}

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
        EXPECT_EQ(servicesDigest(*gd()), c.expected);
    }
}

TEST_F(ServicesTest, RewardCentreCountAndClaim) {
    auto count = [this](int n) {
        auto body = ReplyWriter().i16(n).message();
        return gd()->recv_Data_Reward_CentreData_Mod(body.get(), 10147);
    };
    EXPECT_EQ(count(3), 3);
    ASSERT_NE(gd()->reward_Centre, nullptr);
    EXPECT_EQ(count(0), 0);
    EXPECT_EQ(gd()->reward_Centre, nullptr);
    EXPECT_EQ(count(-2), -2);

    feed(&GameData::recv_Data_Reward_CentreData_Get, ReplyWriter().i32(1).i8(2), 10148);
    EXPECT_TRUE(engine::logContains("--创建----"));
    feed(&GameData::recv_Data_Reward_CentreData, rewardCentreReply({0, 1}), 10146);
    screenOpen = true;
    feed(&GameData::recv_Data_Reward_CentreData_Get, ReplyWriter().i32(1).i8(2), 10148);
    feed(&GameData::recv_Data_Reward_CentreData_Get, ReplyWriter().i32(99).i8(2), 10148);
    EXPECT_EQ(servicesDigest(*gd()), "centre 2/1 1/2\n");
    EXPECT_EQ(calls, (std::vector<std::string>{"buttonState(2,1)", "disappear(10148)"}));
}

TEST_F(ServicesTest, TheSignInBookTakesItsUpdates) {
    feed(&GameData::recv_Data_AttendanceBookData, calendarReply(), 10210);
    calls.clear();
    screenOpen = true;
    feed(&GameData::recv_Data_AttendanceBookData_Mod, ReplyWriter().i8(0).i8(5).i8(6).i32(70).i32(1).i8(2), 10211);
    feed(&GameData::recv_Data_AttendanceBookData_Mod, ReplyWriter().i8(2).i32(8).i8(2), 10211);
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

    ReplyWriter achievementMod;
    achievementMod.i8(3).i8(1).i32(100).i32(7).i32(10).i8(1).i8(5).i32(1).i32(0).i32(0).i8(0);
    achievementMod.i8(1).i32(999).i32(0).i32(0).i8(0);
    feed(&GameData::recv_Data_Achievement_Mod, achievementMod, 10191);
    EXPECT_TRUE(engine::logContains("it is not find Debriefing_Label"));
    EXPECT_TRUE(engine::logContains("it is not find Debriefing_Node"));

    ReplyWriter taskMod;
    taskMod.i8(2).i8(1).i32(100).i32(3).i32(9).i8(0).i8(1).i32(101).i32(5).i32(5).i8(1);
    feed(&GameData::recv_Data_Debriefing_Mod, taskMod, 10196);

    ReplyWriter added;
    added.i16(1).i32(300).i8(4).i32(1).str("new").i32(0).i32(3).i8(0).i8(0);
    feed(&GameData::recv_Data_Debriefing_Add, added, 10199);
    EXPECT_EQ(servicesDigest(*gd()), "achievements 3/40 1:100/7,10,1 1:101/2,20,0\n"
                                     "tasks 1:100/3,9,0 4:300/0,3,0\n");
    EXPECT_EQ(gd()->debriefing->labels.at(4)->type, 4);

    EXPECT_TRUE(GameData::putOutDebriefing_Node(gd()->debriefing->labels.at(4)->nodes, 300));
    EXPECT_FALSE(GameData::putOutAchievement_Node(gd()->achievement->labels.at(1)->nodes, 5));
}

TEST_F(ServicesTest, MailShopAndFriendsChangeInPlace) {
    loadAll();
    screenOpen = true;
    feed(&GameData::recv_Data_Mail_Delete, ReplyWriter().i8(1), 10154);
    ReplyWriter add;
    add.i8(0).i8(1);
    writeMail(add, 12);
    feed(&GameData::recv_Data_Mail_Opeartion, add, 10153);
    feed(&GameData::recv_Data_Mail_Opeartion, ReplyWriter().i8(1).i8(2).i32(20), 10153);
    feed(&GameData::recv_Data_Mail_Get, ReplyWriter().i8(1).i32(12).i8(1), 10152);
    feed(&GameData::recv_Data_Mail_Get, ReplyWriter().i8(1).i32(404).i8(1), 10152);

    ReplyWriter reset;
    reset.i8(1);
    writeOffer(reset, 5, 30, 250);
    feed(&GameData::recv_Data_Market_Reset, reset, 10157);
    // An empty shelf reads only its byte: a message of that byte alone is whole.
    feed(&GameData::recv_Data_Market_Reset, ReplyWriter().i8(2), 10157);

    ReplyWriter friendAdd;
    friendAdd.i8(1);
    writePal(friendAdd, 8);
    feed(&GameData::recv_Data_FriendData_Mod, friendAdd, 10168);
    feed(&GameData::recv_Data_FriendData_Mod, ReplyWriter().i8(2).i32(1), 10168);
    feed(&GameData::recv_Data_FriendData_Mod, ReplyWriter().i8(2).i32(404), 10168);

    EXPECT_FALSE(engine::logContains("消息不完整"));
    const std::string d = servicesDigest(*gd());
    EXPECT_NE(d.find("mails 1: 12/77sender311\nmails 2:\n"), std::string::npos) << d;
    EXPECT_NE(d.find("shelf 1: 5/250,30,2offer\n"), std::string::npos) << d;
    EXPECT_NE(d.find("friends 4242 4 2pal2 8pal8 a3/903\n"), std::string::npos) << d;
    EXPECT_EQ(calls,
              (std::vector<std::string>{"mailRefresh", "disappear(10154)", "mailRefresh", "disappear(10153)",
                                        "mailRefresh", "disappear(10153)", "mailStatus(12,1)", "disappear(10152)",
                                        "disappear(10152)", "socialRefresh", "socialRefresh", "socialRefresh"}));
}

TEST_F(ServicesTest, MailRepliesBeforeTheMailboxAreIgnored) {
    feed(&GameData::recv_Data_Mail_Get, ReplyWriter().i8(1).i32(12).i8(1), 10152);
    feed(&GameData::recv_Data_Mail_Delete, ReplyWriter().i8(1), 10154);
    EXPECT_EQ(gd()->mailData, nullptr);
    EXPECT_TRUE(calls.empty());
}

// Every decoder, cut short at every length and with a count that lies, leaves the model as it was.
TEST_F(ServicesTest, CutShortOrLyingMessagesLeaveTheModelAsItWas) {
    ReplyWriter mailAdd;
    mailAdd.i8(0).i8(1);
    writeMail(mailAdd, 30);
    ReplyWriter offerReset;
    offerReset.i8(1);
    writeOffer(offerReset, 5, 1, 1);
    ReplyWriter friendAdd;
    friendAdd.i8(0);
    writePal(friendAdd, 9, true);
    ReplyWriter taskAdd;
    taskAdd.i16(1).i32(300).i8(4).i32(1).str("new").i32(0).i32(3).i8(0).i8(0);
    struct Case {
        const char* name;
        Decoder decoder;
        ReplyWriter message;
        ReplyWriter lying;
    };
    const std::vector<Case> cases = {
        {"mail", &GameData::recv_Data_Mail, mailReply(), ReplyWriter().i8(1).i8(1).i8(200)},
        {"mail get", &GameData::recv_Data_Mail_Get, ReplyWriter().i8(1).i32(10).i8(1), ReplyWriter()},
        {"mail add", &GameData::recv_Data_Mail_Opeartion, mailAdd, ReplyWriter().i8(0).i8(1)},
        {"mail remove", &GameData::recv_Data_Mail_Opeartion, ReplyWriter().i8(1).i8(1).i32(10), ReplyWriter()},
        {"mail delete", &GameData::recv_Data_Mail_Delete, ReplyWriter().i8(1), ReplyWriter()},
        {"market", &GameData::recv_Data_Market, marketReply(), ReplyWriter().i8(1).i8(1).i16(60000)},
        {"market reset", &GameData::recv_Data_Market_Reset, offerReset, ReplyWriter()},
        {"friend add", &GameData::recv_Data_FriendData_Mod, friendAdd, ReplyWriter()},
        {"friend remove", &GameData::recv_Data_FriendData_Mod, ReplyWriter().i8(2).i32(1), ReplyWriter()},
        {"friends", &GameData::recv_Data_FriendData, friendsReply(), ReplyWriter().i8(250)},
        {"events", &GameData::recv_Data_ActivityData, eventsReply(), ReplyWriter().i8(0).i8(255)},
        {"events tab", &GameData::recv_Data_Activity_Status, ReplyWriter().i8(1).i8(4), ReplyWriter()},
        {"privilege", &GameData::recv_Data_Activity_PrivilegeStatus, ReplyWriter().i8(3).i8(4), ReplyWriter()},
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
    };
    loadAll();
    const std::string before = servicesDigest(*gd());
    for (const Case& c : cases) {
        for (std::size_t keep = 0; keep < c.message.size(); ++keep) {
            engine::clearLogRecord();
            auto body = c.message.message(keep);
            (gd()->*c.decoder)(body.get(), 1);
            ASSERT_EQ(servicesDigest(*gd()), before) << c.name << " cut at " << keep;
            EXPECT_TRUE(engine::logContains("消息不完整:1")) << c.name << " cut at " << keep;
        }
        if (c.lying.size() > 0) {
            auto body = c.lying.message();
            (gd()->*c.decoder)(body.get(), 1);
            ASSERT_EQ(servicesDigest(*gd()), before) << c.name << " lying";
        }
    }
    auto body = ReplyWriter().i8(1).message(0);
    EXPECT_EQ(gd()->recv_Data_Reward_CentreData_Mod(body.get(), 1), 0);
    EXPECT_EQ(servicesDigest(*gd()), before);
}

} // namespace
