#pragma once
// A sum or difference of two numbers from the server, as a screen shows it: held to the int range, so a
// lying reply cannot overflow it.

#include <algorithm>
#include <climits>

namespace screen_kit {

inline int heldToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

inline int shownSum(int a, int b) {
    return heldToInt(static_cast<long long>(a) + b);
}

inline int shownDifference(int a, int b) {
    return heldToInt(static_cast<long long>(a) - b);
}

} // namespace screen_kit
