// The crafting disk drawn with placeholder art for recipes of one to six materials, on a scene of its own so
// the hub's bars do not enter the frame, and compared with stored frames.
#include "ForgeTestSupport.h"

#include "engine/Director.h"
#include "engine/PlaceholderArt.h"
#include "engine/Renderer.h"
#include "support/Golden.h"

using namespace test_support;

namespace {

const std::string kGoldenDir = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/equipment/golden/";

class GameCompoundGoldenTest : public ForgeTest {
protected:
    // Both string tables are packaged before the base set-up runs, so they are already in the file
    // store when it builds the stage. Placeholder art and its sizes are switched on before the
    // items are loaded and a screen is made.
    void SetUp() override {
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, KitFiles::read(kAssets + strings));
        ForgeTest::SetUp();
        stage.director()->setPlaceholderArtEnabled(true);
        useHostPlaceholderSizes();
        loadItems({blueprintItem(21), blueprintItem(23)});
    }
    void TearDown() override {
        // The sizes are set through a free function rather than the fixture, so they are emptied
        // here to keep them from reaching the next test.
        engine::setPlaceholderSizes({});
        ForgeTest::TearDown();
    }
};

TEST_F(GameCompoundGoldenTest, TheDiskForOneToSixMaterials) {
    const char* const names[] = {"铁矿", "木材", "皮革", "丝绸", "玉石", "金砂"};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        // Each count gets a new screen and scene, so a frame of three materials holds nothing left
        // over from the frame of two.
        GameCompound* screen = GameCompound::create();
        ASSERT_TRUE(screen->gameInit(0));
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B{30, 30, 40, 255}), -1);
        scene->addChild(screen);
        stage.run(scene);
        // Owned counts alternate: even indices have 3 of 3 and odd ones 1 of 3, so from two
        // materials on a frame shows both an enough and a short count. The cost grows with n, from
        // 100 to 600.
        RecipeSpec recipe{.blueprint = 21, .productName = "青龙刀", .cost = 100 * n};
        for (int i = 0; i < n; ++i)
            recipe.materials.push_back({.image = i, .name = names[i], .needed = 3, .owned = i % 2 == 0 ? 1 : 3});
        std::unique_ptr<ByteArray> reply = recipeReply(recipe).message();
        // The handler is called directly because this screen was not opened through the hub. The
        // reply stays owned by the unique_ptr for the length of the call.
        screen->recv_Data_Compound_Blueprint_Sure(reply.get(), 10700);
        stage.advance(0.5);
        stage.director()->drawFrame();
        test_support::expectMatchesGolden(*stage.director()->getFrameBuffer(),
                                          kGoldenDir + "crafting_disk_" + std::to_string(n) + ".png");
    }
}

} // namespace
