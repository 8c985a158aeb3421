// The battle mid-fight with placeholder art, drawn by the renderer and compared with a stored frame, so a
// layout regression shows: both lineups, a boss, a grave, six numbers up and the HUD. KESTREL_UPDATE_GOLDENS=1
// rewrites the frame.
#include "battle/GameBattle.h"
#include "model/GameData.h"

#include "engine/Director.h"
#include "engine/PlaceholderArt.h"
#include "engine/Scene.h"
#include "support/FightRecordWriter.h"
#include "support/Golden.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

using namespace engine;
namespace fight = test_support::fight;

namespace {

// Both paths start from the source directory macro and not from the working directory of the run.
const std::string kGolden = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/battle/golden/battle_mid_fight.png";
const std::string kDefeatGolden = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/battle/golden/battle_defeat.png";

// Writes the battle's set-up reply with two sides of six seats. The fields must keep this order,
// since the body has no names or markers to find them by.
test_support::ReplyWriter setUp() {
    test_support::ReplyWriter w;
    w.i8(3).i8(0).i32(1).i32(1).i8(1).i8(3).i32(1);
    for (int side = 0; side < 2; ++side) {
        w.i8(6);
        for (int seat = 0; seat < 6; ++seat) {
            // The enemy's last seat is empty: a single 0 stands for it and no card fields may
            // follow, or every later read would shift.
            if (side == 1 && seat == 5) {
                w.i8(0);
                continue;
            }
            // HP falls by ten per seat, from 90 on seat 0 to 40 on seat 5; seat 2 of the first
            // side has 0 instead.
            const int hp = side == 0 && seat == 2 ? 0 : 90 - seat * 10;
            w.i8(1).i32(seat + 1).i32(seat + 1).i8(side == 0 && seat == 1 ? 1 : 0).i32(seat + 1).str("将");
            w.i8(hp).i8(1).i8(seat % 6).i32(9);
        }
    }
    return w;
}

TEST(GameBattleGolden, MidFightWithPlaceholderArt) {
    test_support::Stage stage;
    // Art and sizes are set before the battle is created, so the nodes it builds already find
    // them.
    stage.director()->setPlaceholderArtEnabled(true);
    test_support::useHostPlaceholderSizes();
    auto body = setUp().message();
    // Fills battleData, which gameInit takes below, so the reply has to be read first.
    GameData::getInstance()->recv_Data_Battle_Init(body.get(), 10240);
    GameBattle* battle = GameBattle::create();
    ASSERT_TRUE(battle->gameInit(GameData::getInstance()->battleData.get(), false));
    Scene* scene = Scene::create();
    scene->addChild(battle);
    stage.run(scene);
    fight::Record record;
    fight::Camera& camera = record.bouts[0].cameras[0];
    // The default camera brings its own hit; cleared, so that only the five below play.
    camera.hits.clear();
    // Stops at seat 4, because the enemy's seat 5 is empty in the set-up.
    for (int seat = 0; seat < 5; ++seat) {
        fight::Hit hit;
        hit.onAttPos = seat;
        hit.hp = -1000 * (seat + 1);
        hit.hpPer = 20;
        hit.attackExt = 1;
        camera.hits.push_back(hit);
    }
    auto fightBody = fight::write(record).message();
    battle->recv_Data_Battle_Fight(fightBody.get(), 10242, 0.1f);
    for (int i = 0; i < 300 && !(battle->getPlaybacking() && battle->getStep() == 3); ++i)
        stage.frame();
    // Also catches a loop that ran out of its 300 frames without reaching the hits.
    ASSERT_EQ(battle->getStep(), 3);
    // The stored picture belongs to exactly this frame; running more or fewer frames here moves
    // the animations and breaks the match.
    stage.frame();

    Director* director = stage.director();
    director->drawFrame();
    test_support::expectMatchesGolden(*director->getFrameBuffer(), kGolden);
    // The game data and the placeholder sizes are global and there is no fixture to reset them, so
    // the test does it by hand.
    GameData::purgeInstance();
    engine::setPlaceholderSizes({});
}

// A lost turn: the defeat panel with its banner and four buttons over the battle.
TEST(GameBattleGolden, DefeatPanelWithPlaceholderArt) {
    test_support::Stage stage;
    stage.director()->setPlaceholderArtEnabled(true);
    test_support::useHostPlaceholderSizes();
    auto body = setUp().message();
    GameData::getInstance()->recv_Data_Battle_Init(body.get(), 10240);
    GameBattle* battle = GameBattle::create();
    ASSERT_TRUE(battle->gameInit(GameData::getInstance()->battleData.get(), false));
    Scene* scene = Scene::create();
    scene->addChild(battle);
    stage.run(scene);
    fight::Record record;
    // With no bouts there is nothing to play, and result 0 leads straight to the defeat panel.
    record.bouts.clear();
    record.result = 0;
    record.star = 0;
    auto fightBody = fight::write(record).message();
    battle->recv_Data_Battle_Fight(fightBody.get(), 10242, 0.1f);
    stage.advance(2.0);
    // Makes sure the panel is up before the picture is compared, so a missing panel is reported as
    // such and not as a difference in the image.
    ASSERT_NE(battle->getChildByTag(GameBattle::kContentTag)->getChildByTag(GameBattle::kResultTag), nullptr);

    Director* director = stage.director();
    director->drawFrame();
    test_support::expectMatchesGolden(*director->getFrameBuffer(), kDefeatGolden);
    GameData::purgeInstance();
    engine::setPlaceholderSizes({});
}

} // namespace
