// The rasteriser stays optimised in unoptimised (default) builds, so debug runs remain interactive.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif

#include "Rasteriser.h"

#include "PixelAvx2.h"
#include "SpanBlend.h"
#include "TextureSampling.h"

#include "engine/PixelPaths.h"

#include "engine/ShaderProgram.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace engine {

namespace {

// The init call fills in the processor data that the query reads, which matters if this runs
// before the runtime's own constructors have done so.
bool machineHasAvx2() {
#if defined(KESTREL_HAS_AVX2_PATHS)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// The static is set on first use, so the wide paths start switched on wherever the processor has
// them. Returning a reference lets setAvx2PixelPaths change the same flag.
bool& avx2Switch() {
    static bool on = machineHasAvx2();
    return on;
}

} // namespace

bool pixel::avx2Paths() {
    return avx2Switch();
}

// Kept apart from the switch, so the answer stays the same after the paths are turned off.
bool avx2PixelPathsAvailable() {
    static const bool available = machineHasAvx2();
    return available;
}

// Returns the state now in effect, which is false when the paths were asked for on a machine
// without them.
bool setAvx2PixelPaths(bool on) {
    avx2Switch() = on && avx2PixelPathsAvailable();
    return avx2Switch();
}

} // namespace engine

namespace engine::raster {

using namespace pixel;

namespace {

// Clamping comes before rounding, so 255 plus a half truncates back to 255 and the result fits a
// byte.
KESTREL_PIXEL_INLINE int colorByte(float v) {
    return static_cast<int>(clampf(v, 0.0f, 255.0f) + 0.5f);
}

constexpr unsigned char kOpaqueWhite[4] = {255, 255, 255, 255};

// Where shaded pixels go: a row for a later blend pass, or straight "over" the target.
struct ToRow {
    unsigned char* out;
    KESTREL_PIXEL_INLINE void put(int i, const unsigned char* px) const { std::memcpy(out + i * 4, px, 4); }
};
// Putting the same pixel twice would composite it twice, so a span must visit a pixel once.
struct OverTarget {
    unsigned char* dst;
    KESTREL_PIXEL_INLINE void put(int i, const unsigned char* px) const { overOne(dst + i * 4, loadPixel(px)); }
};

#if defined(__SSE2__)
// Texture (× a constant colour) over the target, tinted and composited four pixels at a time.
template <TexMode T, ColorMode C>
void shadeOverInGroups(const Shading& s, int u, int v, int du, int dv, int n, unsigned char* dst) {
    const Tint tint{static_cast<std::uint8_t>(s.cr), static_cast<std::uint8_t>(s.cg), static_cast<std::uint8_t>(s.cb),
                    static_cast<std::uint8_t>(s.ca)};
    // One pixel's four tint channels, repeated to fill eight 16-bit lanes, so two widened pixels
    // can be multiplied at once.
    const __m128i tint16 = _mm_setr_epi16(s.cr, s.cg, s.cb, s.ca, s.cr, s.cg, s.cb, s.ca);
    auto one = [&](int i) KESTREL_PIXEL_LAMBDA {
        auto px = static_cast<std::uint32_t>(_mm_cvtsi128_si32(sample<T>(s, u + i * du, v + i * dv)));
        if constexpr (C == kConstantColor)
            px = tintPixel(px, tint);
        overOne(dst + i * 4, px);
    };
    auto group = [&](int i, __m128i px) KESTREL_PIXEL_LAMBDA {
        if constexpr (C == kConstantColor)
            px = tint4(px, tint16);
        overGroup(dst + i * 4, px);
    };
    // Bilinear pixels whose four texels are all inside filter without clamps; the rest clamp.
    int inside = 0, insideEnd = 0;
    if constexpr (T == kBilinear) {
        // Coordinates are 16.16 fixed point: 65536 is one texel and 32768 half of one. Bilinear
        // filtering starts half a texel back, and its second texel is one further on, so the
        // shifted coordinate has to stay between 0 and the texture size minus one.
        insideEnd = n;
        double hiX = static_cast<double>(s.tw - 1) * 65536, hiY = static_cast<double>(s.th - 1) * 65536;
        narrowTo(static_cast<double>(u) - 32768, du, 0, hiX, inside, insideEnd);
        narrowTo(static_cast<double>(v) - 32768, dv, 0, hiY, inside, insideEnd);
    }
    int i = 0;
    // The span is handled in order: single pixels up to the inside range, unclamped groups within
    // it, clamped groups for what follows, then up to three single pixels. For other texture modes
    // the inside range is empty and the clamped groups start at once.
    for (; i < inside; ++i)
        one(i);
    if constexpr (T == kBilinear) {
        for (; i + 4 <= insideEnd; i += 4)
            group(i, bilinearInside4(s, u + i * du, v + i * dv, du, dv));
    }
    for (; i + 4 <= n; i += 4) {
        // Sampling fills one pixel per register, so two rounds of unpacking gather four neighbours
        // into one before they are composited.
        __m128i p01 =
            _mm_unpacklo_epi32(sample<T>(s, u + i * du, v + i * dv), sample<T>(s, u + (i + 1) * du, v + (i + 1) * dv));
        __m128i p23 = _mm_unpacklo_epi32(sample<T>(s, u + (i + 2) * du, v + (i + 2) * dv),
                                         sample<T>(s, u + (i + 3) * du, v + (i + 3) * dv));
        group(i, _mm_unpacklo_epi64(p01, p23));
    }
    for (; i < n; ++i)
        one(i);
}
#endif

// One texel per pixel at texel centres (sprites at their own size): bilinear is nearest.
KESTREL_PIXEL_INLINE bool onTexelCentres(int u, int v, int du, int dv) {
    // For example u = 3 × 65536 + 32768 with a step of 65536 lands on the centre of texel 3, then
    // 4, then 5, where the neighbours' weights are 0. A step of -65536 is the mirrored picture.
    return dv == 0 && (du == 65536 || du == -65536) && ((u - 32768) & 0xFFFF) == 0 && ((v - 32768) & 0xFFFF) == 0;
}

// Drops the span's ends that can only sample clear texels (clear corners of rotated and scaled
// pictures); false when nothing is left to composite.
KESTREL_PIXEL_INLINE bool keepContent(const SpanPlanes& p, int& u, int& v, int& n, unsigned char*& dst) {
    // The range is in pixels from the span's start. Coordinates, target pointer and length have to
    // move together, or the remaining pixels would show shifted texels.
    int first = 0, last = n;
    keepInFences(p.fences, u, v, first, last);
    if (first >= last)
        return false;
    u += first * p.du, v += first * p.dv, dst += first * 4, n = last - first;
    return true;
}

// Declared ahead because the AVX2 span below hands texel-centred spans to it.
template <TexMode T, ColorMode C, class Sink>
void shadeSpan(const Shading& s, const SpanPlanes& p, float xc, float yc, int n, unsigned char* target);

#if defined(KESTREL_HAS_AVX2_PATHS)
// One pixel of the group form below, for its ends.
template <ColorMode C>
KESTREL_PIXEL_INLINE void shadeOverOne(const Shading& s, int u, int v, const Tint& tint, unsigned char* dst) {
    auto px = static_cast<std::uint32_t>(_mm_cvtsi128_si32(sample<kBilinear>(s, u, v)));
    if constexpr (C == kConstantColor)
        px = tintPixel(px, tint);
    overOne(dst, px);
}

// A bilinear texture (× a constant colour) over the target, a whole span in one call: eight
// pixels at a time where the texels need no clamp, one at a time where they do.
template <ColorMode C>
KESTREL_AVX2 void shadeBilinearOverAvx2(const Shading& s, const SpanPlanes& p, float xc, float yc, int n,
                                        unsigned char* dst) {
    int u = toFixed(p.u.at(xc, yc)), v = toFixed(p.v.at(xc, yc));
    const int du = p.du, dv = p.dv;
    // This has to come before the trimming: shadeSpan works out its coordinates again from xc and
    // yc and trims by itself, so it needs the untouched span.
    if (onTexelCentres(u, v, du, dv))
        return shadeSpan<kNearest, C, OverTarget>(s, p, xc, yc, n, dst);
    if (!keepContent(p, u, v, n, dst))
        return;
    const Tint tint{static_cast<std::uint8_t>(s.cr), static_cast<std::uint8_t>(s.cg), static_cast<std::uint8_t>(s.cb),
                    static_cast<std::uint8_t>(s.ca)};
    const __m256i tint16x2 = avx2::tintLanes(tint);
    int inside = 0, insideEnd = n;
    double hiX = static_cast<double>(s.tw - 1) * 65536, hiY = static_cast<double>(s.th - 1) * 65536;
    narrowTo(static_cast<double>(u) - 32768, du, 0, hiX, inside, insideEnd);
    narrowTo(static_cast<double>(v) - 32768, dv, 0, hiY, inside, insideEnd);
    int i = 0;
    for (; i < inside; ++i)
        shadeOverOne<C>(s, u + i * du, v + i * dv, tint, dst + i * 4);
    avx2::Wide8 px;
    // The lanes start at the first inside pixel, after the single ones. Each lane holds its own
    // pixel's coordinate, so moving on by a group adds eight steps, which is the shift by 3.
    __m256i us = avx2::laneCoordinates(u + i * du, du), vs = avx2::laneCoordinates(v + i * dv, dv);
    const __m256i eightDu = _mm256_slli_epi32(_mm256_set1_epi32(du), 3),
                  eightDv = _mm256_slli_epi32(_mm256_set1_epi32(dv), 3);
    // The coordinates advance in the loop header, so a group skipped by the continue still moves
    // them along.
    for (; i + 8 <= insideEnd; i += 8, us = _mm256_add_epi32(us, eightDu), vs = _mm256_add_epi32(vs, eightDv)) {
        if (!avx2::bilinearInside8(s, us, vs, px))
            continue;
        if constexpr (C == kConstantColor)
            px = avx2::tintWide8(px, tint16x2);
        avx2::overWide8(dst + i * 4, px);
    }
    // Between one and seven pixels remain here. The lane mask limits the write to the first k
    // pixels, so those after them are not composited here and then again by the loop below.
    if (int k = insideEnd - i; k > 0) {
        // The last few inside pixels as one group, its spare lanes on the last pixel's texels.
        __m256i steps = avx2::laneSteps(k);
        us = avx2::laneCoordinates(u + i * du, du, steps), vs = avx2::laneCoordinates(v + i * dv, dv, steps);
        if (avx2::bilinearInside8(s, us, vs, px)) {
            if constexpr (C == kConstantColor)
                px = avx2::tintWide8(px, tint16x2);
            avx2::overWide8First(dst + i * 4, px, avx2::firstLanes(k));
        }
        i = insideEnd;
    }
    for (; i < n; ++i)
        shadeOverOne<C>(s, u + i * du, v + i * dv, tint, dst + i * 4);
}
#endif

// Shades n pixels starting at pixel centre (xc, yc) into the sink, premultiplied.
template <TexMode T, ColorMode C, class Sink>
void shadeSpan(const Shading& s, const SpanPlanes& p, float xc, float yc, int n, unsigned char* target) {
    // The start is taken from the planes for each span, so rounding in the fixed-point steps
    // cannot build up from row to row.
    int u = toFixed(p.u.at(xc, yc)), v = toFixed(p.v.at(xc, yc));
    const int du = p.du, dv = p.dv;
    if constexpr (T == kBilinear) {
        // At texel centres filtering would return the texel itself, so the cheaper nearest fetch
        // gives the same picture.
        if (onTexelCentres(u, v, du, dv))
            return shadeSpan<kNearest, C, Sink>(s, p, xc, yc, n, target);
    }
    // Trimming suits only the direct sink, where a clear texel leaves the target as it was. A row
    // meant for a later blend pass needs each pixel written, since the scratch row may still hold
    // an earlier span.
    if constexpr (std::is_same_v<Sink, OverTarget> && T != kNoTexture && C != kInterpolatedColor) {
        if (!keepContent(p, u, v, n, target))
            return;
#if defined(__SSE2__)
        return shadeOverInGroups<T, C>(s, u, v, du, dv, n, target);
#endif
    }
    const Sink sink{target};
    if constexpr (T == kNoTexture && C != kInterpolatedColor) {
        const unsigned char c[4] = {static_cast<unsigned char>(s.cr), static_cast<unsigned char>(s.cg),
                                    static_cast<unsigned char>(s.cb), static_cast<unsigned char>(s.ca)};
        // Without a texture the colour is the same along the whole span, so no coordinates are
        // stepped.
        for (int i = 0; i < n; ++i)
            sink.put(i, C == kIdentityColor ? kOpaqueWhite : c);
        return;
    }
    float r = 0, g = 0, b = 0, a = 0;
    if constexpr (C == kInterpolatedColor) {
        r = p.r.at(xc, yc), g = p.g.at(xc, yc), b = p.b.at(xc, yc), a = p.a.at(xc, yc);
    }
    unsigned char px[4];
    for (int i = 0; i < n; ++i, u += du, v += dv) {
        fetch<T>(s, u, v, px);
        // Channels are multiplied as bytes with 255 standing for 1, so 128 tinted by 128 gives 64.
        if constexpr (C == kConstantColor) {
            px[0] = static_cast<unsigned char>(div255(px[0] * s.cr));
            px[1] = static_cast<unsigned char>(div255(px[1] * s.cg));
            px[2] = static_cast<unsigned char>(div255(px[2] * s.cb));
            px[3] = static_cast<unsigned char>(div255(px[3] * s.ca));
        } else if constexpr (C == kInterpolatedColor) {
            px[0] = static_cast<unsigned char>(div255(px[0] * colorByte(r)));
            px[1] = static_cast<unsigned char>(div255(px[1] * colorByte(g)));
            px[2] = static_cast<unsigned char>(div255(px[2] * colorByte(b)));
            px[3] = static_cast<unsigned char>(div255(px[3] * colorByte(a)));
            // The colours step as floats and are rounded per pixel, so slopes of less than one
            // level per pixel are not lost.
            r += p.r.dx, g += p.g.dx, b += p.b.dx, a += p.a.dx;
        }
        sink.put(i, px);
    }
}

// Turns the runtime colour mode into a template instance, which keeps that decision out of the
// per-pixel loops.
template <TexMode T, class Sink> constexpr ShadeFn shadeFor(ColorMode c) {
    return c == kIdentityColor   ? &shadeSpan<T, kIdentityColor, Sink>
           : c == kConstantColor ? &shadeSpan<T, kConstantColor, Sink>
                                 : &shadeSpan<T, kInterpolatedColor, Sink>;
}

template <class Sink> ShadeFn selectShade(const Shading& s) {
    switch (s.texMode) {
    case kNearest:
        return shadeFor<kNearest, Sink>(s.colorMode);
    case kBilinear:
#if defined(KESTREL_HAS_AVX2_PATHS)
        // The choice is made once, when a Rasteriser is constructed. Changing the AVX2 switch
        // afterwards does not alter the span functions it already holds, although the rectangle
        // rows ask again for each row.
        if (std::is_same_v<Sink, OverTarget> && avx2Paths() && s.colorMode != kInterpolatedColor)
            return s.colorMode == kIdentityColor ? &shadeBilinearOverAvx2<kIdentityColor>
                                                 : &shadeBilinearOverAvx2<kConstantColor>;
#endif
        return shadeFor<kBilinear, Sink>(s.colorMode);
    default:
        return shadeFor<kNoTexture, Sink>(s.colorMode);
    }
}

// Custom programs: the fragment function per pixel, in floats.
void shadeProgramSpan(const Shading& s, const SpanPlanes& p, float xc, float yc, int n, unsigned char* out) {
    const auto& fn = s.program->fragmentFunction();
    FragmentInput in;
    in.program = s.program;
    // Coordinates stay in float texels here and are converted for each fetch, because the program
    // also receives them divided by the texture size.
    float u = p.u.at(xc, yc), v = p.v.at(xc, yc);
    float r = p.r.at(xc, yc), g = p.g.at(xc, yc), b = p.b.at(xc, yc), a = p.a.at(xc, yc);
    constexpr float k = 1.0f / 255.0f;
    unsigned char texel[4];
    for (int i = 0; i < n; ++i, out += 4) {
        switch (s.texMode) {
        case kNearest:
            fetch<kNearest>(s, toFixed(u), toFixed(v), texel);
            break;
        case kBilinear:
            fetch<kBilinear>(s, toFixed(u), toFixed(v), texel);
            break;
        default:
            fetch<kNoTexture>(s, 0, 0, texel);
            break;
        }
        in.textureColor = toColor4F(texel);
        // Vertex colours run from 0 to 255 and the program expects 0 to 1. The clamp absorbs small
        // overshoots from interpolating near an edge.
        in.vertexColor = {clampf(r * k, 0, 1), clampf(g * k, 0, 1), clampf(b * k, 0, 1), clampf(a * k, 0, 1)};
        in.texCoords = {u / static_cast<float>(s.tw), v / static_cast<float>(s.th)};
        Color4F c = fn(in);
        out[0] = floatToByte(c.r);
        out[1] = floatToByte(c.g);
        out[2] = floatToByte(c.b);
        out[3] = floatToByte(c.a);
        u += p.u.dx, v += p.v.dx;
        r += p.r.dx, g += p.g.dx, b += p.b.dx, a += p.a.dx;
    }
}

// ---- blending ----

inline bool blendIsOver(const BlendFunc& f) {
    // Source pixels are already premultiplied, so a source factor of SrcAlpha means the same as
    // One and both can use the fast path.
    return f.dst == BlendFactor::OneMinusSrcAlpha && (f.src == BlendFactor::One || f.src == BlendFactor::SrcAlpha);
}
inline bool blendIsAdd(const BlendFunc& f) {
    return f.dst == BlendFactor::One && (f.src == BlendFactor::One || f.src == BlendFactor::SrcAlpha);
}

// Returns how many pixels the mask let through. In the unmasked form the mask is never read and
// may be null.
template <bool Masked> int blendOver(unsigned char* dst, const unsigned char* src, const std::uint8_t* mask, int n) {
    int passed = 0;
    for (int i = 0; i < n; ++i, dst += 4, src += 4) {
        if constexpr (Masked) {
            if (!mask[i])
                continue;
        }
        ++passed;
        overOne(dst, loadPixel(src));
    }
    return passed;
}

template <bool Masked> int blendAdd(unsigned char* dst, const unsigned char* src, const std::uint8_t* mask, int n) {
    int passed = 0;
    for (int i = 0; i < n; ++i, dst += 4, src += 4) {
        if constexpr (Masked) {
            if (!mask[i])
                continue;
        }
        ++passed;
        // The sum can exceed a byte, so it saturates: 200 + 100 becomes 255 instead of wrapping to
        // 44.
        for (int k = 0; k < 4; ++k)
            dst[k] = clampByte(src[k] + dst[k]);
    }
    return passed;
}

// Colours are 0 to 1 and k is the channel being blended. The source flag says which side is being
// multiplied, which matters for SrcAlpha: it is 1 for the premultiplied source but the real alpha
// for the destination.
float blendFactor(BlendFactor f, const float* s, const float* d, int k, bool source) {
    switch (f) {
    case BlendFactor::Zero:
        return 0;
    case BlendFactor::One:
        return 1;
    case BlendFactor::SrcColor:
        return s[k];
    case BlendFactor::OneMinusSrcColor:
        return 1 - s[k];
    case BlendFactor::SrcAlpha:
        return source ? 1 : s[3]; // already in the premultiplied colour
    case BlendFactor::OneMinusSrcAlpha:
        return 1 - s[3];
    case BlendFactor::DstAlpha:
        return d[3];
    case BlendFactor::OneMinusDstAlpha:
        return 1 - d[3];
    case BlendFactor::DstColor:
        return d[k];
    case BlendFactor::OneMinusDstColor:
        return 1 - d[k];
    }
    return 0;
}

int blendGeneric(const BlendFunc& f, unsigned char* dst, const unsigned char* src, const std::uint8_t* mask, int n) {
    int passed = 0;
    constexpr float k = 1.0f / 255.0f;
    for (int i = 0; i < n; ++i, dst += 4, src += 4) {
        if (mask && !mask[i])
            continue;
        ++passed;
        // Both pixels are copied before any channel is written. Factors such as DstAlpha read the
        // destination's alpha for each channel, so they must see the old pixel and not a
        // half-blended one.
        float s[4] = {src[0] * k, src[1] * k, src[2] * k, src[3] * k};
        float d[4] = {dst[0] * k, dst[1] * k, dst[2] * k, dst[3] * k};
        for (int c = 0; c < 4; ++c)
            dst[c] = floatToByte(s[c] * blendFactor(f.src, s, d, c, true) + d[c] * blendFactor(f.dst, s, d, c, false));
    }
    return passed;
}

// Over and add have their own loops; other factor pairs take the float version, which accepts a
// null mask itself. The result is the number of pixels that passed the mask.
int blendSpan(const BlendFunc& f, unsigned char* dst, const unsigned char* src, const std::uint8_t* mask, int n) {
    if (blendIsOver(f))
        return mask ? blendOver<true>(dst, src, mask, n) : blendOver<false>(dst, src, mask, n);
    if (blendIsAdd(f))
        return mask ? blendAdd<true>(dst, src, mask, n) : blendAdd<false>(dst, src, mask, n);
    return blendGeneric(f, dst, src, mask, n);
}

// Only ones are written, so earlier marks stay. The count covers pixels that pass the mask, even
// if their alpha is then too low to mark. The source may be null when stencilAll is set, because
// the alpha is then not read.
int writeStencilSpan(const Coverage& cov, std::uint8_t* out, const unsigned char* src, const std::uint8_t* mask,
                     int n) {
    int passed = 0;
    for (int i = 0; i < n; ++i) {
        if (mask && !mask[i])
            continue;
        ++passed;
        if (cov.stencilAll || src[i * 4 + 3] >= cov.stencilMinAlpha)
            out[i] = 1;
    }
    return passed;
}
// ---- triangle setup ----

// The same edge gives bit-identical crossings whichever triangle it belongs to, so shared
// edges split pixels exactly (no gaps, no double blends).
EdgeSetup setupEdge(const PVertex& p, const PVertex& q, float orientation) {
    EdgeSetup e;
    float dy = q.y - p.y;
    float dx = q.x - p.x;
    // A level edge crosses no row at a single x and its slope would divide by zero, so it only
    // records which side of it is inside.
    if (dy == 0) {
        e.horizontal = true;
        // In a counter-clockwise triangle the inside lies to the left of each edge, so a level
        // edge running right has it above. The orientation sign gives the same answer for
        // clockwise ones.
        e.above = dx * orientation > 0;
        e.ya = p.y;
        return e;
    }
    // An upper edge bounds the row at its high x end. Going counter-clockwise, the edges on the
    // right run upwards, hence the positive dy.
    e.upper = dy * orientation > 0;
    // Ordering the ends by y, not by direction, is what makes both neighbours of a shared edge
    // compute with the same numbers.
    const PVertex& a = p.y < q.y ? p : q;
    const PVertex& b = p.y < q.y ? q : p;
    e.xa = a.x;
    e.ya = a.y;
    e.dxdy = (b.x - a.x) / (b.y - a.y);
    return e;
}

// Finds value = c + dx × x + dy × y through three corners; det is twice the signed area and must
// not be zero. Corners (0, 0), (10, 0), (0, 10) with values 0, 20, 0 have det 100, so dx = 20 × 10
// / 100 = 2 and dy = 0.
Plane makePlane(const PVertex& p0, const PVertex& p1, const PVertex& p2, float a0, float a1, float a2, float det) {
    Plane pl;
    float x1 = p1.x - p0.x, y1 = p1.y - p0.y, x2 = p2.x - p0.x, y2 = p2.y - p0.y;
    pl.dx = ((a1 - a0) * y2 - (a2 - a0) * y1) / det;
    pl.dy = ((a2 - a0) * x1 - (a1 - a0) * x2) / det;
    pl.c = a0 - pl.dx * p0.x - pl.dy * p0.y;
    return pl;
}

// Must run after the u and v planes are set and before fenceContent, which reads these steps.
void stepAcross(SpanPlanes& planes) {
    planes.du = toFixed(planes.u.dx);
    planes.dv = toFixed(planes.v.dx);
}

} // namespace

// Keeps pointers to the target, shading and coverage, so they have to outlive this object. The
// span buffer needs four bytes per pixel for the widest row inside the coverage box. The direct
// function stays null for custom programs and for blending other than over, and a null there sends
// rows through the scratch span.
Rasteriser::Rasteriser(FrameBuffer& target, const Shading& shading, const Coverage& coverage, unsigned char* span)
    : m_fb(&target), m_shading(&shading), m_cov(&coverage), m_span(span),
      m_shade(shading.program ? &shadeProgramSpan : selectShade<ToRow>(shading)),
      m_shadeOver(!shading.program && blendIsOver(shading.blend) ? selectShade<OverTarget>(shading) : nullptr) {}

void Rasteriser::triangle(const PVertex& p0, const PVertex& p1, const PVertex& p2) {
    float det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    // Drops triangles without area and those whose corners are NaN or infinite, which would spoil
    // the divisions by det below.
    if (!(det != 0) || !std::isfinite(det))
        return;
    float lx = static_cast<float>(m_cov->x0), hx = static_cast<float>(m_cov->x1);
    float ly = static_cast<float>(m_cov->y0), hy = static_cast<float>(m_cov->y1);
    // Clamping to the coverage box happens in float, before the conversion, because a huge
    // coordinate would not fit an int. Corners from y 2.3 to 5.1 give rows 2 to 5, with rowEnd at
    // 6.
    int rowBegin = static_cast<int>(clampf(std::floor(std::min({p0.y, p1.y, p2.y})), ly, hy));
    int rowEnd = static_cast<int>(clampf(std::ceil(std::max({p0.y, p1.y, p2.y})), ly, hy));
    int colBegin = static_cast<int>(clampf(std::floor(std::min({p0.x, p1.x, p2.x})), lx, hx));
    int colEnd = static_cast<int>(clampf(std::ceil(std::max({p0.x, p1.x, p2.x})), lx, hx));
    if (rowBegin >= rowEnd || colBegin >= colEnd)
        return;
    float orientation = det > 0 ? 1.0f : -1.0f;
    const EdgeSetup all[3] = {setupEdge(p0, p1, orientation), setupEdge(p1, p2, orientation),
                              setupEdge(p2, p0, orientation)};
    SlopedEdges edges;
    // The y steps around a triangle add up to zero, so its sloped edges cannot all run the same
    // way: one side gets at most two of them.
    for (const EdgeSetup& e : all) {
        if (!e.horizontal) {
            if (e.upper)
                edges.upper[edges.upperCount++] = e;
            else
                edges.lower[edges.lowerCount++] = e;
            continue;
        }
        // Rows whose centres lie on the inside of a level edge: a run at one end.
        auto inside = [&](int j) {
            // A centre exactly on a level edge belongs to the triangle above it and not to the one
            // below, so two triangles sharing that edge never both draw the row.
            return e.above ? static_cast<float>(j) + 0.5f >= e.ya : static_cast<float>(j) + 0.5f < e.ya;
        };
        while (rowBegin < rowEnd && !inside(rowBegin))
            ++rowBegin;
        while (rowEnd > rowBegin && !inside(rowEnd - 1))
            --rowEnd;
    }
    SpanPlanes planes;
    planes.u = makePlane(p0, p1, p2, p0.u, p1.u, p2.u, det);
    planes.v = makePlane(p0, p1, p2, p0.v, p1.v, p2.v, det);
    stepAcross(planes);
    // Flat colours are taken from the shading, so these planes are set up only for interpolated
    // colour or a custom program, which reads them in either case.
    if (m_shading->colorMode == kInterpolatedColor || m_shading->program) {
        planes.r = makePlane(p0, p1, p2, p0.r, p1.r, p2.r, det);
        planes.g = makePlane(p0, p1, p2, p0.g, p1.g, p2.g, det);
        planes.b = makePlane(p0, p1, p2, p0.b, p1.b, p2.b, det);
        planes.a = makePlane(p0, p1, p2, p0.a, p1.a, p2.a, det);
    }
    const PVertex* corners[3] = {&p0, &p1, &p2};
    // The fences hold for the whole triangle, so they are built once here and shared by its rows.
    fenceContent(corners, 3, planes);
    float spanLo = static_cast<float>(colBegin), spanHi = static_cast<float>(colEnd);
    for (int j = rowBegin; j < rowEnd; ++j)
        row(edges, planes, j, spanLo, spanHi);
}

namespace {

// Least and greatest of nx × x + ny × y over x in [x0, x1], y in [y0, y1].
struct Reach {
    double lo, hi;
};
// A linear expression over a box is extreme at corners, and the signs of nx and ny pick them
// directly. For nx = 1, ny = -1 on the unit square the result is -1 to 1.
Reach reachOver(double nx, double ny, double x0, double x1, double y0, double y1) {
    Reach r{0, 0};
    r.lo = (nx > 0 ? nx * x0 : nx * x1) + (ny > 0 ? ny * y0 : ny * y1);
    r.hi = (nx > 0 ? nx * x1 : nx * x0) + (ny > 0 ? ny * y1 : ny * y0);
    return r;
}

} // namespace

// A sample reads texels in a square about its coordinates: [-1, 1) texels for bilinear (from half
// a texel back), [0, 1) for nearest. Coordinates past the texture clamp onto its edge, so each
// fence also widens by how far the corners reach past the texture, plus the drift of the spans'
// fixed-point coordinates from the exact planes.
void Rasteriser::fenceContent(const PVertex* const* corners, int count, SpanPlanes& planes) const {
    const Shading& s = *m_shading;
    ContentFences& f = planes.fences;
    // Set first, so that the early returns leave the spans untrimmed, and so rectangleRow sees
    // that the question is settled and does not ask again.
    f.kind = ContentFences::kNone;
    // Fences pay off only on the direct path. Spans without a texture or with interpolated colours
    // never look at them.
    if (!m_shadeOver || s.texMode == kNoTexture || s.colorMode == kInterpolatedColor || !s.contentOutline)
        return;
    if (s.contentClear) {
        f.kind = ContentFences::kClear;
        return;
    }
    const bool bilinear = s.texMode == kBilinear;
    const double shift = bilinear ? 0.5 : 0;
    const double boxX = bilinear ? s.tw - 1 : s.tw, boxY = bilinear ? s.th - 1 : s.th;
    // Texture coordinates are linear across the shape, so the corners hold their extremes.
    double minU = corners[0]->u, maxU = minU, minV = corners[0]->v, maxV = minV;
    for (int k = 1; k < count; ++k) {
        minU = std::min<double>(minU, corners[k]->u), maxU = std::max<double>(maxU, corners[k]->u);
        minV = std::min<double>(minV, corners[k]->v), maxV = std::max<double>(maxV, corners[k]->v);
    }
    // Each pixel step can be off by a fraction of a fixed-point unit, which adds up along a row,
    // so the margin grows with the target's width. At 2048 pixels it is 1/32 + 1/32 of a texel.
    const double drift = 1.0 / 32 + static_cast<double>(m_fb->width()) / 65536;
    // For bilinear with a lowest u of -2 the corners reach 2.5 texels below the texture, and the
    // fences widen by that plus the drift.
    const double belowX = std::max(0.0, shift - minU) + drift, aboveX = std::max(0.0, maxU - shift - boxX) + drift;
    const double belowY = std::max(0.0, shift - minV) + drift, aboveY = std::max(0.0, maxV - shift - boxY) + drift;
    // Far past the texture the spans' coordinates leave the fixed-point range: no fences.
    constexpr double kFar = 64;
    // Written as a negated test so that NaN coordinates also end up without fences.
    if (!(belowX < kFar && aboveX < kFar && belowY < kFar && aboveY < kFar))
        return;
    const double square = bilinear ? -1 : 0;
    const double du = planes.du, dv = planes.dv;
    constexpr double kNoBound = 1e300;
    f.anyFlat = false;
    for (int k = 0; k < ContentFences::kCount; ++k) {
        const double nx = Texture2D::kOutlineDirections[k][0], ny = Texture2D::kOutlineDirections[k][1];
        Reach read = reachOver(nx, ny, square, 1, square, 1);
        Reach clamp = reachOver(nx, ny, -belowX, aboveX, -belowY, aboveY);
        // The content's extent along this direction, widened by what one sample reads and by the
        // clamping, then scaled to the fixed-point units that the spans step in.
        double lo = (s.contentOutline[k].lo + read.lo + clamp.lo) * 65536;
        double hi = (s.contentOutline[k].hi + read.hi + clamp.hi) * 65536 + 1;
        // How far the position along this direction moves per pixel of a row.
        double d = nx * du + ny * dv;
        f.nx[k] = nx, f.ny[k] = ny;
        f.flat[k] = d == 0;
        // When a row runs parallel to the fence, the whole row lies on one side of it. Such a
        // fence cannot shorten a span, so its real limits go to the flat pair, and the ordinary
        // ones are made so wide that they do not cut anything.
        if (f.flat[k]) {
            f.anyFlat = true;
            f.flatLo[k] = lo, f.flatHi[k] = hi;
            f.lo[k] = -kNoBound, f.hi[k] = kNoBound, f.inv[k] = 1;
            continue;
        }
        // With a negative step a row meets the high limit first, so swapping keeps lo as the
        // entering side once the limits are multiplied by the negative inverse.
        if (d < 0)
            std::swap(lo, hi);
        f.lo[k] = lo, f.hi[k] = hi, f.inv[k] = 1 / d;
    }
    f.shift = shift * 65536;
    f.kind = ContentFences::kFenced;
}

void Rasteriser::row(const SlopedEdges& edges, const SpanPlanes& planes, int j, float spanLo, float spanHi) {
    float yc = static_cast<float>(j) + 0.5f;
    auto crossing = [&](const EdgeSetup& e) KESTREL_PIXEL_LAMBDA {
        // Finds the first pixel whose centre is at or past the crossing: 3.5 gives 3 and 3.6 gives
        // 4. As the same number ends one span and starts its neighbour's, a centre exactly on the
        // edge goes to the right-hand triangle.
        return ceilClamped(e.xa + (yc - e.ya) * e.dxdy - 0.5f, spanLo, spanHi);
    };
    float lo = spanLo, hi = spanHi;
    // The span starts at the furthest lower edge and ends at the nearest upper one. If they meet
    // or cross, the row holds no pixel centre.
    for (int k = 0; k < edges.lowerCount; ++k)
        lo = std::max(lo, crossing(edges.lower[k]));
    for (int k = 0; k < edges.upperCount; ++k)
        hi = std::min(hi, crossing(edges.upper[k]));
    int i0 = static_cast<int>(lo), i1 = static_cast<int>(hi);
    if (i0 >= i1)
        return;
    int n = i1 - i0;
    int width = m_fb->width();
    // Rows count upwards while the buffer starts with the top one: at height 600, row 0 is stored
    // as row 599. The same index serves the mask and the stencil.
    std::size_t index = static_cast<std::size_t>(m_fb->height() - 1 - j) * width + i0;
    const std::uint8_t* mask = m_cov->mask ? m_cov->mask + index : nullptr;
    float xc = static_cast<float>(i0) + 0.5f;
    // When alpha does not matter the stencil needs no colours, so shading is skipped.
    if (m_cov->stencilOut && m_cov->stencilAll) {
        m_passed += writeStencilSpan(*m_cov, m_cov->stencilOut + index, nullptr, mask, n);
        return;
    }
    unsigned char* dst = m_fb->data().data() + index * 4;
    // The direct path cannot skip single pixels, so it needs a span without a mask. The count is
    // the full n even if the fences drop clear ends, the same as blending the row unmasked would
    // report.
    if (!m_cov->stencilOut && !mask && m_shadeOver) {
        m_shadeOver(*m_shading, planes, xc, yc, n, dst);
        m_passed += n;
        return;
    }
    // The scratch row is filled from its start whatever i0 is, so its first pixel matches dst and
    // the offset mask.
    unsigned char* src = m_span;
    m_shade(*m_shading, planes, xc, yc, n, src);
    if (m_cov->stencilOut) {
        m_passed += writeStencilSpan(*m_cov, m_cov->stencilOut + index, src, mask, n);
        return;
    }
    m_passed += blendSpan(m_shading->blend, dst, src, mask, n);
}

// The rectangle path handles the whole quad or draws nothing. Otherwise the quad is split along
// the diagonal from br to tl, whose pixels go to one triangle only.
void Rasteriser::quad(const PVertex& bl, const PVertex& br, const PVertex& tl, const PVertex& tr) {
    if (rectangle(bl, br, tl, tr))
        return;
    triangle(bl, br, tl);
    triangle(br, tr, tl);
}

namespace {

// The comparison is exact on purpose: with the slightest tilt, the edges would cross different
// rows at different columns.
bool upright(const PVertex& bl, const PVertex& br, const PVertex& tl, const PVertex& tr) {
    return bl.x == tl.x && br.x == tr.x && bl.y == br.y && tl.y == tr.y;
}

float triangleDet(const PVertex& p0, const PVertex& p1, const PVertex& p2) {
    return (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
}

// Texel coordinates step one texel right per pixel right and stay on their texel row, the
// same in both triangles (so either triangle's rows would have fetched the same texels).
bool onePixelPerTexel(const PVertex& bl, const PVertex& br, const PVertex& tl, const PVertex& tr, SpanPlanes& planes) {
    // The planes are compared after conversion to fixed point, which is what the fetches use. The
    // steps per row have to agree but may have any size, so a picture stretched only in height
    // still qualifies, while a mirrored one with a step of -65536 does not. The planes are
    // overwritten even when the answer is false.
    float det = triangleDet(bl, br, tl), det2 = triangleDet(br, tr, tl);
    planes.u = makePlane(bl, br, tl, bl.u, br.u, tl.u, det);
    planes.v = makePlane(bl, br, tl, bl.v, br.v, tl.v, det);
    Plane u2 = makePlane(br, tr, tl, br.u, tr.u, tl.u, det2);
    Plane v2 = makePlane(br, tr, tl, br.v, tr.v, tl.v, det2);
    float x = bl.x, y = bl.y;
    return toFixed(planes.u.dx) == 65536 && toFixed(planes.v.dx) == 0 && toFixed(u2.dx) == 65536 &&
           toFixed(v2.dx) == 0 && toFixed(u2.dy) == toFixed(planes.u.dy) && toFixed(v2.dy) == toFixed(planes.v.dy) &&
           toFixed(u2.at(x, y)) == toFixed(planes.u.at(x, y)) && toFixed(v2.at(x, y)) == toFixed(planes.v.at(x, y));
}

} // namespace

// False means that nothing was drawn and the triangles must do the work. True can also mean that
// the quad was clipped away completely.
bool Rasteriser::rectangle(const PVertex& bl, const PVertex& br, const PVertex& tl, const PVertex& tr) {
    const Shading& s = *m_shading;
    // These rows write straight through without a mask or stencil and use one colour for the whole
    // quad, so other cases are turned down first.
    if (s.program || m_cov->mask || m_cov->stencilOut || s.colorMode == kInterpolatedColor || !upright(bl, br, tl, tr))
        return false;
    float det = triangleDet(bl, br, tl);
    if (!(det != 0) || !std::isfinite(det))
        return false;
    SpanPlanes planes;
    if (s.texMode != kNoTexture && !onePixelPerTexel(bl, br, tl, tr, planes))
        return false;
    stepAcross(planes);
    const PVertex* corners[4] = {&bl, &br, &tl, &tr};
    // The triangles' edge rules: pixel centres from the left edge (inclusive) to the right one
    // (exclusive), from the bottom edge (inclusive) to the top one (exclusive).
    float lx = static_cast<float>(m_cov->x0), hx = static_cast<float>(m_cov->x1);
    float ly = static_cast<float>(m_cov->y0), hy = static_cast<float>(m_cov->y1);
    // Corners may be swapped on screen, for instance by a negative scale, so the sides are sorted
    // before the edge rules apply.
    float left = std::min(bl.x, br.x), right = std::max(bl.x, br.x);
    float bottom = std::min(bl.y, tl.y), top = std::max(bl.y, tl.y);
    // The same rounding as the crossings in row, so a rectangle and a triangle that share a side
    // neither overlap nor leave a gap.
    int i0 = static_cast<int>(clampf(std::ceil(left - 0.5f), lx, hx));
    int i1 = static_cast<int>(clampf(std::ceil(right - 0.5f), lx, hx));
    int rowBegin = static_cast<int>(clampf(std::floor(bottom), ly, hy));
    int rowEnd = static_cast<int>(clampf(std::ceil(top), ly, hy));
    if (i0 >= i1)
        return true;
    int n = i1 - i0;
    int width = m_fb->width(), height = m_fb->height();
    unsigned char* pixels = m_fb->data().data();
    float xc = static_cast<float>(i0) + 0.5f;
    for (int j = rowBegin; j < rowEnd; ++j) {
        float yc = static_cast<float>(j) + 0.5f;
        // Rounding outwards can include a row at either end whose centre lies outside, such as row
        // 2 for a bottom at 2.7, since 2.5 is below it.
        if (!(yc >= bottom && yc < top))
            continue;
        std::size_t index = static_cast<std::size_t>(height - 1 - j) * width + i0;
        rectangleRow(planes, corners, xc, yc, n, pixels + index * 4);
        m_passed += n;
    }
    return true;
}

// Picks the cheapest way to draw one row. When the samples sit on texel centres and the row stays
// inside the texture, the texels can be read directly as consecutive memory.
void Rasteriser::rectangleRow(SpanPlanes& planes, const PVertex* const* corners, float xc, float yc, int n,
                              unsigned char* dst) {
    const Shading& s = *m_shading;
    const unsigned char* texels = nullptr;
    if (s.texMode != kNoTexture) {
        int u = toFixed(planes.u.at(xc, yc)), v = toFixed(planes.v.at(xc, yc));
        int tx = u >> 16, ty = v >> 16;
        bool onCentres = ((u - 32768) & 0xFFFF) == 0 && ((v - 32768) & 0xFFFF) == 0;
        // Each pixel moves one texel to the right, so checking the first and last column is enough
        // for the row.
        bool inside = tx >= 0 && tx + n <= s.tw && ty >= 0 && ty < s.th;
        if ((s.texMode == kBilinear && !onCentres) || !inside) {
            if (m_shadeOver) {
                // Built at the first row that needs them. The planes are shared by the rectangle's
                // rows, so later rows find the answer already there.
                if (planes.fences.kind == ContentFences::kNotYet)
                    fenceContent(corners, 4, planes);
                stretchedRowOver(planes, xc, yc, n, dst);
                return;
            }
            // Filtered between texels, or clamped at the texture's edge: the general row.
            m_shade(s, planes, xc, yc, n, m_span);
            blendSpan(s.blend, dst, m_span, nullptr, n);
            return;
        }
        texels = s.tex + (static_cast<std::size_t>(ty) * s.tw + tx) * 4;
    }
    // The copying rows below only composite over, so other blend functions shade into the scratch
    // row first. The mask is null because rectangle turns masked drawing down.
    if (!blendIsOver(s.blend)) {
        m_shade(s, planes, xc, yc, n, m_span);
        blendSpan(s.blend, dst, m_span, nullptr, n);
        return;
    }
    Tint tint{static_cast<std::uint8_t>(s.cr), static_cast<std::uint8_t>(s.cg), static_cast<std::uint8_t>(s.cb),
              static_cast<std::uint8_t>(s.ca)};
#if defined(KESTREL_HAS_AVX2_PATHS)
    if (avx2Paths()) {
        // Without a texture the row is filled with the flat colour; an identity colour skips the
        // multiplication.
        if (!texels)
            avx2::overRowSolid(dst, tint, n);
        else if (s.colorMode == kIdentityColor)
            avx2::overRow(dst, texels, n);
        else
            avx2::overRowTinted(dst, texels, n, tint);
        return;
    }
#endif
    if (!texels)
        overRowSolid(dst, tint, n);
    else if (s.colorMode == kIdentityColor)
        overRow(dst, texels, n);
    else
        overRowTinted(dst, texels, n, tint);
}

// Stretched upright, or clamped at the texture's edge, "over" the target: a picture stretched
// only upright mixes two texel rows with one weight for the whole row; the rest filter in groups.
void Rasteriser::stretchedRowOver(const SpanPlanes& planes, float xc, float yc, int n, unsigned char* dst) {
    const Shading& s = *m_shading;
    int u = toFixed(planes.u.at(xc, yc)), v = toFixed(planes.v.at(xc, yc));
    int tx = u >> 16;
    // The step across is exactly one texel here, because rectangle accepts nothing else for a
    // texture, so testing the first pixel settles the whole row.
    bool acrossOnCentres = ((u - 32768) & 0xFFFF) == 0 && tx >= 0 && tx + n <= s.tw;
    if (s.texMode != kBilinear || !acrossOnCentres) {
        // Nearest sampling and rows that are clamped or off-centre across go to the general span
        // function, which also applies the fences.
        m_shadeOver(s, planes, xc, yc, n, dst);
        return;
    }
    // The same clamps and weight as a bilinear fetch; across, the weight is 0.
    int fy = clampi(v - 32768, 0, (s.th - 1) << 16);
    // On the last texel row y1 stays equal to y0, so nothing below the texture is read. For v at
    // 2.75 texels in a texture four high, fy is 2.25 texels, which gives rows 2 and 3 and a weight
    // of 64 out of 256.
    int y0 = fy >> 16, y1 = y0 + (y0 + 1 < s.th);
    std::uint32_t wy = (static_cast<std::uint32_t>(fy) >> 8) & 255;
    std::size_t stride = static_cast<std::size_t>(s.tw) * 4;
    const unsigned char* upper = s.tex + static_cast<std::size_t>(y0) * stride + static_cast<std::size_t>(tx) * 4;
    const unsigned char* lower = s.tex + static_cast<std::size_t>(y1) * stride + static_cast<std::size_t>(tx) * 4;
    Tint tint{static_cast<std::uint8_t>(s.cr), static_cast<std::uint8_t>(s.cg), static_cast<std::uint8_t>(s.cb),
              static_cast<std::uint8_t>(s.ca)};
    // A null tint stands for an identity colour, so the row function can leave out the
    // multiplication.
    const Tint* tinted = s.colorMode == kConstantColor ? &tint : nullptr;
#if defined(KESTREL_HAS_AVX2_PATHS)
    if (avx2Paths())
        return avx2::overRowBetween(dst, upper, lower, wy, n, tinted);
#endif
    overRowBetween(dst, upper, lower, wy, n, tinted);
}

} // namespace engine::raster
