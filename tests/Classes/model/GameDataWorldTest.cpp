// Entering the world, the jar, the notice board and the top-up orders.
#include "ModelTestSupport.h"

#include "support/RequestRecorder.h"

#include "net/GameApp.h"
#include "platform/KavoSdkStub.h"
#include "platform/TalkingDataStub.h"

#include <memory>

namespace {

using namespace test_support;
using platform::KavoSdkStub;
using platform::TalkingDataStub;

// The ints after a request's leading count byte.
std::vector<std::int32_t> intsAfterCount(const std::vector<unsigned char>& bytes) {
    // Starts at index 1 to skip the count and joins four bytes at a time, highest first:
    // 6,0,0,0,55 gives {55}, and four bytes of 255 give -1. Fewer than four bytes at the end are
    // ignored, so a test that cares about the count has to check it as well.
    std::vector<std::int32_t> out;
    for (std::size_t i = 1; i + 4 <= bytes.size(); i += 4)
        out.push_back(static_cast<std::int32_t>((std::uint32_t(bytes[i]) << 24) | (std::uint32_t(bytes[i + 1]) << 16) |
                                                (std::uint32_t(bytes[i + 2]) << 8) | std::uint32_t(bytes[i + 3])));
    return out;
}

class EnterWorldTest : public ModelTest {
protected:
    // The SDK stubs are reached through static calls, so their records would carry over from one
    // test to the next without a reset. The hero is set by hand because entering the world and
    // paying both pass its id and name to the channel.
    void SetUp() override {
        ModelTest::SetUp();
        KavoSdkStub::reset();
        TalkingDataStub::reset();
        gd()->hero = std::make_unique<Hero>();
        gd()->hero->id = 1001;
        gd()->hero->name = "勇者";
        gd()->hero->level = 12;
    }
    void TearDown() override {
        KavoSdkStub::reset();
        TalkingDataStub::reset();
        ModelTest::TearDown();
    }

    // Card 12 sits in seat 0 and card 55 in seat 1, so without a saved list their orders are 0 and
    // 1. The expected orders in the tests are chosen against this start.
    void loadTroopWithCards() {
        feed(&GameData::recv_Conf_Card, cardsReply({{.cid = 55, .name = "剑士"}, {.cid = 12, .name = "法师"}}));
        feed(&GameData::recv_Data_TroopsData,
             seatList({{.seat = 0, .cardId = 12}, {.seat = 1, .cardId = 55}, {.seat = 2, .status = 0}}), 10160);
        calls.clear();
    }
    // Copies the matching requests and leaves the recorder as it was, so the result covers
    // everything sent since the recorder was last emptied.
    std::vector<SentRequest> sentWith(int id) const {
        std::vector<SentRequest> out;
        for (const SentRequest& s : requests.sent())
            if (s.actionId == id)
                out.push_back(s);
        return out;
    }
    static ReplyWriter order(const std::string& money, const std::string& id) {
        return ReplyWriter().str("order-info").str(money).str(id);
    }

    // Google Test builds a new fixture for each test, so every test begins with its own recorder,
    // in place before SetUp runs.
    RequestRecorder requests;
};

TEST_F(EnterWorldTest, TheSavedSeatOrderIsAppliedAndSentInSlotOrder) {
    loadTroopWithCards();
    // The list is indexed by slot: 55 goes to order 0 and 12 to order 2, the reverse of how they
    // were loaded. The request must repeat this layout with -1 in the empty slots, after a count
    // byte of 6.
    ASSERT_TRUE(GameRes::getInstance()->saveTroopSrv("troop.bin", {55, -1, 12, -1, -1, -1}));
    feed(&GameData::recv_Come_In_Game_World, ReplyWriter(), 10019);

    EXPECT_EQ(gd()->troopsData->findByCard(55)->order, 0);
    EXPECT_EQ(gd()->troopsData->findByCard(12)->order, 2);
    ASSERT_NE(gd()->embattleData, nullptr);
    const auto seats = sentWith(10165);
    ASSERT_EQ(seats.size(), 1u);
    ASSERT_FALSE(seats[0].body.empty());
    EXPECT_EQ(seats[0].body[0], 6);
    EXPECT_EQ(intsAfterCount(seats[0].body), (std::vector<std::int32_t>{55, -1, 12, -1, -1, -1}));
}

TEST_F(EnterWorldTest, SavedOrdersOfEveryLength) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> saved;
        std::int32_t order55;
        std::int32_t order12;
    };
    // In the first case 12 is found at index 0 and 55 is not listed, so it keeps its order of 1.
    // In the second, 99 is skipped but still uses index 0, which puts 55 at 1 and 12 at 2. In the
    // last, 55 gets order 6, beyond the six seat slots.
    const Case cases[] = {
        {"one id; the other member keeps its order", {12}, 1, 0},
        {"an id no member holds is skipped", {99, 55, 12}, 1, 2},
        {"seven ids", {-1, -1, -1, -1, -1, 12, 55}, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the recorder, since the check below wants exactly one 10165 for this case.
        // Loading the troop again puts the orders back, so no case inherits them from the one
        // before.
        requests.take();
        loadTroopWithCards();
        ASSERT_TRUE(GameRes::getInstance()->saveTroopSrv("troop.bin", c.saved));
        feed(&GameData::recv_Come_In_Game_World, ReplyWriter(), 10019);
        EXPECT_EQ(gd()->troopsData->findByCard(55)->order, c.order55);
        EXPECT_EQ(gd()->troopsData->findByCard(12)->order, c.order12);
        const auto seats = sentWith(10165);
        ASSERT_EQ(seats.size(), 1u);
        // The request holds six ids whether the saved list has one or seven.
        EXPECT_EQ(intsAfterCount(seats[0].body).size(), 6u);
    }
}

TEST_F(EnterWorldTest, WithoutASavedOrderNothingIsRebuiltOrSentAndTheWorldStillOpens) {
    loadTroopWithCards();
    feed(&GameData::recv_Come_In_Game_World, ReplyWriter(), 10019);
    EXPECT_EQ(gd()->embattleData, nullptr);
    EXPECT_TRUE(sentWith(10165).empty());
    // The home page is shown before the loading layer is removed, and synchronising is switched on
    // before it starts.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"homePage(model,45,true)", "removeLoading", "setSync(true)", "startSync"}));
}

TEST_F(EnterWorldTest, EnteringTellsTheChannelTheZoneAndTurnsTheHeartbeatOn) {
    Loginsrv login = GameRes::getInstance()->defaultLoginsrv();
    login.serverName = "S1 烈焰";
    login.areaId = 7;
    // The zone name sent to the channel is read from this saved login record, so it must be stored
    // before the world is entered.
    ASSERT_TRUE(GameRes::getInstance()->saveLoginsrv("loginsrv.bin", login));
    feed(&GameData::recv_Data_HomePage, ReplyWriter().i32(30).i8(2).i8(0), 10140);
    calls.clear();
    gd()->gotoGameWorld(false);

    EXPECT_EQ(calls,
              (std::vector<std::string>{"homePage(model,45,true)", "removeLoading", "setSync(true)", "startSync"}));
    const auto zone = KavoSdkStub::calls("notifyZone");
    ASSERT_EQ(zone.size(), 1u);
    EXPECT_EQ(zone[0].toString(), "notifyZone(\"S1 烈焰\", \"1001\", \"勇者\")");
    ASSERT_EQ(KavoSdkStub::count("submitExtendData"), 1u);
    EXPECT_TRUE(engine::logContains("----------开始心跳时间---------------"));
}

TEST_F(EnterWorldTest, TheJarIsReplacedAndChangedInPlace) {
    ReplyWriter page;
    page.i32(300).i8(3).i8(1).i8(4).str("gold").i32(42000).i32(9).i32(50).i8(1).i8(0);
    feed(&GameData::recv_Data_HomePage, page, 10140);
    ASSERT_NE(gd()->homePageData, nullptr);
    EXPECT_EQ(gd()->homePageData->jarCD, 300);
    ASSERT_EQ(gd()->homePageData->rewardVec.size(), 1u);
    EXPECT_EQ(gd()->homePageData->rewardVec[0].values[5], 9);
    EXPECT_TRUE(called("loading(HomePage Data is loading over)"));

    // Writes the new cooldown and kick count into the jar already held.
    feed(&GameData::recv_Data_Jar_Mod, ReplyWriter().i32(20).i8(1), 10141);
    EXPECT_EQ(gd()->homePageData->jarCD, 20);
    EXPECT_EQ(gd()->homePageData->kickTime, 1);

    // The refresh carries a count of 0, which empties the reward list instead of leaving the old
    // one.
    feed(&GameData::recv_Data_Jar_Refresh, ReplyWriter().i8(0), 10143);
    EXPECT_TRUE(gd()->homePageData->rewardVec.empty());
    EXPECT_TRUE(called("disappear(10143)"));
}

TEST_F(EnterWorldTest, WithoutAJarTheUpdatesChangeNothingButTheOverlayStillCloses) {
    // With no home page loaded, both updates must cope with a null jar without creating one. Only
    // the refresh has an overlay to close, so one call is recorded.
    feed(&GameData::recv_Data_Jar_Mod, ReplyWriter().i32(20).i8(1), 10141);
    feed(&GameData::recv_Data_Jar_Refresh, ReplyWriter().i8(0), 10143);
    EXPECT_EQ(gd()->homePageData, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"disappear(10143)"}));
}

TEST_F(EnterWorldTest, TheNoticeBoardIsRefilledInOrder) {
    feed(&GameData::recv_GameAnnouncement, ReplyWriter().i8(2).str("a").str("b").i8(1).str("h").str("c"), 10013);
    EXPECT_EQ(gd()->getOutlineVec(), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(gd()->getAnnouncementVec().size(), 1u);
    EXPECT_EQ(gd()->getAnnouncementVec()[0].content, "c");
    calls.clear();
    // Two zero counts are a valid message that clears both lists, which shows that each message
    // replaces the board and does not add to it.
    feed(&GameData::recv_GameAnnouncement, ReplyWriter().i8(0).i8(0), 10013);
    EXPECT_TRUE(gd()->getOutlineVec().empty());
    EXPECT_TRUE(gd()->getAnnouncementVec().empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"disappear(10013)"}));
}

TEST_F(EnterWorldTest, ATopUpAmountIsParsedExactly) {
    struct Case {
        const char* money;
        // The SDK takes a float and the analytics a double, and 0.99f is not equal to 0.99. Each
        // gets its own expected value, so both can be compared exactly.
        float sdkAmount;
        const char* product;
        double amount;
        double virtualAmount;
    };
    // Virtual money is ten times the amount, and the product name drops the fraction: 0.99 gives
    // 9.9 but is named 9元宝. Text, an empty string, a minus sign, three decimals and an exponent
    // all count as 0, and the calls are still made with that 0.
    const Case cases[] = {
        {"6", 6.0f, "60元宝", 6.0, 60.0},        {"0.99", 0.99f, "9元宝", 0.99, 9.9},
        {"12.5", 12.5f, "125元宝", 12.5, 125.0}, {"648.00", 648.0f, "6480元宝", 648.0, 6480.0},
        {"abc", 0.0f, "0元宝", 0.0, 0.0},        {"", 0.0f, "0元宝", 0.0, 0.0},
        {"-5", 0.0f, "0元宝", 0.0, 0.0},         {"1.005", 0.0f, "0元宝", 0.0, 0.0},
        {"1e3", 0.0f, "0元宝", 0.0, 0.0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        KavoSdkStub::reset();
        TalkingDataStub::reset();
        // Every case needs a new id, because an order id that was already handled is ignored and
        // no pay call would be recorded.
        const std::string id = "order-" + std::to_string(n++);
        feed(&GameData::recv_Data_Order, order(c.money, id), 8999);
        const auto pay = KavoSdkStub::calls("pay");
        ASSERT_EQ(pay.size(), 1u);
        EXPECT_EQ(pay[0].real(1), static_cast<double>(c.sdkAmount));
        const auto charge = TalkingDataStub::calls("onChargeRequest");
        ASSERT_EQ(charge.size(), 1u);
        EXPECT_EQ(charge[0].text(0), id);
        EXPECT_EQ(charge[0].text(1), c.product);
        EXPECT_EQ(charge[0].real(2), c.amount);
        EXPECT_EQ(charge[0].text(3), "CNY");
        EXPECT_EQ(charge[0].real(4), c.virtualAmount);
        EXPECT_EQ(charge[0].text(5), "JILCBOS_INF_RCLQW_ZWIW_75865");
    }
}

TEST_F(EnterWorldTest, AnOrderReachesTheChannelAndAnalyticsOnce) {
    feed(&GameData::recv_Data_Order, order("6", "A-1"), 8999);
    feed(&GameData::recv_Data_Order, order("6", "A-1"), 8999);
    EXPECT_EQ(KavoSdkStub::count("pay"), 1u);
    EXPECT_EQ(TalkingDataStub::count("onChargeRequest"), 1u);
    const auto pay = KavoSdkStub::calls("pay");
    ASSERT_EQ(pay.size(), 1u);
    EXPECT_EQ(pay[0].text(3), "1001");
    EXPECT_EQ(pay[0].text(4), "勇者");

    // A-2 has not been seen before, so the check for repeated ids cannot hide a mistake here. Each
    // body is cut at least one byte short, and none of them may reach the channel.
    const auto cut = order("6", "A-2");
    for (std::size_t keep = 0; keep < cut.size(); ++keep) {
        auto body = cut.message(keep);
        gd()->recv_Data_Order(body.get(), 8999);
    }
    EXPECT_EQ(KavoSdkStub::count("pay"), 1u);
    EXPECT_TRUE(engine::logContains("消息不完整:8999"));
}

TEST_F(EnterWorldTest, AnOrderSuccessIsAnsweredOncePerOrderId) {
    // The last A-1 comes after A-2, so remembering just the latest id would not be enough. Four
    // messages give two answers.
    for (const char* id : {"A-1", "A-1", "A-2", "A-1"})
        feed(&GameData::recv_Data_Order_Success, ReplyWriter().str(id), 8998);
    const auto answers = sentWith(8998);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(TalkingDataStub::count("onChargeSuccess"), 2u);
    const auto success = TalkingDataStub::calls("onChargeSuccess");
    EXPECT_EQ(success.at(0).text(0), "A-1");
    EXPECT_EQ(success.at(1).text(0), "A-2");

    // Only the first three bytes are kept, so the new id A-3 cannot be read in full and no third
    // answer is sent.
    auto body = ReplyWriter().str("A-3").message(3);
    gd()->recv_Data_Order_Success(body.get(), 8998);
    EXPECT_EQ(sentWith(8998).size(), 2u);
}

TEST_F(EnterWorldTest, CutShortJarAndNoticeMessagesLeaveTheModelAsItWas) {
    ReplyWriter page;
    page.i32(300).i8(3).i8(1).i8(4).str("gold").i32(42000).i32(9).i32(50).i8(1).i8(0);
    feed(&GameData::recv_Data_HomePage, page, 10140);
    feed(&GameData::recv_GameAnnouncement, ReplyWriter().i8(1).str("a").i8(0), 10013);
    // Keeps the address so the test can tell an untouched jar from one that was replaced by
    // another with equal values.
    HomePageData* held = gd()->homePageData.get();
    ReplyWriter other;
    other.i32(1).i8(1).i8(2).i8(4).str("x").i32(1).i32(1).i32(1).i8(1).i8(0);
    ReplyWriter lying;
    // Announces 255 rewards and then ends, so the count alone must not be believed.
    lying.i32(1).i8(1).i8(255);
    for (std::size_t keep = 0; keep < other.size(); ++keep) {
        auto body = other.message(keep);
        gd()->recv_Data_HomePage(body.get(), 10140);
    }
    const ReplyWriter notices = ReplyWriter().i8(2).str("b").str("c").i8(0);
    // The cut bodies may already contain a readable "b", yet the board must stay at "a". New lists
    // can therefore only take over once the whole message has been read.
    for (std::size_t keep = 0; keep < notices.size(); ++keep) {
        auto body = notices.message(keep);
        gd()->recv_GameAnnouncement(body.get(), 10013);
    }
    auto body = lying.message();
    gd()->recv_Data_HomePage(body.get(), 10140);
    EXPECT_EQ(gd()->homePageData.get(), held);
    EXPECT_EQ(held->jarCD, 300);
    EXPECT_EQ(gd()->getOutlineVec(), (std::vector<std::string>{"a"}));
}

} // namespace
