#pragma once
// One fuzz input's stay in the engine: the log stays quiet, and its record is emptied and the
// autorelease pool drained when the input is done. libFuzzer takes an input whose allocations outlive
// it for a possible leak and scans the whole heap each time, which makes a target that logs, or that
// leaves the nodes its tidy-up removed to the next frame, many times slower.

#include "engine/Log.h"
#include "engine/Object.h"

class InputScope {
public:
    InputScope() { engine::setLogEcho(false); }
    ~InputScope() {
        engine::clearLogRecord();
        engine::PoolManager::drain();
    }
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;
};
