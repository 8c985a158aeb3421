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
#include "support/BusyBattle.h"

#include "engine/FrameBuffer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace engine;

namespace {

using test_support::BusyBattle;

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
