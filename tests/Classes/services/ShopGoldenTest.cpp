// The shop with its buy dialog open over a discounted offer, and top-up, each drawn with placeholder art on
// a scene of its own (so the hub's bars stay out of the frame) and compared with a stored frame.
#include "ShopTestSupport.h"

#include "model/GameData.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "support/Golden.h"

using namespace test_support;

namespace {

const std::string kGoldenDir = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/services/golden/";

class ShopGoldenTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        stage.director()->setPlaceholderArtEnabled(true);
        deliver(10109, vipReply(6, 450, 1000));
    }
    void show(engine::Node* screen) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B{30, 30, 40, 255}), -1);
        scene->addChild(screen);
        stage.run(scene);
        stage.advance(0.5);
    }
    void expectFrame(const char* name) {
        stage.director()->drawFrame();
        expectMatchesGolden(*stage.director()->getFrameBuffer(), kGoldenDir + name);
    }
};

TEST_F(ShopGoldenTest, TheBuyDialogOverADiscountedOffer) {
    deliver(10155, shopReply({{1, {{7001, 50}, {7002, 120, 8, 5, 1, 1}}}}));
    GameMarket* shop = GameMarket::create();
    ASSERT_TRUE(shop->gameInit(GameData::getInstance()->marketData.get()));
    show(shop);
    engine::TableView* list = shop->table();
    engine::TableViewCell* cell = list->cellAtIndex(1);
    ASSERT_NE(cell, nullptr);
    tapButton(at(cell, {GameMarket::kRowTag, GameMarket::kRowBuyTag}));
    stage.advance(0.5);
    ASSERT_NE(at(shop, {GameMarket::kDialogTag}), nullptr);
    expectFrame("shop_buy_dialog.png");
}

TEST_F(ShopGoldenTest, TopUp) {
    GameTopup* topup = GameTopup::create();
    ASSERT_TRUE(topup->gameInit());
    show(topup);
    expectFrame("topup.png");
}

} // namespace
