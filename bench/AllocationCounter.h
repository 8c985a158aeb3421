#pragma once
// Counts calls of the global operator new made by the calling thread, so a benchmark can say
// how many heap allocations one frame makes. Worker threads (the HTTP client's) are not counted.

#include <cstdint>

namespace bench_support {

std::uint64_t allocationsOnThisThread();

} // namespace bench_support
