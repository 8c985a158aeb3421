#pragma once
// Wall-clock milliseconds as the widgets read them: from the engine's one clock, so virtual time
// in tests and headless runs.

#include <cstdint>

// Milliseconds since the epoch.
std::int64_t curNanoTime();
