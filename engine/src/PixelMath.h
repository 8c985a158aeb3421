#pragma once
// Byte and float helpers of the pixel pipeline, inlined even in unoptimised builds.

#include "engine/Geometry.h"

#include <cstdint>

namespace engine::pixel {

#if defined(__GNUC__)
#define KESTREL_PIXEL_INLINE inline __attribute__((always_inline))
#define KESTREL_PIXEL_LAMBDA __attribute__((always_inline))
#else
#define KESTREL_PIXEL_INLINE inline
#define KESTREL_PIXEL_LAMBDA
#endif

// Exact round(x / 255) for x in 0..255 * 255.
KESTREL_PIXEL_INLINE int div255(int x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

KESTREL_PIXEL_INLINE std::uint8_t clampByte(int v) {
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// NaN goes to lo.
KESTREL_PIXEL_INLINE float clampf(float v, float lo, float hi) {
    return v > lo ? (v < hi ? v : hi) : lo;
}

// clampf(ceil(v), lo, hi) for whole lo and hi of the int range, without the library call baseline
// x86-64 makes for std::ceil.
KESTREL_PIXEL_INLINE float ceilClamped(float v, float lo, float hi) {
    float c = clampf(v, lo, hi);
    int t = static_cast<int>(c);
    return static_cast<float>(t + (static_cast<float>(t) < c));
}

KESTREL_PIXEL_INLINE std::uint8_t floatToByte(float v) {
    return static_cast<std::uint8_t>(clampf(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Whether the eight-pixel AVX2 paths run: set once from the machine (see PixelAvx2.h).
bool avx2Paths();

inline Color4F toColor4F(const unsigned char* p) {
    constexpr float k = 1.0f / 255.0f;
    return {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
}

} // namespace engine::pixel
