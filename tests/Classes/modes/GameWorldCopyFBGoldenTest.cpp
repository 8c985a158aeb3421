// The chapter map and a chapter's section list in the hub, drawn with placeholder art and compared with stored
// frames. KESTREL_UPDATE_GOLDENS=1 rewrites them (look at them before keeping them).
#include "CampaignTestSupport.h"
#include "support/Golden.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

using namespace test_support;

namespace {

const std::string kGoldenDir = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/modes/golden/";

class GameWorldCopyFBGoldenTest : public CampaignTest {
protected:
    void SetUp() override {
        stage.director()->setPlaceholderArtEnabled(true);
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        CampaignTest::SetUp();
        std::vector<Chapter> chapters = threeChapters();
        chapters[0].chest0 = 1;
        load(chapters);
    }
    void expectFrame(const char* golden) {
        stage.advance(0.5);
        stage.director()->drawFrame();
        test_support::expectMatchesGolden(*stage.director()->getFrameBuffer(), kGoldenDir + golden);
    }
};

TEST_F(GameWorldCopyFBGoldenTest, TheChapterMap) {
    ASSERT_NE(openMap(), nullptr);
    expectFrame("chapter_map.png");
}

TEST_F(GameWorldCopyFBGoldenTest, TheSectionList) {
    ASSERT_NE(openChapter(2), nullptr);
    expectFrame("section_list.png");
}

} // namespace
