// The pool behind the bags' records: distinct aligned blocks, reuse of given-back ones, few allocations
// for many records, other sizes left to the global allocator.
#include "model/RecordPool.h"

#include "model/records/Card_Details.h"
#include "model/records/Item_Details.h"

#include "support/AllocationMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The block size that these pools serve. give gets the same size that was passed to take.
constexpr std::size_t kBlock = 200;

TEST(RecordPool, BlocksAreAlignedAndDoNotOverlapAcrossSlabs) {
    RecordPool pool(kBlock);
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 300; ++i) {
        auto* block = static_cast<unsigned char*>(pool.take(kBlock));
        // Where the strictest alignment is 16, blocks laid exactly 200 bytes apart would fail
        // here: 200 leaves 8 over, so every second one would be off.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        // The fill wraps at 256, so block 256 carries the same byte as block 0, while neighbours
        // differ.
        std::memset(block, i & 0xFF, kBlock);
        blocks.push_back(block);
    }
    // Each block still holds its own fill: none was handed out twice or overlaps another.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto fill = static_cast<unsigned char>(i & 0xFF);
        EXPECT_TRUE(std::all_of(blocks[i], blocks[i] + kBlock, [fill](unsigned char c) { return c == fill; }))
            << "block " << i;
    }
    for (unsigned char* block : blocks)
        pool.give(block, kBlock);
}

TEST(RecordPool, AGivenBackBlockIsTheNextTaken) {
    if (!RecordPool::pools())
        GTEST_SKIP() << "sanitizer builds allocate each block on its own";
    RecordPool pool(kBlock);
    void* first = pool.take(kBlock);
    void* second = pool.take(kBlock);
    // second stays out, so first is the one block that has been given back when the next take
    // comes.
    pool.give(first, kBlock);
    EXPECT_EQ(pool.take(kBlock), first);
    // The take above handed first out again, so it is given back a second time here.
    pool.give(first, kBlock);
    pool.give(second, kBlock);
}

TEST(RecordPool, AThousandBlocksTakeAFewDozenAllocationsAndOtherSizesOneEach) {
    if (!RecordPool::pools() || !test_support::AllocationMeter::available())
        GTEST_SKIP() << "needs the pool and allocation counting";
    RecordPool pool(kBlock);
    std::vector<void*> blocks;
    // Reserved before counting starts, so the vector's own growth is not charged to the pool.
    blocks.reserve(1000);
    const std::uint64_t before = test_support::allocationsOnThisThread();
    for (int i = 0; i < 1000; ++i)
        blocks.push_back(pool.take(kBlock));
    // 1000 blocks in at most 40 allocations means at least 25 blocks to an allocation on average.
    EXPECT_LE(test_support::allocationsOnThisThread() - before, 40u);

    // Given back and taken again: no allocation at all.
    for (void* block : blocks)
        pool.give(block, kBlock);
    const std::uint64_t again = test_support::allocationsOnThisThread();
    // The loop variable is a reference, so the vector ends up with the newly taken pointers, in
    // whatever order the pool returns them, and those are given back below.
    for (void*& block : blocks)
        block = pool.take(kBlock);
    EXPECT_EQ(test_support::allocationsOnThisThread(), again);
    for (void* block : blocks)
        pool.give(block, kBlock);

    // A larger size (a type derived from a record) is the global allocator's.
    const std::uint64_t other = test_support::allocationsOnThisThread();
    // 400 bytes do not match the pool's 200, so this take costs exactly one allocation. The give
    // must name 400 as well, to send the block back the same way.
    void* large = pool.take(kBlock * 2);
    EXPECT_EQ(test_support::allocationsOnThisThread(), other + 1);
    pool.give(large, kBlock * 2);
}

TEST(RecordPool, ThreadsTakingAndGivingAtOnceNeverShareABlock) {
    RecordPool pool(kBlock);
    // Each thread takes 20 blocks a round for 200 rounds, 4000 takes in all, and fills them with
    // its own byte. A block handed to both threads at once could show the other's byte when it is
    // checked. The result comes back as a bool, so the expectations run on the main thread.
    const auto work = [&pool](unsigned char fill) {
        for (int round = 0; round < 200; ++round) {
            std::vector<unsigned char*> held;
            for (int i = 0; i < 20; ++i) {
                auto* block = static_cast<unsigned char*>(pool.take(kBlock));
                std::memset(block, fill, kBlock);
                held.push_back(block);
            }
            for (unsigned char* block : held) {
                if (!std::all_of(block, block + kBlock, [fill](unsigned char c) { return c == fill; }))
                    return false;
                pool.give(block, kBlock);
            }
        }
        return true;
    };
    bool firstOk = false;
    std::thread other([&] { firstOk = work(0x5A); });
    const bool secondOk = work(0xA5);
    // join comes before firstOk is read: the other thread writes it, and joining makes that write
    // visible here.
    other.join();
    EXPECT_TRUE(firstOk);
    EXPECT_TRUE(secondOk);
}

TEST(RecordPool, PooledRecordsKeepTheirFieldsThroughCopiesAndRelease) {
    auto item = std::make_unique<Item_Details>();
    item->nickName = "一把锻造精良的长剑，附有火焰之力。";
    item->attributeVec.resize(3);
    auto card = std::make_unique<Card_Details>();
    card->talent = "勇气：攻击提升勇气：攻击提升";
    auto copy = std::make_unique<Item_Details>(*item);
    // The original is released before the checks, so the copy has to stand on its own text and
    // attribute list.
    item.reset();
    EXPECT_EQ(copy->nickName, "一把锻造精良的长剑，附有火焰之力。");
    EXPECT_EQ(copy->attributeVec.size(), 3u);
    EXPECT_EQ(card->talent, "勇气：攻击提升勇气：攻击提升");
}

} // namespace
