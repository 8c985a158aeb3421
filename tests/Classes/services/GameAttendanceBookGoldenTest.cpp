// The sign-in book on its login tab, drawn with placeholder art on a scene of its own (so the hub's bars
// stay out of the frame) and compared with a stored frame.
#include "../hub/WorldTestSupport.h"

#include "services/GameAttendanceBook.h"

#include "model/GameData.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "support/Golden.h"

using namespace test_support;

namespace {

const std::string kGoldenDir = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/services/golden/";

class GameAttendanceBookGoldenTest : public WorldTest {
protected:
    void SetUp() override {
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        WorldTest::SetUp();
        stage.director()->setPlaceholderArtEnabled(true);
    }
};

TEST_F(GameAttendanceBookGoldenTest, TheLoginTab) {
    ReplyWriter w;
    w.i8(3).i8(1).i32(0).i8(1).i8(0).i8(3);
    for (int rid = 1; rid <= 3; ++rid) {
        w.i32(rid).str("第" + std::to_string(rid) + "天").str("").i8(rid == 2 ? 1 : rid == 1 ? 2 : 0).i8(rid);
        for (int k = 0; k < rid; ++k)
            w.reward(1, "金币", 1000 * (k + 1));
    }
    deliver(10210, w);
    GameAttendanceBook* screen = GameAttendanceBook::create();
    ASSERT_TRUE(screen->gameInit(GameData::getInstance()->attendanceBook.get(), 0));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B{30, 30, 40, 255}), -1);
    scene->addChild(screen);
    stage.run(scene);
    stage.advance(0.5);
    stage.director()->drawFrame();
    test_support::expectMatchesGolden(*stage.director()->getFrameBuffer(), kGoldenDir + "attendance_book_login.png");
}

} // namespace
