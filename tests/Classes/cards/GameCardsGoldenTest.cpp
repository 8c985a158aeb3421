// The lineup, the card detail view and the tavern's ten-card result drawn with placeholder art, each on a scene of its
// own so the hub's bars do not enter the frame, and compared with stored frames.
#include "CardsTestSupport.h"
#include "TavernTestSupport.h"

#include "cards/GameCIntensify.h"

#include "engine/Director.h"
#include "engine/PlaceholderArt.h"
#include "engine/Renderer.h"
#include "support/Golden.h"

using namespace test_support;

namespace {

const std::string kGoldenDir = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/cards/golden/";

class GameCardsGoldenTest : public CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        stage.director()->setPlaceholderArtEnabled(true);
        engine::PlaceholderSizes sizes;
        std::string error;
        ASSERT_TRUE(engine::loadPlaceholderSizes(std::string(KESTREL_SOURCE_DIR) + "/assets/placeholder-sizes.txt",
                                                 sizes, error))
            << error;
        engine::setPlaceholderSizes(std::move(sizes));
        loadCards({{.cid = 11, .name = "赵云", .level = 12, .star = 4, .step = 2}, {.cid = 12, .name = "关羽"}});
        loadItems({{.gid = 501, .type = 0, .useStatus = 1, .miniType = 0}, {.gid = 502, .type = 0, .miniType = 2}});
        loadTroop({seated(0, 11, {501}), seated(1, 12), emptySeat(2), closedSeat(3)});
    }
    // A scene holding only `screen`, run and drawn.
    void TearDown() override {
        engine::setPlaceholderSizes({});
        CardsTest::TearDown();
    }
    void draw(engine::Node* screen, const char* golden) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B{30, 30, 40, 255}), -1);
        scene->addChild(screen);
        stage.run(scene);
        stage.advance(0.5);
        stage.director()->drawFrame();
        test_support::expectMatchesGolden(*stage.director()->getFrameBuffer(), kGoldenDir + golden);
    }
};

TEST_F(GameCardsGoldenTest, TheLineup) {
    GameTroops* screen = GameTroops::create();
    ASSERT_TRUE(screen->gameInit(gd()->troopsData.get()));
    draw(screen, "lineup.png");
}

TEST_F(GameCardsGoldenTest, TheCardDetailView) {
    GameCardsDetail* detail = GameCardsDetail::create();
    detail->setMenuHandlerPriorityAsRewrite(-129);
    ASSERT_TRUE(detail->gameInit(0, gd()->getOneCard(11), 1, 0, true));
    draw(detail, "card_detail.png");
}

TEST_F(GameCardsGoldenTest, TheTavernsTenCardResult) {
    registerGameTavernScreen();
    deliver(10620, test_support::modReply({}));
    deliver(10622, test_support::epicReply(2, test_support::drawn(10)));
    auto* tavern = world->openScreen<GameTavern>();
    ASSERT_NE(tavern, nullptr);
    ASSERT_EQ(tavern->getForGui(), GameTavern::kResultFace);
    // Off the hub's stage, which stops its pop-in: the face is drawn at full size.
    engine::RefPtr<engine::Node> keep(tavern);
    tavern->removeFromParent();
    tavern->setScale(1.0f);
    draw(tavern, "tavern_ten.png");
}

TEST_F(GameCardsGoldenTest, TheStrengtheningScreenWithAPreview) {
    GameCIntensify* screen = GameCIntensify::create();
    ASSERT_TRUE(screen->gameInit(gd()->getOneCard(11), 0));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B{30, 30, 40, 255}), -1);
    scene->addChild(screen, 0, GameCIntensify::kTag);
    stage.run(scene);
    stage.advance(0.5);
    // Off the hub the dispatch cannot reach it: the replies go to its handlers.
    screen->recv_Card_Intensify_Info(ReplyWriter().i32(11).i32(45).i32(120).message().get(), 10600);
    screen->recv_Card_Intensify_Add(
        ReplyWriter().i32(11).i8(1).i32(200).i32(30).i32(5).i8(1).i32(12).i32(500).message().get(), 10602);
    stage.director()->drawFrame();
    test_support::expectMatchesGolden(*stage.director()->getFrameBuffer(), kGoldenDir + "strengthening.png");
}

} // namespace
