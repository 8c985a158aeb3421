#pragma once
// One fuzz input's stay in the engine: the log stays quiet, and its record is emptied when the input
// is done. libFuzzer takes an input whose allocations outlive it for a possible leak and scans the
// whole heap each time, which makes a target that logs a hundred times slower.

#include "engine/Log.h"

class InputScope {
public:
    InputScope() { engine::setLogEcho(false); }
    ~InputScope() { engine::clearLogRecord(); }
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;
};
