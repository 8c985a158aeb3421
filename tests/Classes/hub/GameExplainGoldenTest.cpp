// The rewards panel and the hero page drawn with placeholder art (sized from the packaged table) and
// compared with stored frames, so a layout regression shows. KESTREL_UPDATE_GOLDENS=1 rewrites the frames
// (look at them before keeping them).
#include "EntryTestSupport.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "hub/GameExplain.h"
#include "model/CommonHeader.h"

#include "engine/PlaceholderArt.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

#include <cstdlib>
#include <set>
#include <tuple>

using namespace entry_test;
using namespace engine;

namespace {

const std::string kGoldenDir = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/hub/golden/";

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
        EXPECT_TRUE(loadPlaceholderSizes(kit_test::kAssets + "placeholder-sizes.txt", sizes, error)) << error;
        setPlaceholderSizes(sizes);
        stage.director()->setPlaceholderArtEnabled(true);
        for (const char* strings : {"Localized_en", "Localized_zh"})
            files.packaged(strings, kit_test::KitFiles::read(kit_test::kAssets + strings));
        PurgeLocalizedStringCached();
    }
    ~GameExplainGolden() override {
        stage.director()->setPlaceholderArtEnabled(false);
        setPlaceholderSizes({});
        PurgeLocalizedStringCached();
    }
    template <class Build> void expectFrame(const char* name, Build&& build) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B{40, 70, 110, 255}), -1);
        GameExplain* panel = GameExplain::create();
        panel->setMenuHandlerPriorityAsRewrite(-129);
        build(panel);
        const Size window = stage.director()->getWinSize();
        panel->setAnchorPoint(Point(0.5f, 0.5f));
        panel->ignoreAnchorPointForPosition(false);
        panel->setPosition(window.width / 2, window.height / 2);
        scene->addChild(panel);
        stage.run(scene);

        Director* director = stage.director();
        director->drawFrame();
        const FrameBuffer& frame = *director->getFrameBuffer();
        const std::string golden = kGoldenDir + name;
        if (std::getenv("KESTREL_UPDATE_GOLDENS")) {
            ASSERT_TRUE(frame.writePng(golden));
        }
        RefPtr<Texture2D> stored(new Texture2D());
        stored->release();
        ASSERT_TRUE(stored->initWithImageFile(golden)) << "missing golden " << golden;
        ASSERT_EQ(stored->getPixelsWide(), frame.width());
        ASSERT_EQ(stored->getPixelsHigh(), frame.height());
        constexpr int kTolerance = 6;
        int mismatches = 0;
        std::set<std::tuple<int, int, int>> colours;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const Color4B a = frame.pixel(x, y), b = stored->pixelAt(x, y);
                colours.insert({b.r, b.g, b.b});
                if (std::abs(a.r - b.r) > kTolerance || std::abs(a.g - b.g) > kTolerance ||
                    std::abs(a.b - b.b) > kTolerance)
                    ++mismatches;
            }
        // Glyph edges may shift by a pixel between FreeType builds; anything more is a layout change.
        EXPECT_LT(mismatches, frame.width() * frame.height() / 500);
        EXPECT_GE(colours.size(), 8u) << "the golden frame is nearly blank";
    }
};

TEST_F(GameExplainGolden, TheRewardsPanelWithSevenRewards) {
    std::vector<IntroduceStruct> rewards;
    const char* names[] = {"金币", "元宝", "强化石", "进阶丹", "声望", "紫色宝箱", "赵云"};
    for (int i = 0; i < 7; ++i) {
        IntroduceStruct e;
        e.headline = names[i];
        e.values = {i % 5, 20001 + i, 10 * (i + 1), 0, 0, 0};
        rewards.push_back(e);
    }
    expectFrame("explain_rewards.png", [&](GameExplain* p) { p->gameInit_ReWard(rewards, 1); });
}

TEST_F(GameExplainGolden, TheHeroInformationPage) {
    std::unique_ptr<ByteArray> message = headline().message();
    GameData::getInstance()->recv_Data_Headline(message.get(), 10100);
    ASSERT_NE(GameData::getInstance()->hero, nullptr);
    expectFrame("explain_hero.png", [](GameExplain* p) {
        p->gameInit_HeroInformation(GameData::getInstance()->hero.get(), FIT_STR("forGui/f44", "png", true));
    });
}

} // namespace
