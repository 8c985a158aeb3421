// The battle's busiest moment drawn by the renderer: twelve cards, six numbers up, the screen shake and two
// particle systems. Once the frame's scratch storage has its size, a drawn frame allocates nothing.
#include "battle/GameBattle.h"
#include "model/GameData.h"

#include "engine/Director.h"
#include "engine/Particles.h"
#include "engine/PlaceholderArt.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "support/AllocationMeter.h"
#include "support/FightRecordWriter.h"
#include "support/Golden.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

using namespace engine;
namespace fight = test_support::fight;

namespace {

test_support::ReplyWriter fullLineups() {
    test_support::ReplyWriter w;
    w.i8(3).i8(0).i32(1).i32(1).i8(1).i8(3).i32(1);
    for (int side = 0; side < 2; ++side) {
        w.i8(6);
        for (int seat = 0; seat < 6; ++seat)
            w.i8(1)
                .i32(seat + 1)
                .i32(seat + 1)
                .i8(seat == 4 ? 1 : 0)
                .i32(seat + 1)
                .str("将军")
                .i8(80)
                .i8(1)
                .i8(4)
                .i32(9);
    }
    return w;
}

ParticleSystemQuad* sparks(const Point& at) {
    ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(300);
    p->setDuration(-1);
    p->setEmissionRate(600);
    p->setLife(1.0f);
    p->setSpeed(60);
    p->setAngleVar(180);
    p->setStartSize(12);
    p->setEndSize(2);
    p->setPosition(at);
    p->setRandomSeed(7);
    return p;
}

TEST(GameBattleDrawnFrame, TheBusiestMomentAllocatesNothing) {
    if (!test_support::allocationCountingAvailable())
        GTEST_SKIP() << "no allocation counting in this build";
    test_support::Stage stage;
    stage.director()->setPlaceholderArtEnabled(true);
    test_support::useHostPlaceholderSizes();
    auto body = fullLineups().message();
    GameData::getInstance()->recv_Data_Battle_Init(body.get(), 10240);
    GameBattle* battle = GameBattle::create();
    ASSERT_TRUE(battle->gameInit(GameData::getInstance()->battleData.get(), false));
    Scene* scene = Scene::create();
    scene->addChild(battle);
    stage.run(scene);
    Node* field = battle->getChildByTag(GameBattle::kContentTag)->getChildByTag(GameBattle::kBattlefieldTag);
    ParticleSystemQuad* upper = sparks(Point(160, 320));
    field->addChild(upper, 50);
    field->addChild(sparks(Point(160, 140)), 50);
    stage.advance(1.0); // the particles fill up
    fight::Record record;
    fight::Camera& camera = record.bouts[0].cameras[0];
    camera.hits.clear();
    for (int seat = 0; seat < 6; ++seat) {
        fight::Hit hit;
        hit.onAttPos = seat;
        hit.hp = -123456;
        hit.shake = 1;
        hit.attackExt = 1;
        camera.hits.push_back(hit);
    }
    auto fightBody = fight::write(record).message();
    battle->recv_Data_Battle_Fight(fightBody.get(), 10242, 0.1f);
    for (int i = 0; i < 300 && !(battle->getPlaybacking() && battle->getStep() == 3); ++i)
        stage.frame();
    ASSERT_EQ(battle->getStep(), 3);
    stage.frame();
    // Hold the moment: the numbers stay up while frames are drawn.
    stage.director()->getScheduler()->setTimeScale(0.0f);
    ASSERT_GT(upper->getParticleCount(), 100u);

    Director* director = stage.director();
    director->drawFrame(); // labels rasterise and scratch buffers reach their size
    std::uint64_t drawn = 0;
    for (int i = 0; i < 5; ++i) {
        stage.frame();
        std::uint64_t before = test_support::allocationsOnThisThread();
        director->drawFrame();
        drawn += test_support::allocationsOnThisThread() - before;
    }
    EXPECT_EQ(drawn, 0u);
    stage.director()->getScheduler()->setTimeScale(1.0f);
    GameData::purgeInstance();
    engine::setPlaceholderSizes({});
}

} // namespace
