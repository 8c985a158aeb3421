// The rewards panel and the hero page drawn with placeholder art (sized from the packaged table) and
// compared with stored frames, so a layout regression shows. KESTREL_UPDATE_GOLDENS=1 rewrites the frames
// (look at them before keeping them).
#include "EntryTestSupport.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "hub/GameExplain.h"
#include "model/CommonHeader.h"
#include "support/Golden.h"

#include "engine/PlaceholderArt.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

using namespace test_support;
using namespace engine;

namespace {

// The trailing slash lets expectFrame append a bare file name.
const std::string kGoldenDir = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/hub/golden/";

// Builds the message by position, with no field names: one string, one byte, then fifteen 32-bit
// values. Adding, dropping or reordering one shifts what the reader takes for the later ones.
ReplyWriter headline() {
    ReplyWriter w;
    w.str("勇者").i8(1);
    for (std::int32_t v : {12, 50, 200, 7, 8, 9, 3, 30, 100, 30, 120, 600, 999, 4, 6})
        w.i32(v);
    return w;
}

class GameExplainGolden : public EntryTest {
protected:
    GameExplainGolden() {
        PlaceholderSizes sizes;
        std::string error;
        // EXPECT rather than ASSERT, since ASSERT returns from the function and a constructor
        // cannot do that; a failed load is reported and set-up goes on.
        EXPECT_TRUE(loadPlaceholderSizes(test_support::kAssets + "placeholder-sizes.txt", sizes, error)) << error;
        setPlaceholderSizes(sizes);
        stage.director()->setPlaceholderArtEnabled(true);
        for (const char* strings : {"Localized_en", "Localized_zh"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        PurgeLocalizedStringCached();
    }
    // The placeholder sizes are set through a free function, not on this fixture, so they are put
    // back here or later tests would inherit them.
    ~GameExplainGolden() override {
        stage.director()->setPlaceholderArtEnabled(false);
        setPlaceholderSizes({});
        PurgeLocalizedStringCached();
    }
    // Fills the panel through build first, then centres it, runs the scene and compares one drawn
    // frame. No time is advanced here, so the stored frame shows the page as it first stands.
    template <class Build> void expectFrame(const char* name, Build&& build) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B{40, 70, 110, 255}), -1);
        GameExplain* panel = GameExplain::create();
        panel->setMenuHandlerPriorityAsRewrite(-129);
        build(panel);
        const Size window = stage.director()->getWinSize();
        panel->setAnchorPoint(Point(0.5f, 0.5f));
        // With the anchor at the middle and not ignored, the position below places the panel's
        // centre, not its corner.
        panel->ignoreAnchorPointForPosition(false);
        panel->setPosition(window.width / 2, window.height / 2);
        scene->addChild(panel);
        stage.run(scene);

        Director* director = stage.director();
        director->drawFrame();
        const FrameBuffer& frame = *director->getFrameBuffer();
        const std::string golden = kGoldenDir + name;
        test_support::expectMatchesGolden(frame, golden);
    }
};

TEST_F(GameExplainGolden, TheRewardsPanelWithSevenRewards) {
    std::vector<IntroduceStruct> rewards;
    const char* names[] = {"金币", "元宝", "强化石", "进阶丹", "声望", "紫色宝箱", "赵云"};
    for (int i = 0; i < 7; ++i) {
        IntroduceStruct e;
        e.headline = names[i];
        // The first value cycles through 0 to 4 and starts again: the seventh reward (i = 6) gets
        // 1, 20007 and 70.
        e.values = {i % 5, 20001 + i, 10 * (i + 1), 0, 0, 0};
        rewards.push_back(e);
    }
    expectFrame("explain_rewards.png", [&](GameExplain* p) { p->gameInit_ReWard(rewards, 1); });
}

TEST_F(GameExplainGolden, TheHeroInformationPage) {
    std::unique_ptr<ByteArray> message = headline().message();
    GameData::getInstance()->recv_Data_Headline(message.get(), 10100);
    // Stops the test here if the message made no hero, because the lambda below dereferences it.
    ASSERT_NE(GameData::getInstance()->hero, nullptr);
    expectFrame("explain_hero.png", [](GameExplain* p) {
        p->gameInit_HeroInformation(GameData::getInstance()->hero.get(), FIT_STR("forGui/f44", "png", true));
    });
}

} // namespace
