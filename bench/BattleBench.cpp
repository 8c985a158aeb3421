// The busiest moment of a battle at 640 × 960: twelve cards, six hits landing at once with their numbers,
// the screen shake and two particle systems of 300 particles. One frame's update and tree walk, and one
// software-drawn frame, with the battle's clock stopped so the moment lasts (actions and particles still take their
// step).
#include "battle/GameBattle.h"
#include "model/GameData.h"
#include "model/records/BattleData.h"

#include "engine/Director.h"
#include "engine/Particles.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include "support/AllocationMeter.h"
#include "support/FightRecordWriter.h"
#include "support/Golden.h"
#include "support/ReplyWriter.h"
#include "support/Stage.h"

#include "engine/FrameBuffer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace engine;
namespace fight = test_support::fight;

namespace {

test_support::ReplyWriter setUp() {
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
    p->setSpeedVar(30);
    p->setAngleVar(180);
    p->setStartColor(Color4F{1, 0.6f, 0.2f, 1});
    // Sparks of a hit effect: a few points across, shrinking to nothing.
    p->setStartSize(12);
    p->setStartSizeVar(4);
    p->setEndSize(2);
    p->setPosition(at);
    p->setRandomSeed(7);
    return p;
}

// A battle on stage with its six hits landed and the particles full.
struct BusyBattle {
    test_support::Stage stage;
    Scene* scene = nullptr;

    BusyBattle() {
        stage.director()->setPlaceholderArtEnabled(true);
        test_support::useHostPlaceholderSizes();
        auto body = setUp().message();
        GameData::getInstance()->recv_Data_Battle_Init(body.get(), 10240);
        GameBattle* battle = GameBattle::create();
        battle->gameInit(GameData::getInstance()->battleData.get(), false);
        scene = Scene::create();
        scene->addChild(battle);
        stage.run(scene);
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
        Node* field = battle->getChildByTag(GameBattle::kContentTag)->getChildByTag(GameBattle::kBattlefieldTag);
        field->addChild(sparks(Point(160, 320)), 50);
        field->addChild(sparks(Point(160, 140)), 50);
        stage.advance(1.0); // the particles fill up
        auto fightBody = fight::write(record).message();
        battle->recv_Data_Battle_Fight(fightBody.get(), 10242, 0.1f);
        for (int i = 0; i < 300 && !(battle->getPlaybacking() && battle->getStep() == 3); ++i)
            stage.frame();
        // The numbers are up and the picture shakes: hold the moment.
        stage.frame();
        stage.director()->getScheduler()->setTimeScale(0.0f);
    }
    ~BusyBattle() { GameData::purgeInstance(); }
};

void BM_BattleBusiestMomentUpdateAndVisit(benchmark::State& state) {
    BusyBattle busy;
    busy.stage.director()->setDrawingEnabled(false);
    std::uint64_t before = test_support::allocationsOnThisThread();
    for (auto _ : state) {
        busy.stage.frame();
        busy.scene->visit();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(test_support::allocationsOnThisThread() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_BattleBusiestMomentUpdateAndVisit)->Unit(benchmark::kMicrosecond);

void BM_BattleBusiestMomentDrawnFrame(benchmark::State& state) {
    BusyBattle busy;
    Director* director = busy.stage.director();
    director->drawFrame();
    std::uint64_t before = test_support::allocationsOnThisThread();
    for (auto _ : state) {
        director->drawFrame();
        benchmark::DoNotOptimize(director->getFrameBuffer()->data().data());
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(test_support::allocationsOnThisThread() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_BattleBusiestMomentDrawnFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A screenshot of that frame: the straight-alpha copy, the encoding and the file.
void BM_BattleBusiestMomentScreenshot(benchmark::State& state) {
    BusyBattle busy;
    Director* director = busy.stage.director();
    director->drawFrame();
    const std::string path = (std::filesystem::temp_directory_path() / "kestrel_bench_shot.png").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(director->getFrameBuffer()->writePng(path));
    std::error_code ec;
    state.counters["png_bytes"] = static_cast<double>(std::filesystem::file_size(path, ec));
    std::filesystem::remove(path, ec);
}
BENCHMARK(BM_BattleBusiestMomentScreenshot)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
