// The hub with its bars over an empty screen host, drawn with placeholder art and compared with a stored
// frame, so a layout regression of the bars shows. KESTREL_UPDATE_GOLDENS=1 rewrites the frame (look at it
// before keeping it).
#include "WorldTestSupport.h"
#include "support/Golden.h"

#include "engine/Renderer.h"
#include "engine/Texture2D.h"

using namespace test_support;

namespace {

const std::string kGolden = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/hub/golden/world_hub.png";

class GameWorldGoldenTest : public WorldTest {
protected:
    void SetUp() override {
        stage.director()->setPlaceholderArtEnabled(true);
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        WorldTest::SetUp();
    }
};

TEST_F(GameWorldGoldenTest, TheBarsOverAnEmptyScreenHost) {
    deliver(10100, headline(HeroBytes{}));
    stage.advance(1.2);

    engine::Director* director = stage.director();
    director->drawFrame();
    const engine::FrameBuffer& frame = *director->getFrameBuffer();
    test_support::expectMatchesGolden(frame, kGolden);
}

} // namespace
