#pragma once
// Eight-pixel forms of the "over", tint, row-mix and bilinear steps, for machines with AVX2; built
// into functions marked for AVX2 and called only when the machine has it (pixel::avx2Paths()).
// Every function gives the same bytes as its four-pixel SSE2 form: the same integer steps, each
// 128-bit half holding what one SSE2 register would.

#include "PixelMath.h"
#include "Rasteriser.h"
#include "SpanBlend.h"
#include "TextureSampling.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#define KESTREL_HAS_AVX2_PATHS 1
#include <immintrin.h>
#define KESTREL_AVX2 __attribute__((target("avx2")))
#define KESTREL_AVX2_INLINE inline __attribute__((always_inline, target("avx2")))
#endif

#if defined(KESTREL_HAS_AVX2_PATHS)

namespace engine::pixel::avx2 {

KESTREL_AVX2_INLINE __m256i div255x16(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha word over its four channels, in one byte shuffle.
KESTREL_AVX2_INLINE __m256i alphaLanes(__m256i px16) {
    const __m256i spread = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7, 6,
                                            7, 14, 15, 14, 15, 14, 15, 14, 15);
    return _mm256_shuffle_epi8(px16, spread);
}

KESTREL_AVX2_INLINE __m256i over8(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256(), k255 = _mm256_set1_epi16(255);
    __m256i invLo = _mm256_sub_epi16(k255, alphaLanes(_mm256_unpacklo_epi8(s, zero)));
    __m256i invHi = _mm256_sub_epi16(k255, alphaLanes(_mm256_unpackhi_epi8(s, zero)));
    __m256i lo = div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), invLo));
    __m256i hi = div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), invHi));
    return _mm256_adds_epu8(_mm256_packus_epi16(lo, hi), s);
}

// tint16: r g b a in 16-bit lanes, four times.
KESTREL_AVX2_INLINE __m256i tint8(__m256i s, __m256i tint16) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i lo = div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), tint16));
    __m256i hi = div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), tint16));
    return _mm256_packus_epi16(lo, hi);
}

KESTREL_AVX2_INLINE __m256i tintLanes(const Tint& t) {
    return _mm256_setr_epi16(t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a);
}

// Eight source pixels over the target: skips all-transparent groups, copies all-opaque ones.
KESTREL_AVX2_INLINE void overGroup8(unsigned char* dst, __m256i s) {
    if (_mm256_testz_si256(s, s))
        return;
    __m256i opaque = _mm256_cmpeq_epi32(_mm256_or_si256(s, _mm256_set1_epi32(0x00FFFFFF)), _mm256_set1_epi32(-1));
    if (_mm256_movemask_epi8(opaque) == -1) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), s);
        return;
    }
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), over8(s, d));
}

KESTREL_AVX2_INLINE __m256i load8(const unsigned char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// lerpPixel on eight pixels; w16 and iw16 hold w and 256 - w in every lane.
KESTREL_AVX2_INLINE __m256i lerp8(__m256i a, __m256i b, __m256i w16, __m256i iw16) {
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128);
    __m256i lo = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), iw16),
                                                   _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), w16)),
                                  half);
    __m256i hi = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), iw16),
                                                   _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), w16)),
                                  half);
    return _mm256_packus_epi16(_mm256_srli_epi16(lo, 8), _mm256_srli_epi16(hi, 8));
}

// Lane numbers 0..7; for a group's last k pixels, lanes from k on repeat lane k - 1.
KESTREL_AVX2_INLINE __m256i laneSteps(int k = 8) {
    return _mm256_min_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(k - 1));
}

// Eight pixels in 16-bit lanes where the byte unpacks leave them: pixels 0 1 4 5 in `a`, 2 3 6 7 in `b`.
struct Wide8 {
    __m256i a, b;
};

// The lanes' texel coordinates (16.16) less the half texel a bilinear sample reads back from:
// c - 32768 + step × d, wrapping as the lanes' sums do.
KESTREL_AVX2_INLINE __m256i laneCoordinates(int c, int d, __m256i steps = laneSteps()) {
    return _mm256_add_epi32(_mm256_set1_epi32(c - 32768), _mm256_mullo_epi32(steps, _mm256_set1_epi32(d)));
}

// Eight bilinear samples at the lanes' coordinates (laneCoordinates), whose texel squares all lie
// inside the texture, in the same bytes as bilinearInside4: the same horizontal, then vertical,
// rounded mixes, each exact in 16-bit lanes (255 × 256 + 128 < 65536). False where every texel
// read is clear (the samples are all zero).
KESTREL_AVX2_INLINE bool bilinearInside8(const raster::Shading& s, __m256i us, __m256i vs, Wide8& out) {
    const __m256i zero = _mm256_setzero_si256(), k255 = _mm256_set1_epi32(255);
    const std::size_t stride = static_cast<std::size_t>(s.tw) * 4;
    // Texel offsets from the same 32-bit sums as the lanes: inside a texture of at most 8192 × 8192
    // texels they fit 32 bits.
    __m256i offsets =
        _mm256_slli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vs, 16), _mm256_set1_epi32(s.tw)),
                                           _mm256_srai_epi32(us, 16)),
                          2);
    // Unsigned, so that widening them for the loads costs nothing.
    alignas(32) std::uint32_t offset[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(offset), offsets);
    // Texel pairs (left, right) of one row for pixels a and b in the low half, c and d in the high.
    auto pairs = [&](int a, int b, int c, int d, std::size_t row) __attribute__((always_inline, target("avx2"))) {
        auto pair = [&](int k) __attribute__((always_inline, target("avx2"))) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s.tex + offset[k] + row));
        };
        return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi64(pair(a), pair(b))),
                                       _mm_unpacklo_epi64(pair(c), pair(d)), 1);
    };
    // Pixels 0 1 4 5 and 2 3 6 7, the orders the 16-bit unpacks and the final pack keep.
    __m256i upperA = pairs(0, 1, 4, 5, 0), upperB = pairs(2, 3, 6, 7, 0);
    __m256i lowerA = pairs(0, 1, 4, 5, stride), lowerB = pairs(2, 3, 6, 7, stride);
    __m256i any = _mm256_or_si256(_mm256_or_si256(upperA, upperB), _mm256_or_si256(lowerA, lowerB));
    if (_mm256_testz_si256(any, any))
        return false;
    __m256i wx = _mm256_and_si256(_mm256_srli_epi32(us, 8), k255),
            wy = _mm256_and_si256(_mm256_srli_epi32(vs, 8), k255);
    // A pixel's weight word spread over its four channels: lanes 0 1 (4 5), then 2 3 (6 7).
    const __m256i spreadA = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5, 0, 1, 0, 1, 0, 1, 0, 1, 4,
                                             5, 4, 5, 4, 5, 4, 5);
    const __m256i spreadB = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13, 8, 9, 8, 9, 8, 9,
                                             8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
    const __m256i k256 = _mm256_set1_epi16(256), half = _mm256_set1_epi16(128);
    auto mix = [&](__m256i a, __m256i b, __m256i w, __m256i iw) __attribute__((always_inline, target("avx2"))) {
        __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(a, iw), _mm256_mullo_epi16(b, w));
        return _mm256_srli_epi16(_mm256_add_epi16(sum, half), 8);
    };
    auto filter = [&](__m256i upper, __m256i lower, __m256i spread) __attribute__((always_inline, target("avx2"))) {
        // [left a, left b, right a, right b] per half, so the byte unpacks part left from right.
        upper = _mm256_shuffle_epi32(upper, _MM_SHUFFLE(3, 1, 2, 0));
        lower = _mm256_shuffle_epi32(lower, _MM_SHUFFLE(3, 1, 2, 0));
        __m256i w = _mm256_shuffle_epi8(wx, spread), h = _mm256_shuffle_epi8(wy, spread);
        __m256i iw = _mm256_sub_epi16(k256, w), ih = _mm256_sub_epi16(k256, h);
        __m256i up = mix(_mm256_unpacklo_epi8(upper, zero), _mm256_unpackhi_epi8(upper, zero), w, iw);
        __m256i low = mix(_mm256_unpacklo_epi8(lower, zero), _mm256_unpackhi_epi8(lower, zero), w, iw);
        return mix(up, low, h, ih);
    };
    out.a = filter(upperA, lowerA, spreadA);
    out.b = filter(upperB, lowerB, spreadB);
    return true;
}

KESTREL_AVX2_INLINE Wide8 tintWide8(Wide8 px, __m256i tint16) {
    return {div255x16(_mm256_mullo_epi16(px.a, tint16)), div255x16(_mm256_mullo_epi16(px.b, tint16))};
}

// The "over" of overGroup8 on pixels still in 16-bit lanes, given the target's eight pixels;
// sums past 255 saturate in the pack, as the byte form's saturating add does.
KESTREL_AVX2_INLINE __m256i overWide(Wide8 px, __m256i d) {
    const __m256i zero = _mm256_setzero_si256(), k255 = _mm256_set1_epi16(255);
    __m256i a = div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(k255, alphaLanes(px.a))));
    __m256i b = div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(k255, alphaLanes(px.b))));
    return _mm256_packus_epi16(_mm256_add_epi16(a, px.a), _mm256_add_epi16(b, px.b));
}

KESTREL_AVX2_INLINE bool allOpaque(__m256i s) {
    __m256i opaque = _mm256_cmpeq_epi32(_mm256_or_si256(s, _mm256_set1_epi32(0x00FFFFFF)), _mm256_set1_epi32(-1));
    return _mm256_movemask_epi8(opaque) == -1;
}

// overGroup8 on pixels still in 16-bit lanes.
KESTREL_AVX2_INLINE void overWide8(unsigned char* dst, Wide8 px) {
    __m256i s = _mm256_packus_epi16(px.a, px.b);
    if (_mm256_testz_si256(s, s))
        return;
    auto* out = reinterpret_cast<__m256i*>(dst);
    _mm256_storeu_si256(out, allOpaque(s) ? s : overWide(px, _mm256_loadu_si256(out)));
}

// The same on the group's first pixels only, those of `keep` (firstLanes): the target past them
// is neither read nor written.
KESTREL_AVX2_INLINE void overWide8First(unsigned char* dst, Wide8 px, __m256i keep) {
    __m256i s = _mm256_and_si256(_mm256_packus_epi16(px.a, px.b), keep);
    if (_mm256_testz_si256(s, s))
        return;
    auto* out = reinterpret_cast<int*>(dst);
    bool opaque = allOpaque(_mm256_or_si256(s, _mm256_xor_si256(keep, _mm256_set1_epi32(-1))));
    _mm256_maskstore_epi32(out, keep, opaque ? s : overWide(px, _mm256_maskload_epi32(out, keep)));
}

// Lanes below k set: the first k pixels of a group.
KESTREL_AVX2_INLINE __m256i firstLanes(int k) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(k), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

} // namespace engine::pixel::avx2

#endif

#if defined(KESTREL_HAS_AVX2_PATHS)

namespace engine::pixel::avx2 {

// The rows of SpanBlend.h and TextureSampling.h, eight pixels at a time; the rest as there.
KESTREL_AVX2 inline void overRow(unsigned char* dst, const unsigned char* src, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8)
        overGroup8(dst + i * 4, load8(src + i * 4));
    pixel::overRow(dst + i * 4, src + i * 4, n - i);
}

KESTREL_AVX2 inline void overRowTinted(unsigned char* dst, const unsigned char* src, int n, const Tint& t) {
    const __m256i tint16 = tintLanes(t);
    int i = 0;
    for (; i + 8 <= n; i += 8)
        overGroup8(dst + i * 4, tint8(load8(src + i * 4), tint16));
    pixel::overRowTinted(dst + i * 4, src + i * 4, n - i, t);
}

KESTREL_AVX2 inline void overRowSolid(unsigned char* dst, const Tint& c, int n) {
    std::uint32_t px = static_cast<std::uint32_t>(c.r) | (static_cast<std::uint32_t>(c.g) << 8) |
                       (static_cast<std::uint32_t>(c.b) << 16) | (static_cast<std::uint32_t>(c.a) << 24);
    const __m256i s = _mm256_set1_epi32(static_cast<int>(px));
    int i = 0;
    for (; i + 8 <= n; i += 8)
        overGroup8(dst + i * 4, s);
    pixel::overRowSolid(dst + i * 4, c, n - i);
}

KESTREL_AVX2 inline void overRowBetween(unsigned char* dst, const unsigned char* upper, const unsigned char* lower,
                                        std::uint32_t w, int n, const Tint* tint) {
    const __m256i w16 = _mm256_set1_epi16(static_cast<short>(w)), iw16 = _mm256_set1_epi16(static_cast<short>(256 - w));
    const __m256i tint16 = tint ? tintLanes(*tint) : _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i px = lerp8(load8(upper + i * 4), load8(lower + i * 4), w16, iw16);
        overGroup8(dst + i * 4, tint ? tint8(px, tint16) : px);
    }
    raster::overRowBetween(dst + i * 4, upper + i * 4, lower + i * 4, w, n - i, tint);
}

} // namespace engine::pixel::avx2

#endif
