#pragma once
// A property of a fuzz target that must hold: a failed check ends the run where the fuzzer sees it.

#include <cstdlib>

inline void fuzzCheck(bool ok) {
    if (!ok)
        std::abort();
}
