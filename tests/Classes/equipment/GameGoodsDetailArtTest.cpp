// The item detail popup with placeholder art: the panel's pips and a golden frame of the whole popup, drawn
// on a scene of its own so the hub's bars stay out of the frame.
#include "GoodsDetailTestSupport.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

using namespace test_support;
using engine::Node;

namespace {

const std::string kGoldenDir = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/equipment/golden/";

// Which halves a row's pieces show, in order: true for the right half.
std::vector<bool> halves(Node* row) {
    std::vector<bool> right;
    for (int i = 0;; ++i) {
        auto* piece = dynamic_cast<engine::Sprite*>(row->getChildByTag(GameGoodsDetail::kFormPieceTag + i));
        if (piece == nullptr)
            return right;
        right.push_back(piece->getTextureRect().origin.x > 0);
    }
}

} // namespace

TEST_F(GoodsDetailArtTest, StepsShowFullPipsThenEmptyOnesAndNoStarsLeaveTheLabelAlone) {
    DetailItem item;
    item.step = 4;
    item.star = 0;
    load({item});
    GameGoodsDetail* popup = open(601);
    ASSERT_NE(popup, nullptr);
    const std::vector<bool> steps = halves(panel()->getChildByTag(GameGoodsDetail::kStepsRowTag));
    const std::vector<bool> expected = {true, true, true, true, false, false, false, false, false};
    EXPECT_EQ(steps, expected);
    Node* stars = panel()->getChildByTag(GameGoodsDetail::kStarsRowTag);
    EXPECT_EQ(stars->getChildrenCount(), 1u);
    EXPECT_NE(stars->getChildByTag(GameGoodsDetail::kFormLabelTag), nullptr);
}

TEST_F(GoodsDetailArtTest, TheGoldenItemDetailPopup) {
    DetailItem item;
    item.attributes = {{.headline = "攻击", .value = 120}, {.headline = "防御", .value = 45}};
    item.hidden = {{.headline = "暴击", .value = 3}};
    item.extras = {{.headline = "命中", .value = 8}, {.headline = "闪避", .value = 6}};
    item.destinies = {{.headline = "义薄云天", .content = "与关羽同时上阵攻击+10%", .kind = 1}};
    item.suits = {{.headline = "青龙套", .content = "两件: 攻击+50", .value = 1},
                  {.headline = "青龙套", .content = "四件: 生命+300", .value = 2}};
    item.combinations = {{.headline = "青龙刀", .value = 3}};
    item.description = "一把沉重的长刀, 刀身刻着青龙。";
    load({item});
    auto* popup = GameGoodsDetail::create();
    popup->setMenuHandlerPriorityAsRewrite(-129);
    ASSERT_TRUE(popup->gameInit(0, gd()->getOneGoods(601), 0, 0, true));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B{30, 30, 40, 255}), -1);
    scene->addChild(popup);
    stage.run(scene);
    stage.advance(0.5);
    stage.director()->drawFrame();
    expectMatchesGolden(*stage.director()->getFrameBuffer(), kGoldenDir + "goods_detail.png");
}
