// The older result screen: the hub's clearing goto opens it under its tag with the goto's three values.
#include "BattleTestSupport.h"

#include "battle/GameClearing.h"

#include <gtest/gtest.h>

namespace {

using test_support::BattleTest;

TEST_F(BattleTest, TheClearingGotoOpensTheOlderResultScreenWithItsValues) {
    world->gotoClearing(7, 1, 3);
    auto* screen = dynamic_cast<GameClearing*>(world->getScreen(GameClearing::kTag));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getMapID(), 7);
    EXPECT_EQ(screen->getResult(), 1);
    EXPECT_EQ(screen->getStar(), 3);
    EXPECT_TRUE(sent.empty());
}

} // namespace
