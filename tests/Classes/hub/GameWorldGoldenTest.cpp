// The hub with its bars over an empty screen host, drawn with placeholder art and compared with a stored
// frame, so a layout regression of the bars shows. KESTREL_UPDATE_GOLDENS=1 rewrites the frame (look at it
// before keeping it).
#include "WorldTestSupport.h"

#include "engine/Renderer.h"
#include "engine/Texture2D.h"

#include <cstdlib>
#include <set>
#include <tuple>

using namespace entry_test;

namespace {

const std::string kGolden = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/hub/golden/world_hub.png";

class GameWorldGoldenTest : public WorldTest {
protected:
    void SetUp() override {
        stage.director()->setPlaceholderArtEnabled(true);
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, kit_test::KitFiles::read(kit_test::kAssets + strings));
        WorldTest::SetUp();
    }
};

TEST_F(GameWorldGoldenTest, TheBarsOverAnEmptyScreenHost) {
    deliver(10100, headline(HeroBytes{}));
    stage.advance(1.2);

    engine::Director* director = stage.director();
    director->drawFrame();
    const engine::FrameBuffer& frame = *director->getFrameBuffer();
    if (std::getenv("KESTREL_UPDATE_GOLDENS")) {
        ASSERT_TRUE(frame.writePng(kGolden));
    }
    engine::RefPtr<engine::Texture2D> golden(new engine::Texture2D());
    golden->release();
    ASSERT_TRUE(golden->initWithImageFile(kGolden)) << "missing golden " << kGolden;
    ASSERT_EQ(golden->getPixelsWide(), frame.width());
    ASSERT_EQ(golden->getPixelsHigh(), frame.height());
    constexpr int kTolerance = 6;
    int mismatches = 0;
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const engine::Color4B a = frame.pixel(x, y);
            const engine::Color4B b = golden->pixelAt(x, y);
            colours.insert({b.r, b.g, b.b});
            if (std::abs(a.r - b.r) > kTolerance || std::abs(a.g - b.g) > kTolerance ||
                std::abs(a.b - b.b) > kTolerance)
                ++mismatches;
        }
    // Glyph edges may shift by a pixel between FreeType builds; anything more is a layout change.
    EXPECT_LT(mismatches, frame.width() * frame.height() / 500);
    EXPECT_GE(colours.size(), 8u) << "the golden frame is nearly blank";
}

} // namespace
