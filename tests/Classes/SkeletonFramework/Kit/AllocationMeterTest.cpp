#include "Classes/SkeletonFramework/Kit/AllocationMeter.h"

#include <gtest/gtest.h>

#include <string>

// A meter that saw nothing would pass every memory bound.
TEST(AllocationMeter, SeesWhatIsHeldAtOnce) {
    if (!kit_test::AllocationMeter::available())
        GTEST_SKIP() << "no allocation counting in this build";
    constexpr std::size_t kBytes = 1u << 20;
    kit_test::AllocationMeter meter;
    volatile char seen = 0;
    {
        std::string first(kBytes, 'a');
        std::string second(kBytes, 'b');
        seen = static_cast<char>(first[kBytes / 2] + second[kBytes / 3]);
    }
    std::string third(kBytes, 'c');
    seen = third.back();
    static_cast<void>(seen);
    EXPECT_GE(meter.peak(), 2 * kBytes);
    EXPECT_LT(meter.peak(), 3 * kBytes);
}
