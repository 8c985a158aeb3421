// The plunder's disk for one to six fragments, drawn with placeholder art on a scene of its own (so the
// hub's bars stay out of the frame) and compared with stored frames.
#include "../hub/WorldTestSupport.h"
#include "../model/ModelTestSupport.h"

#include "modes/GameRob.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "support/Golden.h"

using namespace test_support;

namespace {

const std::string kGoldenDir = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/modes/golden/";

class GameRobGoldenTest : public WorldTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        WorldTest::SetUp();
        stage.director()->setPlaceholderArtEnabled(true);
    }
};

TEST_P(GameRobGoldenTest, TheDisk) {
    const int fragments = GetParam();
    ReplyWriter w;
    w.i8(1).i16(1).i32(1);
    // One treasure in one block, with 90 seconds of protection ahead of its fragments.
    test_support::writeItem(w, {.gid = 1, .name = "宝物"});
    w.i32(90).i8(fragments);
    // Status alternates between 0 and 1 and the held count runs 0, 1, 2 out of 2, so the larger
    // disks show lacking and owned fragments side by side.
    for (int i = 0; i < fragments; ++i)
        w.i32(i + 1).i8(i % 2).i32(100 + i).str("碎片" + std::to_string(i + 1)).i16(i % 3).i16(2);
    w.i32(3661).i8(5);
    GameRob* screen = GameRob::create();
    ASSERT_TRUE(screen->gameInit(0));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B{30, 30, 40, 255}), -1);
    scene->addChild(screen);
    stage.run(scene);
    screen->recv_Data_Rob(w.message().get(), 10720);
    // Stops halfway between two one-second ticks, so the time drawn does not hang on a tick's
    // edge: 3661 seconds have become 01:01:00.
    stage.advance(1.5);
    stage.director()->drawFrame();
    // The fragment count picks the stored frame, so 3 fragments are compared with rob_disk_3.png.
    test_support::expectMatchesGolden(*stage.director()->getFrameBuffer(),
                                      kGoldenDir + "rob_disk_" + std::to_string(fragments) + ".png");
}

// The end of Range is exclusive: this runs 1 to 6.
INSTANTIATE_TEST_SUITE_P(OneToSix, GameRobGoldenTest, ::testing::Range(1, 7));

} // namespace
