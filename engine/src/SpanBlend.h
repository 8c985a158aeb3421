#pragma once
// "Over" compositing of rows of premultiplied RGBA pixels, four at a time with SSE2 where the
// machine has it. Every path gives the same bytes as overPixel: exact rounding of x / 255, and
// colour channels saturate (a premultiplied source may carry more colour than alpha, e.g. glows).

#include "PixelMath.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixel {

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

// Premultiplied colour bytes (r, g, b, a) a source is multiplied by, channel by channel.
struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// dst × inv / 255 + src, two channels at a time in 16-bit lanes.
KESTREL_PIXEL_INLINE std::uint32_t overPixel(std::uint32_t src, std::uint32_t dst, std::uint32_t inv) {
    std::uint32_t rb = (dst & 0x00FF00FFu) * inv + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((dst >> 8) & 0x00FF00FFu) * inv + 0x00800080u;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    rb += src & 0x00FF00FFu;
    ag += (src >> 8) & 0x00FF00FFu;
    rb = (rb | (((rb >> 8) & 0x00010001u) * 0xFFu)) & 0x00FF00FFu;
    ag = (ag | (((ag >> 8) & 0x00010001u) * 0xFFu)) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// One pixel; transparent sources leave the target alone, opaque ones replace it.
KESTREL_PIXEL_INLINE void overOne(unsigned char* dst, std::uint32_t src) {
    if (src == 0)
        return;
    std::uint32_t inv = 255u - (src >> 24);
    if (inv == 0) {
        std::memcpy(dst, &src, 4);
        return;
    }
    std::uint32_t d;
    std::memcpy(&d, dst, 4);
    d = overPixel(src, d, inv);
    std::memcpy(dst, &d, 4);
}

KESTREL_PIXEL_INLINE std::uint32_t tintPixel(std::uint32_t px, const Tint& t) {
    std::uint32_t r = static_cast<std::uint32_t>(div255(static_cast<int>(px & 0xFF) * t.r));
    std::uint32_t g = static_cast<std::uint32_t>(div255(static_cast<int>((px >> 8) & 0xFF) * t.g));
    std::uint32_t b = static_cast<std::uint32_t>(div255(static_cast<int>((px >> 16) & 0xFF) * t.b));
    std::uint32_t a = static_cast<std::uint32_t>(div255(static_cast<int>(px >> 24) * t.a));
    return r | (g << 8) | (b << 16) | (a << 24);
}

KESTREL_PIXEL_INLINE std::uint32_t loadPixel(const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

#if defined(__SSE2__)

// Exact round(x / 255) in each 16-bit lane, x in 0..255 × 255.
KESTREL_PIXEL_INLINE __m128i div255x8(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

KESTREL_PIXEL_INLINE __m128i alphaLanes(__m128i px16) {
    px16 = _mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_shufflehi_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3));
}

KESTREL_PIXEL_INLINE __m128i over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
    __m128i invLo = _mm_sub_epi16(k255, alphaLanes(_mm_unpacklo_epi8(s, zero)));
    __m128i invHi = _mm_sub_epi16(k255, alphaLanes(_mm_unpackhi_epi8(s, zero)));
    __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), invLo));
    __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), invHi));
    return _mm_adds_epu8(_mm_packus_epi16(lo, hi), s);
}

KESTREL_PIXEL_INLINE __m128i tint4(__m128i s, __m128i tint16) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tint16));
    __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tint16));
    return _mm_packus_epi16(lo, hi);
}

// Four source pixels over the target: skips all-transparent groups, copies all-opaque ones.
KESTREL_PIXEL_INLINE void overGroup(unsigned char* dst, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF)
        return;
    __m128i opaque = _mm_cmpeq_epi32(_mm_or_si128(s, _mm_set1_epi32(0x00FFFFFF)), _mm_set1_epi32(-1));
    if (_mm_movemask_epi8(opaque) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
        return;
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), over4(s, d));
}

#endif

// n source pixels over n target pixels.
inline void overRow(unsigned char* dst, const unsigned char* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4)
        overGroup(dst + i * 4, _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4)));
#endif
    for (; i < n; ++i)
        overOne(dst + i * 4, loadPixel(src + i * 4));
}

// The same with each source pixel multiplied by the tint first.
inline void overRowTinted(unsigned char* dst, const unsigned char* src, int n, const Tint& t) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i tint16 = _mm_setr_epi16(t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a);
    for (; i + 4 <= n; i += 4)
        overGroup(dst + i * 4, tint4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4)), tint16));
#endif
    for (; i < n; ++i)
        overOne(dst + i * 4, tintPixel(loadPixel(src + i * 4), t));
}

// One colour over n target pixels.
inline void overRowSolid(unsigned char* dst, const Tint& c, int n) {
    std::uint32_t px = static_cast<std::uint32_t>(c.r) | (static_cast<std::uint32_t>(c.g) << 8) |
                       (static_cast<std::uint32_t>(c.b) << 16) | (static_cast<std::uint32_t>(c.a) << 24);
    int i = 0;
#if defined(__SSE2__)
    const __m128i s = _mm_set1_epi32(static_cast<int>(px));
    for (; i + 4 <= n; i += 4)
        overGroup(dst + i * 4, s);
#endif
    for (; i < n; ++i)
        overOne(dst + i * 4, px);
}

} // namespace engine::pixel
