// The friends tab with a friend whose name holds markup, drawn with placeholder art on a scene of its own
// (so the hub's bars stay out of the frame) and compared with a stored frame: the name shows as its text.
#include "SocialTestSupport.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Renderer.h"
#include "support/Golden.h"

using namespace test_support;

namespace {

const std::string kGoldenDir = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/services/golden/";
const std::string kMarkupName = "<html><t>马超<t/><c>255,0,0<c/><html/>";

class GameSocialGoldenTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        stage.director()->setPlaceholderArtEnabled(true);
    }
};

TEST_F(GameSocialGoldenTest, ANameHoldingMarkupShowsAsText) {
    deliver(10170, friendsReply({{10033, "关羽"}, {10063, kMarkupName}}, {}));
    GameSocial* screen = GameSocial::create();
    ASSERT_TRUE(screen->gameInit(model()->friendsData.get()));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B{30, 30, 40, 255}), -1);
    scene->addChild(screen);
    stage.run(scene);
    stage.advance(0.5);
    engine::Node* name = at(screen->row(1), {GameSocial::kRowContentTag, GameSocial::kNameTag});
    ASSERT_NE(dynamic_cast<engine::LabelTTF*>(name), nullptr);
    EXPECT_EQ(textOf(name), kMarkupName);
    stage.director()->drawFrame();
    expectMatchesGolden(*stage.director()->getFrameBuffer(), kGoldenDir + "social_markup_name.png");
}

} // namespace
