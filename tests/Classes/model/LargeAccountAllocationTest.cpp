// How many allocations a large account's initial load makes: the bags and the formation built from them.
#include "ModelTestSupport.h"

#include "support/AllocationMeter.h"
#include "support/LargeAccount.h"

#include "model/RecordPool.h"
#include "net/ByteArray.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace test_support;

class LargeAccountLoad : public ModelTest {};

TEST_F(LargeAccountLoad, StaysWithinItsAllocationBudget) {
    if (!AllocationMeter::available())
        GTEST_SKIP() << "no allocation counting in this build";
    const ReplyWriter goods = LargeAccount::goodsReply();
    const ReplyWriter cards = LargeAccount::cardsReply();
    const ReplyWriter troop = LargeAccount::troopReply();
    auto goodsBody = goods.message();
    auto cardsBody = cards.message();
    auto troopBody = troop.message();
    GameData* model = gd();

    const std::uint64_t before = allocationsOnThisThread();
    model->recv_Conf_Goods(goodsBody.get(), 11002);
    model->recv_Conf_Card(cardsBody.get(), 11003);
    model->recv_Data_TroopsData(troopBody.get(), 10160);
    model->recv_Data_EmbattleData(model->troopsData.get(), {}, 0);
    const std::uint64_t allocations = allocationsOnThisThread() - before;

    ASSERT_EQ(model->myGoodsKnapsack.size(), static_cast<std::size_t>(LargeAccount::kItems));
    ASSERT_EQ(model->myCardsKnapsack.size(), static_cast<std::size_t>(LargeAccount::kCards));
    ASSERT_NE(model->embattleData, nullptr);
    // Guards against regressions: a little above what the load makes now, the records' slabs included. Most
    // of what is left is one block per non-empty attribute list and per text too long to be held inline.
    // Sanitizer builds give each record a block of its own instead of a share of a slab.
    constexpr std::uint64_t kBudget = 11650;
    const std::uint64_t records =
        RecordPool::pools() ? 0 : static_cast<std::uint64_t>(LargeAccount::kItems + LargeAccount::kCards);
    EXPECT_LE(allocations, kBudget + records);
}

} // namespace
