// The bag's three tabs drawn with placeholder art, each on a scene of its own so the hub's bars do not
// enter the frame, and compared with stored frames.
#include "KnapsackTestSupport.h"

#include "engine/Director.h"
#include "engine/PlaceholderArt.h"
#include "engine/Renderer.h"
#include "support/Golden.h"

using namespace test_support;

namespace {

const std::string kGoldenDir = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/equipment/golden/";

class GameKnapsackGoldenTest : public KnapsackTest {
protected:
    void SetUp() override {
        // The shipped strings, so the tab names and counts read as a player sees them.
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, KitFiles::read(kAssets + strings));
        KnapsackTest::SetUp();
        stage.director()->setPlaceholderArtEnabled(true);
        useHostPlaceholderSizes();
        loadCards({{.cid = 11, .name = "赵云", .level = 12, .star = 4, .step = 2, .inUse = 1},
                   {.cid = 12, .name = "关羽", .level = 8}});
        loadItems({{.gid = 501, .type = 0, .name = "青釭剑", .attributes = {{0, "攻击", 30}}, .star = 4},
                   {.gid = 502, .type = 4, .name = "锁子甲", .authenticate = 0},
                   {.gid = 601, .type = 1, .name = "强化石", .sums = 36, .step = 0, .used = 1},
                   {.gid = 602, .type = 2, .name = "碎片", .sums = 3, .step = 0}});
    }
    void TearDown() override {
        engine::setPlaceholderSizes({});
        KnapsackTest::TearDown();
    }
    void draw(char tab, const char* golden) {
        GameKnapsack* screen = GameKnapsack::create();
        ASSERT_TRUE(screen->gameInit(tab));
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B{30, 30, 40, 255}), -1);
        scene->addChild(screen);
        stage.run(scene);
        stage.advance(0.5);
        stage.director()->drawFrame();
        test_support::expectMatchesGolden(*stage.director()->getFrameBuffer(), kGoldenDir + golden);
    }
};

TEST_F(GameKnapsackGoldenTest, TheCardsTab) {
    draw(GameKnapsack::kCardsTab, "bag_cards.png");
}

TEST_F(GameKnapsackGoldenTest, TheEquipmentTab) {
    draw(GameKnapsack::kEquipmentTab, "bag_equipment.png");
}

TEST_F(GameKnapsackGoldenTest, TheMaterialsTab) {
    draw(GameKnapsack::kMaterialsTab, "bag_materials.png");
}

} // namespace
