// The tavern's ten-card result drawn with placeholder art: opened and filled through the dispatch, then
// moved to a scene of its own so the hub's bars do not enter the frame, and compared with a stored frame.
#include "TavernTestSupport.h"

#include "engine/Director.h"
#include "engine/PlaceholderArt.h"
#include "engine/Renderer.h"
#include "support/Golden.h"

using namespace tavern_test;

namespace {

const std::string kGoldenDir = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/cards/golden/";

class GameTavernGoldenTest : public TavernTest {
protected:
    void SetUp() override {
        TavernTest::SetUp();
        stage.director()->setPlaceholderArtEnabled(true);
        engine::PlaceholderSizes sizes;
        std::string error;
        ASSERT_TRUE(engine::loadPlaceholderSizes(std::string(KESTREL_SOURCE_DIR) + "/assets/placeholder-sizes.txt",
                                                 sizes, error))
            << error;
        engine::setPlaceholderSizes(std::move(sizes));
    }
    void TearDown() override {
        engine::setPlaceholderSizes({});
        TavernTest::TearDown();
    }
    void drawAlone(engine::Node* screen, const char* golden) {
        engine::RefPtr<engine::Node> keep(screen);
        // Leaving the stage stops the pop-in; the frame shows the face at full size.
        screen->removeFromParent();
        screen->setScale(1.0f);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B{30, 30, 40, 255}), -1);
        scene->addChild(screen);
        stage.run(scene);
        stage.advance(0.5);
        stage.director()->drawFrame();
        test_support::expectMatchesGolden(*stage.director()->getFrameBuffer(), kGoldenDir + golden);
    }
};

TEST_F(GameTavernGoldenTest, TheTenCardResult) {
    ASSERT_NE(open(), nullptr);
    deliver(10622, epicReply(2, drawn(10)));
    ASSERT_EQ(tavern()->getForGui(), GameTavern::kResultFace);
    drawAlone(tavern(), "tavern_ten.png");
}

} // namespace
