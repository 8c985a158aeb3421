#pragma once
// The battle's busiest moment, for the drawn-frame test and the benchmarks: twelve cards at 640 × 960, six
// hits landed at once with their numbers up, the screen shake and two particle systems of 300 particles,
// with the battle's clock stopped so the moment lasts.

#include "battle/GameBattle.h"
#include "model/GameData.h"

#include "engine/Director.h"
#include "engine/Particles.h"
#include "engine/PlaceholderArt.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include "support/FightRecordWriter.h"
#include "support/Golden.h"
#include "support/ReplyWriter.h"
#include "support/Stage.h"

namespace test_support {

struct BusyBattle {
    Stage stage;
    engine::Scene* scene = nullptr;
    GameBattle* battle = nullptr;
    engine::ParticleSystemQuad* upperSparks = nullptr;

    BusyBattle() {
        stage.director()->setPlaceholderArtEnabled(true);
        useHostPlaceholderSizes();
        auto body = fullLineups().message();
        GameData::getInstance()->recv_Data_Battle_Init(body.get(), 10240);
        battle = GameBattle::create();
        if (battle == nullptr || !battle->gameInit(GameData::getInstance()->battleData.get(), false))
            return;
        scene = engine::Scene::create();
        scene->addChild(battle);
        stage.run(scene);
        engine::Node* field =
            battle->getChildByTag(GameBattle::kContentTag)->getChildByTag(GameBattle::kBattlefieldTag);
        upperSparks = sparks(engine::Point(160, 320));
        field->addChild(upperSparks, 50);
        field->addChild(sparks(engine::Point(160, 140)), 50);
        stage.advance(1.0); // the particles fill up
        auto fightBody = fight::write(sixHits()).message();
        battle->recv_Data_Battle_Fight(fightBody.get(), 10242, 0.1f);
        for (int i = 0; i < 300 && !landed(); ++i)
            stage.frame();
        // The numbers are up and the picture shakes: hold the moment.
        stage.frame();
        stage.director()->getScheduler()->setTimeScale(0.0f);
    }
    ~BusyBattle() {
        stage.director()->getScheduler()->setTimeScale(1.0f);
        GameData::purgeInstance();
        engine::setPlaceholderSizes({});
    }
    BusyBattle(const BusyBattle&) = delete;
    BusyBattle& operator=(const BusyBattle&) = delete;

    // The hits of the first action are playing.
    bool landed() const { return battle != nullptr && battle->getPlaybacking() && battle->getStep() == 3; }

    static ReplyWriter fullLineups() {
        ReplyWriter w;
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

    static fight::Record sixHits() {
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
        return record;
    }

    // Sparks of a hit effect: a few points across, shrinking to nothing.
    static engine::ParticleSystemQuad* sparks(const engine::Point& at) {
        engine::ParticleSystemQuad* p = engine::ParticleSystemQuad::createWithTotalParticles(300);
        p->setDuration(-1);
        p->setEmissionRate(600);
        p->setLife(1.0f);
        p->setSpeed(60);
        p->setSpeedVar(30);
        p->setAngleVar(180);
        p->setStartColor(engine::Color4F{1, 0.6f, 0.2f, 1});
        p->setStartSize(12);
        p->setStartSizeVar(4);
        p->setEndSize(2);
        p->setPosition(at);
        p->setRandomSeed(7);
        return p;
    }
};

} // namespace test_support
