#pragma once
// Sums and differences of 32-bit numbers that come from outside (a lying reply may send the type's ends):
// the result stops at the type's end instead of wrapping.

#include <algorithm>
#include <cstdint>
#include <limits>

inline std::int32_t saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

inline std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    return saturated(std::int64_t{a} + b);
}

inline std::int32_t saturatingSub(std::int32_t a, std::int32_t b) {
    return saturated(std::int64_t{a} - b);
}
