// A popup with rich text over a colour layer, drawn by the renderer and compared with a stored
// frame, so a layout regression shows. KESTREL_UPDATE_GOLDENS=1 rewrites the frame (look at it
// before keeping it).
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"

#include "Classes/SkeletonFramework/Kit/OverlaySupport/OverlayScene.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "support/Golden.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>

using namespace engine;

namespace {

const std::string kGolden =
    std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/SkeletonFramework/Kit/PopUp/golden/popup_rich_text.png";

} // namespace

TEST(GamePopUpGolden, RichTextPopupOverAColourLayer) {
    test_support::Stage stage;
    test_support::useFixtureArt();
    Scene* scene = test_support::pollingScene();
    scene->addChild(LayerColor::create(Color4B{40, 70, 110, 255}), -1);
    stage.run(scene);

    GamePopUpData record(GamePopUpData::kTwoButtons,
                         "<html><t>装备强化成功<t/><c>255,220,80<c/><html/><html><t> 攻击力 +128<t/><html/>");
    GamePopUpManage::getInstance()->addGameCueDate(record);
    stage.advance(0.5);
    ASSERT_TRUE(GamePopUpManage::getInstance()->isShow());

    Director* director = stage.director();
    director->drawFrame();
    test_support::expectMatchesGolden(*director->getFrameBuffer(), kGolden);
    GamePopUpManage::purgeInstance();
}
