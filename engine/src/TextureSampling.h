#pragma once
// Reading textures for the rasteriser: texel coordinates in 16.16 fixed point, nearest and
// bilinear samples (one at a time, or four at a time with SSE2 where the texels need no clamp).
// Every path gives the same bytes as fetch().

#include "PixelMath.h"
#include "Rasteriser.h"
#include "SpanBlend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::raster {

using namespace pixel;

// Texture coordinates step in 16.16 fixed point (texels); the clamp keeps them far from overflow
// (textures are at most 8192 texels a side).
KESTREL_PIXEL_INLINE int toFixed(float texels) {
    return static_cast<int>(clampf(texels, -16384.0f, 16384.0f) * 65536.0f);
}

KESTREL_PIXEL_INLINE int clampi(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// a + (b - a) × w / 256 per channel, two channels at a time in 16-bit lanes.
KESTREL_PIXEL_INLINE std::uint32_t lerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    std::uint32_t iw = 256 - w;
    std::uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u) & 0xFF00FF00u;
    return rb | ag;
}

template <TexMode T> KESTREL_PIXEL_INLINE void fetch(const Shading& s, int u, int v, unsigned char* out) {
    if constexpr (T == kNoTexture) {
        out[0] = out[1] = out[2] = out[3] = 255;
    } else if constexpr (T == kNearest) {
        int x = clampi(u >> 16, 0, s.tw - 1);
        int y = clampi(v >> 16, 0, s.th - 1);
        std::memcpy(out, s.tex + (static_cast<std::size_t>(y) * s.tw + x) * 4, 4);
    } else {
        int fx = clampi(u - 32768, 0, (s.tw - 1) << 16);
        int fy = clampi(v - 32768, 0, (s.th - 1) << 16);
        int x0 = fx >> 16, y0 = fy >> 16;
        std::uint32_t wx = (static_cast<std::uint32_t>(fx) >> 8) & 255,
                      wy = (static_cast<std::uint32_t>(fy) >> 8) & 255;
        int x1 = x0 + (x0 + 1 < s.tw), y1 = y0 + (y0 + 1 < s.th);
        const unsigned char* r0 = s.tex + static_cast<std::size_t>(y0) * s.tw * 4;
        const unsigned char* r1 = s.tex + static_cast<std::size_t>(y1) * s.tw * 4;
        std::uint32_t p00, p10, p01, p11;
        std::memcpy(&p00, r0 + x0 * 4, 4);
        std::memcpy(&p10, r0 + x1 * 4, 4);
        std::memcpy(&p01, r1 + x0 * 4, 4);
        std::memcpy(&p11, r1 + x1 * 4, 4);
        // Flat areas (transparent margins, solid fills) need no filtering.
        if (p00 == p10 && p00 == p01 && p00 == p11) {
            std::memcpy(out, &p00, 4);
            return;
        }
        std::uint32_t c = lerpPixel(lerpPixel(p00, p10, wx), lerpPixel(p01, p11, wx), wy);
        std::memcpy(out, &c, 4);
    }
}

// floor(x) and ceil(x) held to [lo, hi], without the library calls baseline x86-64 makes for
// std::floor and std::ceil (NaN gives lo).
KESTREL_PIXEL_INLINE int floorWithin(double x, int lo, int hi) {
    double c = x > lo ? (x < hi ? x : hi) : lo;
    int t = static_cast<int>(c);
    return t - (t > c);
}
KESTREL_PIXEL_INLINE int ceilWithin(double x, int lo, int hi) {
    double c = x > lo ? (x < hi ? x : hi) : lo;
    int t = static_cast<int>(c);
    return t + (t < c);
}

// Narrows [first, last) to pixels i where lo <= c + i × d < hi, for whole numbers c, d, lo and hi
// (16.16 coordinates, exact in doubles): found erring inwards by a pixel at each end, then settled
// pixel by pixel (a pixel left out only takes the clamping path, which gives the same bytes).
KESTREL_PIXEL_INLINE void narrowTo(double c, double d, double lo, double hi, int& first, int& last) {
    if (d == 0) {
        if (c < lo || c >= hi)
            last = first;
        return;
    }
    // Most spans lie inside from end to end (the pixels between follow the line).
    if (first >= last)
        return;
    double head = c + static_cast<double>(first) * d, tail = c + static_cast<double>(last - 1) * d;
    if (head >= lo && head < hi && tail >= lo && tail < hi)
        return;
    double inv = 1.0 / d;
    double t0 = (lo - c) * inv, t1 = (hi - c) * inv;
    int a = ceilWithin(std::min(t0, t1), first - 1, last - 1) + 1;
    int b = floorWithin(std::max(t0, t1), first + 1, last + 1) - 1;
    if (b <= a) {
        last = first; // nothing inside: an empty range where it was
        return;
    }
    auto inside = [&](int i) KESTREL_PIXEL_LAMBDA {
        double x = c + static_cast<double>(i) * d;
        return x >= lo && x < hi;
    };
    while (a > first && inside(a - 1))
        --a;
    while (b < last && inside(b))
        ++b;
    first = a;
    last = b;
}

// Narrows [first, last) to the pixels of a span starting at texel coordinates (u, v) whose samples
// can read a texel that is not fully transparent, erring outwards by a pixel at each end; the
// pixels left out sample nothing but zeros.
KESTREL_PIXEL_INLINE void keepInFences(const ContentFences& f, int u, int v, int& first, int& last) {
    if (f.kind != ContentFences::kFenced) {
        if (f.kind == ContentFences::kClear)
            last = first;
        return;
    }
    const double fu = static_cast<double>(u) - f.shift, fv = static_cast<double>(v) - f.shift;
    if (f.anyFlat) {
        for (int k = 0; k < ContentFences::kCount; ++k) {
            double c = f.nx[k] * fu + f.ny[k] * fv;
            if (f.flat[k] && (c < f.flatLo[k] || c >= f.flatHi[k])) {
                last = first;
                return;
            }
        }
    }
    double lo = first, hi = last;
#if defined(__SSE2__)
    static_assert(ContentFences::kCount % 2 == 0, "fences go two to a register");
    const __m128d u2 = _mm_set1_pd(fu), v2 = _mm_set1_pd(fv);
    __m128d lo2 = _mm_set1_pd(lo), hi2 = _mm_set1_pd(hi);
    for (int k = 0; k < ContentFences::kCount; k += 2) {
        __m128d c = _mm_add_pd(_mm_mul_pd(_mm_load_pd(f.nx + k), u2), _mm_mul_pd(_mm_load_pd(f.ny + k), v2));
        __m128d inv = _mm_load_pd(f.inv + k);
        lo2 = _mm_max_pd(lo2, _mm_mul_pd(_mm_sub_pd(_mm_load_pd(f.lo + k), c), inv));
        hi2 = _mm_min_pd(hi2, _mm_mul_pd(_mm_sub_pd(_mm_load_pd(f.hi + k), c), inv));
    }
    lo = std::max(_mm_cvtsd_f64(lo2), _mm_cvtsd_f64(_mm_unpackhi_pd(lo2, lo2)));
    hi = std::min(_mm_cvtsd_f64(hi2), _mm_cvtsd_f64(_mm_unpackhi_pd(hi2, hi2)));
#else
    for (int k = 0; k < ContentFences::kCount; ++k) {
        double c = f.nx[k] * fu + f.ny[k] * fv;
        lo = std::max(lo, (f.lo[k] - c) * f.inv[k]);
        hi = std::min(hi, (f.hi[k] - c) * f.inv[k]);
    }
#endif
    int a = floorWithin(lo, first + 1, last + 1) - 1;
    int b = ceilWithin(hi, first - 1, last - 1) + 1;
    if (b <= a) {
        last = first;
        return;
    }
    first = a;
    last = b;
}

#if defined(__SSE2__)
// One texel (nearest) or one filtered sample (bilinear) in the low lane; the same bytes as fetch().
template <TexMode T> KESTREL_PIXEL_INLINE __m128i sample(const Shading& s, int u, int v) {
    if constexpr (T == kBilinear) {
        int fx = clampi(u - 32768, 0, (s.tw - 1) << 16);
        int fy = clampi(v - 32768, 0, (s.th - 1) << 16);
        int x0 = fx >> 16, y0 = fy >> 16;
        int wx = (fx >> 8) & 255, wy = (fy >> 8) & 255;
        const unsigned char* r0 = s.tex + (static_cast<std::size_t>(y0) * s.tw + x0) * 4;
        const unsigned char* r1 = y0 + 1 < s.th ? r0 + static_cast<std::size_t>(s.tw) * 4 : r0;
        // Texels as 32-bit lanes: p00 p10 p01 p11 (left and right, upper and lower row).
        __m128i quad;
        if (x0 + 1 < s.tw) {
            quad = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)),
                                      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1)));
        } else {
            // The last column: the texel stands in for its missing right neighbour.
            __m128i column = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(loadPixel(r0))),
                                                _mm_cvtsi32_si128(static_cast<int>(loadPixel(r1))));
            quad = _mm_unpacklo_epi32(column, column);
        }
        // Flat areas (transparent margins, solid fills) need no filtering.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(quad, _mm_shuffle_epi32(quad, 0))) == 0xFFFF)
            return quad;
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
        __m128i left = _mm_unpacklo_epi8(_mm_shuffle_epi32(quad, _MM_SHUFFLE(2, 0, 2, 0)), zero);
        __m128i right = _mm_unpacklo_epi8(_mm_shuffle_epi32(quad, _MM_SHUFFLE(3, 1, 3, 1)), zero);
        __m128i h = _mm_add_epi16(_mm_mullo_epi16(left, _mm_set1_epi16(static_cast<short>(256 - wx))),
                                  _mm_mullo_epi16(right, _mm_set1_epi16(static_cast<short>(wx))));
        h = _mm_srli_epi16(_mm_add_epi16(h, half), 8); // upper row in lanes 0-3, lower in 4-7
        __m128i c = _mm_add_epi16(_mm_mullo_epi16(h, _mm_set1_epi16(static_cast<short>(256 - wy))),
                                  _mm_mullo_epi16(_mm_unpackhi_epi64(h, h), _mm_set1_epi16(static_cast<short>(wy))));
        c = _mm_srli_epi16(_mm_add_epi16(c, half), 8);
        return _mm_packus_epi16(c, c);
    } else {
        unsigned char px[4];
        fetch<T>(s, u, v, px);
        return _mm_cvtsi32_si128(static_cast<int>(loadPixel(px)));
    }
}
#endif

#if defined(__SSE2__)
// lerpPixel on four pixels: a + (b - a) × w / 256 per channel, w given as w and 256 - w in every lane.
KESTREL_PIXEL_INLINE __m128i lerp4(__m128i a, __m128i b, __m128i w16, __m128i iw16) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    // a × (256 - w) + b × w + 128 stays below 65536: exact in 16-bit lanes.
    __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), iw16),
                                             _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), w16)),
                               half);
    __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), iw16),
                                             _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), w16)),
                               half);
    return _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
}
#endif

// A picture stretched upright with one texel per pixel across, on texel centres: each pixel is
// texel rows `upper` and `lower` mixed by w / 256 (bilinear's bytes), tinted when `tint` is given,
// composited over n target pixels.
inline void overRowBetween(unsigned char* dst, const unsigned char* upper, const unsigned char* lower, std::uint32_t w,
                           int n, const Tint* tint) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i w16 = _mm_set1_epi16(static_cast<short>(w)), iw16 = _mm_set1_epi16(static_cast<short>(256 - w));
    const __m128i tint16 = tint ? _mm_setr_epi16(tint->r, tint->g, tint->b, tint->a, tint->r, tint->g, tint->b, tint->a)
                                : _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        __m128i px = lerp4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i * 4)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i * 4)), w16, iw16);
        overGroup(dst + i * 4, tint ? tint4(px, tint16) : px);
    }
#endif
    for (; i < n; ++i) {
        std::uint32_t px = lerpPixel(loadPixel(upper + i * 4), loadPixel(lower + i * 4), w);
        overOne(dst + i * 4, tint ? tintPixel(px, *tint) : px);
    }
}

#if defined(__SSE2__)
// Four bilinear samples whose texel squares all lie inside the texture (no clamping), in the
// same bytes as sample(): weights run through 32-bit multiply-adds.
KESTREL_PIXEL_INLINE __m128i bilinearInside4(const Shading& s, int u, int v, int du, int dv) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi32(128), k256 = _mm_set1_epi32(256),
                  k255 = _mm_set1_epi32(255);
    __m128i us = _mm_add_epi32(_mm_set1_epi32(u - 32768), _mm_setr_epi32(0, du, 2 * du, 3 * du));
    __m128i vs = _mm_add_epi32(_mm_set1_epi32(v - 32768), _mm_setr_epi32(0, dv, 2 * dv, 3 * dv));
    // Texel offsets in the lanes: rows and widths below 8192 multiply exactly as 16-bit pairs.
    __m128i offsets = _mm_slli_epi32(
        _mm_add_epi32(_mm_madd_epi16(_mm_srai_epi32(vs, 16), _mm_set1_epi32(s.tw)), _mm_srai_epi32(us, 16)), 2);
    alignas(16) std::int32_t offset[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(offset), offsets);
    const std::size_t stride = static_cast<std::size_t>(s.tw) * 4;
    auto texelsOf = [&](int k) KESTREL_PIXEL_LAMBDA { // p00 p01 p10 p11
        const unsigned char* r0 = s.tex + offset[k];
        return _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + stride)));
    };
    __m128i t0 = texelsOf(0), t1 = texelsOf(1), t2 = texelsOf(2), t3 = texelsOf(3);
    // Clear margins are common (sprites on transparent ground): nothing to filter.
    __m128i any = _mm_or_si128(_mm_or_si128(t0, t1), _mm_or_si128(t2, t3));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF)
        return zero;
    __m128i wx = _mm_and_si128(_mm_srli_epi32(us, 8), k255), wy = _mm_and_si128(_mm_srli_epi32(vs, 8), k255);
    // (256 - w, w) pairs of 16-bit lanes, one pair per pixel.
    __m128i wxPairs = _mm_or_si128(_mm_sub_epi32(k256, wx), _mm_slli_epi32(wx, 16));
    __m128i wyPairs = _mm_or_si128(_mm_sub_epi32(k256, wy), _mm_slli_epi32(wy, 16));
    auto filter = [&](__m128i texels, __m128i wxv, __m128i wyv) KESTREL_PIXEL_LAMBDA {
        // Bytes paired left with right: p00 p10 per channel, then p01 p11.
        __m128i pairs = _mm_unpacklo_epi8(texels, _mm_unpackhi_epi64(texels, texels));
        __m128i hu = _mm_madd_epi16(_mm_unpacklo_epi8(pairs, zero), wxv);
        __m128i hl = _mm_madd_epi16(_mm_unpackhi_epi8(pairs, zero), wxv);
        hu = _mm_srli_epi32(_mm_add_epi32(hu, half), 8);
        hl = _mm_srli_epi32(_mm_add_epi32(hl, half), 8);
        __m128i h = _mm_packs_epi32(hu, hl);
        __m128i c = _mm_madd_epi16(_mm_unpacklo_epi16(h, _mm_unpackhi_epi64(h, h)), wyv);
        return _mm_srli_epi32(_mm_add_epi32(c, half), 8);
    };
    __m128i c0 = filter(t0, _mm_shuffle_epi32(wxPairs, 0x00), _mm_shuffle_epi32(wyPairs, 0x00));
    __m128i c1 = filter(t1, _mm_shuffle_epi32(wxPairs, 0x55), _mm_shuffle_epi32(wyPairs, 0x55));
    __m128i c2 = filter(t2, _mm_shuffle_epi32(wxPairs, 0xAA), _mm_shuffle_epi32(wyPairs, 0xAA));
    __m128i c3 = filter(t3, _mm_shuffle_epi32(wxPairs, 0xFF), _mm_shuffle_epi32(wyPairs, 0xFF));
    return _mm_packus_epi16(_mm_packs_epi32(c0, c1), _mm_packs_epi32(c2, c3));
}
#endif

} // namespace engine::raster
