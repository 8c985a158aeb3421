#pragma once
// A property of a fuzz target that must hold: a failed check names its line and ends the run where the
// fuzzer sees it.

#include <cstdio>
#include <cstdlib>

// The builtins name the caller's line (clang 14 has no std::source_location).
inline void fuzzCheck(bool ok, const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    if (ok)
        return;
    std::fprintf(stderr, "fuzz check failed at %s:%u\n", file, line);
    std::abort();
}
