// The shop and top-up end to end against the scripted game server on 127.0.0.1: a purchase of two pieces
// of a limited, discounted offer is paid and the offer pushed again, and an order of one packaged amount
// reaches the channel's stand-in once, is confirmed to the server and redraws the VIP panel.
#include "ShopTestSupport.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "model/GameData.h"
#include "model/records/Hero.h"
#include "model/records/MarketData.h"
#include "net/GameApp.h"

#include "support/ScriptedServer.h"

using namespace test_support;

namespace {

class ShopIntegrationTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        ASSERT_NE(server.port(), 0) << server.error();
        GameApp::setSendHookForTest({});
        link->setServerURL(server.url().c_str());
        link->startThread();
        GameApp::send_Request_Res_Data(0);
        ASSERT_TRUE(frameUntil([&] { return page() != nullptr && !GameGc::isShow(); })) << server.log();
    }
    static const Hero& hero() { return *GameData::getInstance()->hero; }
    static const Commodity* offer(int shelf, int id) {
        const MarketData* market = GameData::getInstance()->marketData.get();
        return market != nullptr ? market->shelves.at(static_cast<std::int8_t>(shelf)).at(id).get() : nullptr;
    }
    engine::Node* shopRow(unsigned int i) const {
        engine::TableViewCell* cell = shop()->table()->cellAtIndex(i);
        return cell != nullptr ? cell->getChildByTag(GameMarket::kRowTag) : nullptr;
    }

    ScriptedServer server{"default"};
};

TEST_F(ShopIntegrationTest, ABuyAndAnOrderGoThroughTheServer) {
    tapButton(barEntry(5));
    stage.advance(0.3);
    ASSERT_NE(shop(), nullptr);
    ASSERT_EQ(shop()->numberOfCellsInTableView(shop()->table()), 2u);
    const int coins = hero().goldCoins;

    // 强化石礼包: 120 at eight tenths, five left.
    tapButton(at(shopRow(1), {GameMarket::kRowBuyTag}));
    stage.advance(0.3);
    engine::Node* dialog = at(shop(), {GameMarket::kDialogTag});
    ASSERT_NE(dialog, nullptr);
    tapButton(at(dialog, {GameMarketExt::kContentTag, GameMarketExt::kPanelTag, GameMarketExt::kStepperTag,
                          GameMarketExt::kPlusTag}));
    stage.advance(0.3);
    tapButton(at(dialog, {GameMarketExt::kContentTag, GameMarketExt::kPanelTag, GameMarketExt::kBuyTag}));
    ASSERT_TRUE(frameUntil([&] { return offer(1, 7002)->limit == 3 && !GameGc::isShow(); })) << server.log();
    EXPECT_EQ(hero().goldCoins, coins - 192);

    tapButton(at(shop()->content(), {GameMarket::kVipTag, GameMarket::kVipRechargeTag}));
    stage.advance(0.3);
    ASSERT_NE(topup(), nullptr);
    engine::TableViewCell* cell = topup()->table()->cellAtIndex(1);
    ASSERT_NE(cell, nullptr);
    tapButton(at(cell, {GameTopup::kContainerTag, GameTopup::kRowTag, GameTopup::kRowButtonTag}));
    // The confirmation may share its batch with a periodic sync: "received 50000,8998".
    ASSERT_TRUE(frameUntil([&] { return server.received(8998); })) << server.log();
    EXPECT_EQ(platform::KavoSdkStub::count("pay"), 1u);
    EXPECT_EQ(hero().vipExp, 600);
    EXPECT_EQ(textOf(at(topup()->panel(), {GameTopup::kSentenceTag})), "再充值 400 元宝即可成为VIP4,享受VIP4特权");
    EXPECT_FALSE(GameGc::isShow());
}

} // namespace
