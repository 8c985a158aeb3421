// The battle's busiest moment drawn by the renderer: twelve cards, six numbers up, the screen shake and two
// particle systems. Once the frame's scratch storage has its size, a drawn frame allocates nothing.
#include "support/AllocationMeter.h"
#include "support/BusyBattle.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(GameBattleDrawnFrame, TheBusiestMomentAllocatesNothing) {
    if (!test_support::allocationCountingAvailable())
        GTEST_SKIP() << "no allocation counting in this build";
    test_support::BusyBattle busy;
    ASSERT_NE(busy.scene, nullptr);
    ASSERT_EQ(busy.battle->getStep(), 3);
    ASSERT_GT(busy.upperSparks->getParticleCount(), 100u);

    engine::Director* director = busy.stage.director();
    director->drawFrame(); // labels rasterise and scratch buffers reach their size
    std::uint64_t drawn = 0;
    for (int i = 0; i < 5; ++i) {
        busy.stage.frame();
        std::uint64_t before = test_support::allocationsOnThisThread();
        director->drawFrame();
        drawn += test_support::allocationsOnThisThread() - before;
    }
    EXPECT_EQ(drawn, 0u);
}

} // namespace
