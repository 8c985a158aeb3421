#pragma once
// Counts calls of the global operator new made by the calling thread, so a test or a benchmark
// can say how many heap allocations one frame makes. Worker threads (the HTTP client's) are not
// counted. Sanitizer builds keep their own operator new: there nothing is counted.

#include <cstdint>

namespace test_support {

// False in sanitizer builds, where the count stays 0.
bool allocationCountingAvailable();
std::uint64_t allocationsOnThisThread();

} // namespace test_support
