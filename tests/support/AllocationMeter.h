#pragma once
// What the code under test allocates: how many allocations the calling thread made, and the most
// heap bytes held at once since a meter was made. Linked only into the programs that measure, as it
// replaces the global allocator there.
//
// Plain builds replace every form of the global operator new and delete: they count calls of
// operator new, and bytes as malloc's usable size of each block; malloc called directly (C
// libraries) is not seen. Sanitizer builds keep the sanitizer's operator new, which checks what
// ours would hide, and count through its malloc and free hooks instead: every heap allocation,
// malloc included, in bytes as requested. A build that cannot count says so through available().

#include <cstddef>
#include <cstdint>

namespace test_support {

// False when this build cannot count: every count and meter then reads 0.
bool allocationCountingAvailable();
// Allocations the calling thread has made since it started; every thread counts here.
std::uint64_t allocationsOnThisThread();

// A thread that is not counted (a test server's, whose copies are not the code under test's)
// is left out of every meter, both what it allocates and what it frees: a block allocated on one
// side of that line and freed on the other is miscounted.
void setThisThreadCounted(bool counted);

// Bytes held by all counted threads, against what they held when the meter was made. One meter
// at a time.
class AllocationMeter {
public:
    AllocationMeter();
    // The most held at once since the meter was made, above what was held then.
    std::size_t peak() const;
    // What is held now above what was held then (below it is negative).
    long long held() const;
    static bool available() { return allocationCountingAvailable(); }

private:
    long long m_start;
};

} // namespace test_support
