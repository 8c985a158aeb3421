// The packaged opening battle at its first hit, with placeholder art, compared with a stored frame:
// three bandits above, the player's three below, on the role-creation scene's root layer.
// KESTREL_UPDATE_GOLDENS=1 rewrites the frame.
#include "tutorial/GameGuideManage.h"

#include "battle/GameBattle.h"
#include "hub/EntryScene.h"
#include "hub/WorldScreens.h"
#include "model/GameData.h"

#include "Classes/SkeletonFramework/Kit/KitFiles.h"
#include "support/Golden.h"
#include "support/Stage.h"

#include "engine/Director.h"
#include "engine/PlaceholderArt.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

namespace {

// What the test set up goes, also when it stops early.
struct Cleanup {
    ~Cleanup() {
        WorldScreens::reset();
        GameGuideManage::purgeInstance();
        GameData::purgeInstance();
        engine::setPlaceholderSizes({});
    }
};

const std::string kGolden = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/tutorial/golden/opening_battle.png";
} // namespace

TEST(GameGuideBattleGolden, TheOpeningBattleAtItsFirstHit) {
    test_support::Stage stage;
    test_support::KitFiles files;
    const Cleanup cleanup;
    for (const char* name : {"text/cg.plist", "text/cg_init.csv", "text/cg_bout_0.csv", "text/cg_bout_1.csv",
                             "dialogue/aside.csv", "dialogue/aside_l.csv"})
        files.packaged(name, test_support::KitFiles::read(test_support::kAssets + name));
    stage.director()->setPlaceholderArtEnabled(true);
    test_support::useHostPlaceholderSizes();
    registerGameBattleScreen();
    engine::Layer* root = engine::Layer::create();
    stage.run(entry_scene::sceneWithRoot(root, false));
    stage.frame();

    ASSERT_TRUE(GameGuideManage::getInstance()->playScriptedBattle(3));
    auto* battle = dynamic_cast<GameBattle*>(root->getChildByTag(3));
    ASSERT_NE(battle, nullptr);
    const engine::Size window = stage.director()->getWinSize();
    for (int i = 0; i < 600 && !(battle->getPlaybacking() && battle->getStep() == 3); ++i) {
        stage.frame();
        // The opening aside waits for the player to read it.
        if (i % 15 == 14)
            stage.tap(engine::Point(window.width / 2, window.height / 2));
    }
    ASSERT_EQ(battle->getStep(), 3);
    stage.frame();

    engine::Director* director = stage.director();
    director->drawFrame();
    test_support::expectMatchesGolden(*director->getFrameBuffer(), kGolden);
    root->removeAllChildren();
}
