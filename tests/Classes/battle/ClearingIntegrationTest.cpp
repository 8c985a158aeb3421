// The result screen against the scripted game server on 127.0.0.1: each mode's clearing request goes out
// through the real link, as the battle's end sends it, and the server's reply fills the screen.
#include "ClearingTestSupport.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "support/ScriptedServer.h"

#include <functional>

using namespace test_support;
using test_support::ScriptedServer;

namespace {

// Hands the fixture's own stage to the shared frameUntil, so that a test passes only the condition
// it waits for.
class ClearingIntegrationTest : public ClearingTest {
protected:
    bool frameUntil(const std::function<bool()>& done) { return test_support::frameUntil(stage, done); }
};

TEST_F(ClearingIntegrationTest, EveryModesClearingRequestIsAnsweredAndFillsTheScreen) {
    struct Case {
        int channel;
        int action;
        std::function<void()> send;
        std::string text;
        std::vector<std::string> rewards;
        // Stays 0 for the modes whose reply carries no chapter.
        int chapter;
    };
    // The argument order differs between modes: the world boss call passes the channel first and
    // the chapter last (5, 1, 12), the copy call the chapter first and the channel second (31, 7,
    // 1).
    const Case cases[] = {
        {0,
         10260,
         [] { GameApp::send_Data_Battle_Claring(0, 1, 2, 3); },
         "第一章 首战告捷",
         {"赵云", "铁剑", "强化石"},
         2},
        {1, 10726, [] { GameApp::send_Rob_Clearing(1); }, "抢夺成功", {"宝物碎片"}, 0},
        {2, 10169, [] { GameApp::send_Data_Clearing(2); }, "切磋胜利", {}, 0},
        {3, 10733, [] { GameApp::send_Staircase_Clearing(3); }, "竞技胜利", {}, 0},
        {4, 10745, [] { GameApp::send_UndergroundPalace_Clearing(4); }, "地宫一层", {"宝箱钥匙"}, 0},
        {5, 10755, [] { GameApp::send_Bcampaign_Clearing(5, 1, 12); }, "世界首领", {}, 12},
        {7, 10253, [] { GameApp::send_Data_CopyFB_Claring(31, 7, 1); }, "副本通关", {"皮甲"}, 31},
    };
    ScriptedServer server("default");
    ASSERT_NE(server.port(), 0) << server.error();
    GameApp::setSendHookForTest({});
    link->startThread();
    link->setServerURL(server.url().c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Each case opens a new battle and points screen at its new result screen, so the flag and
        // fields read below cannot be left over from the case before.
        ASSERT_NE(showResult(c.channel), nullptr);
        // Put up by hand, so that the check after the reply has an indicator to find gone.
        GameGc::show(c.action);
        c.send();
        ASSERT_TRUE(frameUntil([&] { return screen->getRec(); })) << server.log();
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_EQ(screen->getChannel(), c.channel);
        EXPECT_EQ(screen->getChapterID(), c.chapter);
        EXPECT_EQ(screen->getBattlefieldStr(), c.text);
        std::vector<std::string> rewards;
        for (const auto& entry : screen->getSpoils())
            rewards.push_back(entry->getName());
        // Compared as whole vectors: order and number both count, and an empty list demands no
        // rewards at all.
        EXPECT_EQ(rewards, c.rewards);
    }
}

} // namespace
