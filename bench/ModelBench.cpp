// A large account's initial load: its item bag (1,000 items) and card bag (300 cards) decoded into the
// client model, then its six-seat troop turned into a battle formation. The whole must fit well inside one
// 33 ms frame.
#include "model/GameData.h"
#include "net/DataDealCenter.h"

#include "net/ByteArray.h"
#include "support/AllocationMeter.h"
#include "support/LargeAccount.h"
#include "support/ReplyWriter.h"

#include "engine/Log.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using test_support::LargeAccount;
using test_support::ReplyWriter;

void BM_LargeAccountInventoriesAndFormation(benchmark::State& state) {
    engine::setLogEcho(false);
    DataDealCenter::instanceWithoutSendThread()->actorId = 1;
    const ReplyWriter goods = LargeAccount::goodsReply();
    const ReplyWriter cards = LargeAccount::cardsReply();
    const ReplyWriter troop = LargeAccount::troopReply();
    GameData* model = GameData::getInstance();
    const std::uint64_t before = test_support::allocationsOnThisThread();
    for (auto _ : state) {
        auto goodsBody = goods.message();
        auto cardsBody = cards.message();
        auto troopBody = troop.message();
        model->recv_Conf_Goods(goodsBody.get(), 11002);
        model->recv_Conf_Card(cardsBody.get(), 11003);
        model->recv_Data_TroopsData(troopBody.get(), 10160);
        model->recv_Data_EmbattleData(model->troopsData.get(), {}, 0);
        benchmark::DoNotOptimize(model->embattleData.get());
        // The test log keeps every line; thousands of loads' worth would be timed as the game never sees it.
        state.PauseTiming();
        engine::clearLogRecord();
        state.ResumeTiming();
    }
    // Copying the three bodies in takes three of these.
    state.counters["allocs_per_load"] =
        static_cast<double>(test_support::allocationsOnThisThread() - before) / static_cast<double>(state.iterations());
    if (model->myGoodsKnapsack.size() != LargeAccount::kItems || model->myCardsKnapsack.size() != LargeAccount::kCards)
        state.SkipWithError("the inventories did not decode whole");
    GameData::purgeInstance();
    engine::clearLogRecord();
    engine::setLogEcho(true);
}

BENCHMARK(BM_LargeAccountInventoriesAndFormation)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
