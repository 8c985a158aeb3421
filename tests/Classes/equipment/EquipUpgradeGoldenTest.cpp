// The enhance screen after an enhance and the enchant screen with a selection, drawn over the hub with
// placeholder art and compared with stored frames.
#include "EquipUpgradeTestSupport.h"

#include "equipment/GameEnchant.h"
#include "equipment/GameIntensify.h"

#include "engine/Director.h"
#include "engine/PlaceholderArt.h"
#include "engine/Renderer.h"
#include "support/Golden.h"

using namespace test_support;

namespace {

const std::string kGoldenDir = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/equipment/golden/";

class EquipUpgradeGoldenTest : public EquipUpgradeTest {
protected:
    void SetUp() override {
        EquipUpgradeTest::SetUp();
        stage.director()->setPlaceholderArtEnabled(true);
        useHostPlaceholderSizes();
        loadItems({gear(601, {{1, "攻击", 120}, {2, "防御", 40}}, {{7, "暴击", 3}},
                        {{4, "命中", 8}, {5, "闪避", 6}, {6, "韧性", 2}})});
    }
    void TearDown() override {
        engine::setPlaceholderSizes({});
        EquipUpgradeTest::TearDown();
    }
    // The frame of the whole hub with the screen open, once the success effects have run out.
    void expectFrame(const char* golden) {
        stage.advance(2);
        stage.director()->drawFrame();
        test_support::expectMatchesGolden(*stage.director()->getFrameBuffer(), kGoldenDir + golden);
    }
};

TEST_F(EquipUpgradeGoldenTest, TheEnhanceScreenAfterAStep) {
    registerGameIntensifyScreen();
    deliver(10500, ReplyWriter().i32(601).i8(0).i8(1).i8(2).i32(10).i32(4).i32(1000));
    stage.advance(0.5);
    deliver(
        10501,
        ReplyWriter().i32(601).i32(11).i8(1).i8(2).str("攻击").i32(130).i32(10).str("防御").i32(44).i32(4).i32(1100).i8(
            1));
    expectFrame("equip_enhance.png");
}

TEST_F(EquipUpgradeGoldenTest, TheEnchantScreenWithASelection) {
    registerGameEnchantScreen();
    world->gotoEnchant(gd()->getOneGoods(601), 2);
    stage.advance(0.5);
    auto* screen = dynamic_cast<GameEnchant*>(world->getScreen(screen_tag::GameEnchant));
    ASSERT_NE(screen, nullptr);
    tapTableRow(at(screen->table(), {1}));
    expectFrame("equip_enchant.png");
}

} // namespace
