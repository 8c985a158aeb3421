// A large account's initial load: its item bag (1,000 items) and card bag (300 cards) decoded into the
// client model, then its six-seat troop turned into a battle formation. The whole must fit well inside one
// 33 ms frame.
#include "model/GameData.h"
#include "net/DataDealCenter.h"

#include "net/ByteArray.h"
#include "support/AllocationMeter.h"
#include "support/ReplyWriter.h"

#include "engine/Log.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using test_support::ReplyWriter;

constexpr int kItems = 1000;
constexpr int kCards = 300;
constexpr int kSeats = 6;

void writeItem(ReplyWriter& w, int i) {
    w.i32(100000 + i)
        .i32(2000 + i % 150)
        .i8(1)
        .i8(i % 5)
        .i16(i % 17)
        .i8(0)
        .i8(i % 2)
        .i8(0)
        .str("精炼长剑" + std::to_string(i));
    w.i32(40000 + i).i32(50000 + i).i32(1 + i % 40).i8(i % 7).i8(1).i8(i % 6).i8(2).i32(0).i32(0).i16(1 + i % 99);
    w.i8(1).i8(0).i8(0).i8(0).i8(0);
    w.i8(2).i8(1).str("攻击").i32(120).i8(2).str("防御").i32(80);
    w.i8(1).i8(3).str("暴击").i32(5);
    w.i8(1).i8(4).str("闪避").i32(3);
    w.i8(1).str("缘分").i8(0).str("与同伴一起上阵").i32(901);
    w.i8(1).i32(801).str("烈焰套装").str("两件：攻击+100").str("四件：暴击+5%");
    w.i8(0);
    w.str("一把锻造精良的长剑，附有火焰之力。");
}

void writeCard(ReplyWriter& w, int i) {
    w.i32(500000 + i).i32(3000 + i % 80).i8(1).str("剑士" + std::to_string(i)).i32(1).i32(2).i32(3).i32(1 + i % 60);
    w.i8(i % 4).i8(i % 7).i8(i % 3).i32(1500 + i).i32(300 + i).str("勇气：攻击提升").i32(77);
    w.i8(0).i8(0).i8(0).i8(0).i8(0).i32(0);
    w.i8(3).i8(0).str("生命").i32(1500).i8(1).str("攻击").i32(300).i8(2).str("防御").i32(200);
    w.i8(4);
    for (int s = 0; s < 4; ++s)
        w.str("烈焰斩").i8(0).str("对单体造成150%伤害").i32(s);
    w.i8(2).str("兄弟").i8(0).str("与关羽同时上阵").i32(0).str("师徒").i8(0).str("与诸葛亮同时上阵").i32(1);
    w.str("来自北方的剑士，擅长近身作战。");
}

ReplyWriter goodsReply() {
    ReplyWriter w;
    w.i16(kItems);
    for (int i = 0; i < kItems; ++i)
        writeItem(w, i);
    return w;
}

ReplyWriter cardsReply() {
    ReplyWriter w;
    w.i16(kCards);
    for (int i = 0; i < kCards; ++i)
        writeCard(w, i);
    return w;
}

ReplyWriter troopReply() {
    ReplyWriter w;
    w.i8(kSeats);
    for (int seat = 0; seat < kSeats; ++seat) {
        w.i8(seat).str("上阵").i8(1).i32(500000 + seat * 7).i8(0).i8(2);
        for (int suit = 0; suit < 2; ++suit) {
            for (int v = 0; v < 5; ++v)
                w.i32(1000 + v);
            for (int d = 0; d < 4; ++d)
                w.i8(d % 2).str("缘分");
            w.i8(6);
            for (int slot = 0; slot < 6; ++slot)
                w.i8(1).i32(100000 + seat * 12 + suit * 6 + slot).str("装备").i8(slot).i32(40200).i32(0);
        }
    }
    return w;
}

void BM_LargeAccountInventoriesAndFormation(benchmark::State& state) {
    engine::setLogEcho(false);
    DataDealCenter::instanceWithoutSendThread()->actorId = 1;
    const ReplyWriter goods = goodsReply();
    const ReplyWriter cards = cardsReply();
    const ReplyWriter troop = troopReply();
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
    }
    // Copying the three bodies in takes three of these.
    state.counters["allocs_per_load"] =
        static_cast<double>(test_support::allocationsOnThisThread() - before) / static_cast<double>(state.iterations());
    if (model->myGoodsKnapsack.size() != kItems || model->myCardsKnapsack.size() != kCards)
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
