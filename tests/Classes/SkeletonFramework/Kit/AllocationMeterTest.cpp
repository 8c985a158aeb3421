#include "support/AllocationMeter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace {

// Where a block's address escapes to, so the compiler cannot leave its allocation out.
void* volatile s_escaped = nullptr;

} // namespace

// A meter that saw nothing would pass every memory bound.
TEST(AllocationMeter, SeesWhatIsHeldAtOnce) {
    if (!test_support::AllocationMeter::available())
        GTEST_SKIP() << "no allocation counting in this build";
    constexpr std::size_t kBytes = 1u << 20;
    test_support::AllocationMeter meter;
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

// The test server's thread leaves itself out; a thread that does not is seen like any other.
TEST(AllocationMeter, LeavesOutOnlyAThreadThatIsNotCounted) {
    if (!test_support::AllocationMeter::available())
        GTEST_SKIP() << "no allocation counting in this build";
    constexpr std::size_t kBytes = 1u << 20;
    const auto holdABlock = [](bool counted) {
        test_support::setThisThreadCounted(counted);
        std::unique_ptr<char[]> block(new char[kBytes]);
        s_escaped = block.get();
    };
    std::size_t uncounted = 0;
    {
        test_support::AllocationMeter meter;
        std::thread(holdABlock, false).join();
        uncounted = meter.peak();
    }
    test_support::AllocationMeter meter;
    std::thread(holdABlock, true).join();
    EXPECT_LT(uncounted, kBytes);
    EXPECT_GE(meter.peak(), kBytes);
}

// A steady frame is held to no allocation at all, so one must show as one, and another thread's not
// at all.
TEST(AllocationMeter, CountsTheCallingThreadsAllocations) {
    if (!test_support::allocationCountingAvailable())
        GTEST_SKIP() << "no allocation counting in this build";
    constexpr int kWorkerAllocations = 100;
    const std::uint64_t before = test_support::allocationsOnThisThread();
    auto one = std::make_unique<int>(1);
    s_escaped = one.get();
    EXPECT_EQ(test_support::allocationsOnThisThread() - before, 1u);

    std::uint64_t worker = 0;
    const std::uint64_t beforeWorker = test_support::allocationsOnThisThread();
    std::thread([&worker] {
        const std::uint64_t start = test_support::allocationsOnThisThread();
        for (int i = 0; i < kWorkerAllocations; ++i) {
            auto each = std::make_unique<int>(i);
            s_escaped = each.get();
        }
        worker = test_support::allocationsOnThisThread() - start;
    }).join();
    EXPECT_EQ(worker, static_cast<std::uint64_t>(kWorkerAllocations));
    EXPECT_LT(test_support::allocationsOnThisThread() - beforeWorker, static_cast<std::uint64_t>(kWorkerAllocations));
}
