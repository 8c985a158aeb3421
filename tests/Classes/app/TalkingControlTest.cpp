/*
 * Drives the analytics wrapper and compares the calls it leaves in a recording stub, so no real
 * service is involved. Calls go in through the single TalkingControl instance; the stub keeps each
 * one with its target, method name and arguments, and the tests read them back as text or by
 * argument index. Player data depends on order: an account must be set before anything about it is
 * sent. Missions and charges go to fixed targets and work with no account.
 */
#include "app/TalkingControl.h"

#include "platform/Platform.h"
#include "platform/TalkingDataStub.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using platform::TalkingDataStub;

namespace {

class TalkingControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The instance and the stub's record both outlive a test body. Without this an account set
        // by one test would still be there in the next, and the test that expects silence before
        // setAccount would see calls.
        platform::reset();
        TalkingControl::purgeInstance();
    }
    void TearDown() override {
        TalkingControl::purgeInstance();
        platform::reset();
    }
    TalkingControl* analytics() { return TalkingControl::shardeInstance(); }
};

TEST_F(TalkingControlTest, AccountOperationsBeforeTheAccountSendNothing) {
    const std::vector<std::function<void(TalkingControl*)>> operations = {
        [](TalkingControl* t) { t->setAccountName("hero"); },
        [](TalkingControl* t) { t->setAccountType(); },
        [](TalkingControl* t) { t->setLevel(12); },
        [](TalkingControl* t) { t->setGender(0); },
        [](TalkingControl* t) { t->setAge(18); },
        [](TalkingControl* t) { t->setGameServer("S1"); },
    };
    for (const auto& operation : operations)
        operation(analytics());
    EXPECT_TRUE(TalkingDataStub::calls().empty());
}

TEST_F(TalkingControlTest, PlayerReportGoesToTheRegisteredAccountInOrder) {
    TalkingControl* t = analytics();
    t->setAccount("1001");
    t->setAccountName("勇者");
    t->setAccountType();
    t->setLevel(12);
    t->setGender(2);
    t->setAge(18);
    t->setGameServer("S1 烈焰");

    std::vector<std::string> seen;
    for (const auto& call : TalkingDataStub::calls())
        seen.push_back(call.toString());
    // The text before the dot is the target, here the account id given to setAccount. Two values
    // differ from a plain echo: setAccountType takes no argument yet sends 17, and the gender 2
    // passed in goes out as 1.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1001.setAccount(\"1001\")",
                        "1001.setAccountName(\"勇者\")",
                        "1001.setAccountType(17)",
                        "1001.setLevel(12)",
                        "1001.setGender(1)",
                        "1001.setAge(18)",
                        "1001.setGameServer(\"S1 烈焰\")",
                    }));
}

TEST_F(TalkingControlTest, GenderIsAlwaysReportedAsOne) {
    analytics()->setAccount("7");
    for (int gender : {0, 1, 2, -1, 99})
        analytics()->setGender(gender);
    for (const auto& call : TalkingDataStub::calls("setGender"))
        EXPECT_EQ(call.integer(0), 1);
    // The loop above passes on an empty list, so this count proves that all five genders, odd ones
    // included, were really sent.
    EXPECT_EQ(TalkingDataStub::count("setGender"), 5u);
}

TEST_F(TalkingControlTest, ALaterAccountReplacesTheEarlierOne) {
    analytics()->setAccount("1");
    analytics()->setAccount("2");
    analytics()->setLevel(3);
    auto levels = TalkingDataStub::calls("setLevel");
    // ASSERT rather than EXPECT, because levels[0] below would read past the end of an empty list.
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].target, "2");
}

struct MissionCase {
    char channel;
    char difficulty;
    int chapter;
    int section;
    const char* id;
};

TEST_F(TalkingControlTest, MissionIdsTakeTheBytesAsSigned) {
    // The two char parameters print as signed numbers: 200 becomes 200 - 256 = -56. A minus sign
    // simply follows the separator, hence the double dashes. The lowest int is written as
    // -2147483647 - 1 because 2147483648 does not fit in an int before the minus applies.
    const MissionCase cases[] = {
        {0, 1, 3, 12, "0-1-3-12"},
        {12, 0, 0, 0, "12-0-0-0"},
        {static_cast<char>(-1), static_cast<char>(200), 7, 8, "-1--56-7-8"},
        {8, 2, 2147483647, -2147483647 - 1, "8-2-2147483647--2147483648"},
    };
    for (const MissionCase& c : cases)
        EXPECT_EQ(TalkingControl::missionId(c.channel, c.difficulty, c.chapter, c.section), c.id);
}

TEST_F(TalkingControlTest, ABattlesBeginAndEndCarryTheSameId) {
    analytics()->onMissionBegin(0, 1, 3, 12);
    analytics()->onMissionCompleted(0, 1, 3, 12);
    analytics()->onMissionBegin(3, 0, 1, 2);
    analytics()->onMissionFailed(3, 0, 1, 2, "unknown");
    analytics()->onMissionFailed(3, 0, 1, 2, nullptr);

    auto calls = TalkingDataStub::calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].toString(), "TDCCMission.onBegin(\"0-1-3-12\")");
    EXPECT_EQ(calls[1].toString(), "TDCCMission.onCompleted(\"0-1-3-12\")");
    EXPECT_EQ(calls[3].toString(), "TDCCMission.onFailed(\"3-0-1-2\", \"unknown\")");
    // Argument 0 is the mission id and argument 1 the cause; a null cause is recorded as empty
    // text.
    EXPECT_EQ(calls[4].text(1), "");
}

TEST_F(TalkingControlTest, ChargesNeedNoAccount) {
    analytics()->onChargeRequest("A-77", "60元宝", 6.0, "CNY", 60.0, "JILCBOS_INF_RCLQW_ZWIW_75865");
    analytics()->onChargeSuccess("A-77");
    auto calls = TalkingDataStub::calls();
    ASSERT_EQ(calls.size(), 2u);
    // The doubles 6.0 and 60.0 are recorded as 6 and 60, without a fraction.
    EXPECT_EQ(calls[0].toString(), "TDCCVirtualCurrency.onChargeRequest(\"A-77\", \"60元宝\", 6, \"CNY\", 60, "
                                   "\"JILCBOS_INF_RCLQW_ZWIW_75865\")");
    EXPECT_EQ(calls[1].toString(), "TDCCVirtualCurrency.onChargeSuccess(\"A-77\")");
}

} // namespace
