// The shop's and top-up's price and bar maths.
#include "services/MarketKit.h"

#include <gtest/gtest.h>

namespace {

TEST(MarketKitTest, TheDiscountedPriceIsRoundedUpTenths) {
    struct Case {
        int price, discount, expected;
    };
    // Charges the given tenths of the price and counts a remainder as one more: 99 at 5 is 49.5
    // and costs 50, and 65535 at 9 is 58981.5 and costs 58982. A discount of 0, -3 or 10 leaves
    // the price whole.
    const Case cases[] = {{99, 0, 99},  {99, -3, 99}, {99, 5, 50}, {7, 10, 7},
                          {100, 8, 80}, {1, 1, 1},    {0, 5, 0},   {65535, 9, 58982}};
    for (const Case& c : cases)
        EXPECT_EQ(market_kit::discountedPrice(c.price, c.discount), c.expected) << c.price << " at " << c.discount;
}

TEST(MarketKitTest, TheRechargeBarMovesInWholePercentsAndStopsAtFull) {
    struct Case {
        int accumulated, needed, expected;
    };
    // Fractions are cut, so 999 of 1000 gives 99. A need of 0 counts as full, and in the last case
    // accumulated times 100 would not fit a 32-bit int.
    const Case cases[] = {{150, 1000, 15}, {999, 1000, 99}, {1200, 1000, 100},           {0, 1000, 0},
                          {-5, 1000, 0},   {5, 0, 100},     {2000000000, 2100000000, 95}};
    for (const Case& c : cases)
        EXPECT_EQ(market_kit::rechargePercent(c.accumulated, c.needed), c.expected) << c.accumulated << "/" << c.needed;
}

TEST(MarketKitTest, TheCurrencyIconFollowsTheCostKind) {
    EXPECT_STREQ(market_kit::currencyIcon(0), "forGui/cIcon02");
    EXPECT_STREQ(market_kit::currencyIcon(1), "forGui/cIcon03");
    EXPECT_STREQ(market_kit::currencyIcon(-7), "forGui/cIcon04");
}

} // namespace
