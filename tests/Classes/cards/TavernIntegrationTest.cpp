// The tavern end to end against the scripted game server on 127.0.0.1: the panels come from the server's
// 10620, a ten-card draw and a destiny purchase go over the real link, and the cards they bring join the
// model's card bag through the server's pushes.
#include "TavernTestSupport.h"

#include "support/ScriptedServer.h"

using namespace test_support;
using test_support::ScriptedServer;

namespace {

class TavernIntegrationTest : public TavernTest {
protected:
    void SetUp() override {
        TavernTest::SetUp();
        ASSERT_NE(server.port(), 0) << server.error();
        ASSERT_TRUE(enterWorldFrom(server.url())) << server.log();
    }
    bool settled() const { return !GameGc::isShow(); }
    std::size_t bagCards() const { return gd()->myCardsKnapsack.size(); }

    ScriptedServer server{"default"};
};

TEST_F(TavernIntegrationTest, TenCardsAndAPurchaseJoinTheCardBag) {
    GameGc::show(10620);
    GameApp::send_Tavern_Recruit_Mod();
    ASSERT_TRUE(frameUntil([&] { return tavern() != nullptr && settled(); })) << server.log();
    EXPECT_EQ(holderTime(0), "01:02:05");
    ASSERT_EQ(tavern()->slots().size(), 6u);
    EXPECT_EQ(tavern()->slots()[1].card->nickName, "马超");
    EXPECT_EQ(textOf(panelChild(2, GameTavern::kPanelCostTag)), "price 800");
    const std::size_t held = bagCards();

    pressPanel(2);
    ASSERT_TRUE(frameUntil([&] { return tavern()->results().size() == 10 && bagCards() == held + 10; }))
        << server.log();
    EXPECT_EQ(tavern()->getForGui(), GameTavern::kResultFace);
    EXPECT_TRUE(frameUntil([&] { return settled(); }));

    press(barButton(GameTavern::kExitButtonTag));
    pressPanel(GameTavern::kDestinyPanel);
    tapSlot(1);
    pressSign(GameTavern::kBuySignTag);
    ASSERT_TRUE(frameUntil([&] { return tavern()->getContinueAn() == 2 && bagCards() == held + 11 && settled(); }))
        << server.log();
    EXPECT_EQ(tavern()->results().front()->tableId, 1008);
    EXPECT_TRUE(tavern()->slots()[1].bought);
    press(barButton(GameTavern::kContinueButtonTag));
    ASSERT_EQ(tavern()->getForGui(), GameTavern::kShopFace);
    EXPECT_EQ(at(slotForm(1), {GameTavern::kFormCardTag}), nullptr);
}

} // namespace
