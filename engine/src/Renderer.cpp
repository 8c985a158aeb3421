// The rasteriser stays optimised in unoptimised (default) builds, so debug runs remain interactive.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif

#include "engine/Renderer.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace engine {

// Per-pixel helpers must inline even where the rest of the build is unoptimised.
#if defined(__GNUC__)
#define KESTREL_PIXEL_INLINE inline __attribute__((always_inline))
#else
#define KESTREL_PIXEL_INLINE inline
#endif

namespace {

Renderer* g_current = nullptr;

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

KESTREL_PIXEL_INLINE std::uint8_t floatToByte(float v) {
    return static_cast<std::uint8_t>(clampf(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color4F toColor4F(const unsigned char* p) {
    constexpr float k = 1.0f / 255.0f;
    return {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
}

bool finite(const Point& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// ---- pixel pipeline ----

// A vertex in target pixels (y up), texture coordinates in texels, premultiplied colour 0..255.
struct PVertex {
    float x, y, u, v, r, g, b, a;
};

struct Plane {
    float dx = 0, dy = 0, c = 0;
    float at(float x, float y) const { return c + dx * x + dy * y; }
};

enum TexMode { kNoTexture, kNearest, kBilinear };
enum ColorMode { kIdentityColor, kConstantColor, kInterpolatedColor };

struct Shading {
    const unsigned char* tex = nullptr;
    int tw = 1, th = 1;
    TexMode texMode = kNoTexture;
    ColorMode colorMode = kIdentityColor;
    int cr = 255, cg = 255, cb = 255, ca = 255;
    const ShaderProgram* program = nullptr;
    BlendFunc blend;
};

struct Coverage {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // y-up pixels, half-open
    const std::uint8_t* mask = nullptr; // stencil test, indexed like the frame buffer
    std::uint8_t* stencilOut = nullptr; // writing a stencil instead of colour
    bool stencilAll = true;             // every covered pixel counts
    int stencilMinAlpha = 1;
};

struct SpanPlanes {
    Plane u, v, r, g, b, a;
};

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

KESTREL_PIXEL_INLINE int colorByte(float v) {
    return static_cast<int>(clampf(v, 0.0f, 255.0f) + 0.5f);
}

constexpr unsigned char kOpaqueWhite[4] = {255, 255, 255, 255};

// Writes n premultiplied source pixels starting at pixel centre (xc, yc).
template <TexMode T, ColorMode C>
void shadeSpan(const Shading& s, const SpanPlanes& p, float xc, float yc, int n, unsigned char* out) {
    int u = toFixed(p.u.at(xc, yc)), v = toFixed(p.v.at(xc, yc));
    int du = toFixed(p.u.dx), dv = toFixed(p.v.dx);
    if constexpr (T == kBilinear) {
        // One texel per pixel at texel centres (sprites at their own size): bilinear is nearest.
        if (dv == 0 && (du == 65536 || du == -65536) && ((u - 32768) & 0xFFFF) == 0 && ((v - 32768) & 0xFFFF) == 0)
            return shadeSpan<kNearest, C>(s, p, xc, yc, n, out);
    }
    if constexpr (T == kNoTexture && C != kInterpolatedColor) {
        const unsigned char c[4] = {static_cast<unsigned char>(s.cr), static_cast<unsigned char>(s.cg),
                                    static_cast<unsigned char>(s.cb), static_cast<unsigned char>(s.ca)};
        for (int i = 0; i < n; ++i, out += 4)
            std::memcpy(out, C == kIdentityColor ? kOpaqueWhite : c, 4);
        return;
    }
    float r = 0, g = 0, b = 0, a = 0;
    if constexpr (C == kInterpolatedColor) {
        r = p.r.at(xc, yc), g = p.g.at(xc, yc), b = p.b.at(xc, yc), a = p.a.at(xc, yc);
    }
    for (int i = 0; i < n; ++i, out += 4, u += du, v += dv) {
        fetch<T>(s, u, v, out);
        if constexpr (C == kConstantColor) {
            out[0] = static_cast<unsigned char>(div255(out[0] * s.cr));
            out[1] = static_cast<unsigned char>(div255(out[1] * s.cg));
            out[2] = static_cast<unsigned char>(div255(out[2] * s.cb));
            out[3] = static_cast<unsigned char>(div255(out[3] * s.ca));
        } else if constexpr (C == kInterpolatedColor) {
            out[0] = static_cast<unsigned char>(div255(out[0] * colorByte(r)));
            out[1] = static_cast<unsigned char>(div255(out[1] * colorByte(g)));
            out[2] = static_cast<unsigned char>(div255(out[2] * colorByte(b)));
            out[3] = static_cast<unsigned char>(div255(out[3] * colorByte(a)));
            r += p.r.dx, g += p.g.dx, b += p.b.dx, a += p.a.dx;
        }
    }
}

using ShadeFn = void (*)(const Shading&, const SpanPlanes&, float, float, int, unsigned char*);

template <TexMode T> constexpr ShadeFn shadeFor(ColorMode c) {
    return c == kIdentityColor   ? &shadeSpan<T, kIdentityColor>
           : c == kConstantColor ? &shadeSpan<T, kConstantColor>
                                 : &shadeSpan<T, kInterpolatedColor>;
}

ShadeFn selectShade(const Shading& s) {
    switch (s.texMode) {
    case kNearest:
        return shadeFor<kNearest>(s.colorMode);
    case kBilinear:
        return shadeFor<kBilinear>(s.colorMode);
    default:
        return shadeFor<kNoTexture>(s.colorMode);
    }
}

// Custom programs: the fragment function per pixel, in floats.
void shadeProgramSpan(const Shading& s, const SpanPlanes& p, float xc, float yc, int n, unsigned char* out) {
    const auto& fn = s.program->fragmentFunction();
    FragmentInput in;
    in.program = s.program;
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
    return f.dst == BlendFactor::OneMinusSrcAlpha && (f.src == BlendFactor::One || f.src == BlendFactor::SrcAlpha);
}
inline bool blendIsAdd(const BlendFunc& f) {
    return f.dst == BlendFactor::One && (f.src == BlendFactor::One || f.src == BlendFactor::SrcAlpha);
}

// "Over" two channels at a time in 16-bit lanes: exact div255, saturated per lane (a
// premultiplied source may carry more colour than alpha, e.g. additive glows).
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

template <bool Masked> int blendOver(unsigned char* dst, const unsigned char* src, const std::uint8_t* mask, int n) {
    int passed = 0;
    for (int i = 0; i < n; ++i, dst += 4, src += 4) {
        if constexpr (Masked) {
            if (!mask[i])
                continue;
        }
        ++passed;
        std::uint32_t inv = 255u - src[3];
        std::uint32_t s;
        std::memcpy(&s, src, 4);
        if (inv == 0) {
            std::memcpy(dst, src, 4);
            continue;
        }
        if (s == 0)
            continue;
        std::uint32_t d;
        std::memcpy(&d, dst, 4);
        d = overPixel(s, d, inv);
        std::memcpy(dst, &d, 4);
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
        for (int k = 0; k < 4; ++k)
            dst[k] = clampByte(src[k] + dst[k]);
    }
    return passed;
}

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
        float s[4] = {src[0] * k, src[1] * k, src[2] * k, src[3] * k};
        float d[4] = {dst[0] * k, dst[1] * k, dst[2] * k, dst[3] * k};
        for (int c = 0; c < 4; ++c)
            dst[c] = floatToByte(s[c] * blendFactor(f.src, s, d, c, true) + d[c] * blendFactor(f.dst, s, d, c, false));
    }
    return passed;
}

int blendSpan(const BlendFunc& f, unsigned char* dst, const unsigned char* src, const std::uint8_t* mask, int n) {
    if (blendIsOver(f))
        return mask ? blendOver<true>(dst, src, mask, n) : blendOver<false>(dst, src, mask, n);
    if (blendIsAdd(f))
        return mask ? blendAdd<true>(dst, src, mask, n) : blendAdd<false>(dst, src, mask, n);
    return blendGeneric(f, dst, src, mask, n);
}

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

struct EdgeSetup {
    bool horizontal = false;
    bool upper = false; // bounds x from above (exclusive), else from below (inclusive)
    bool above = false; // horizontal: the inside is above (inclusive)
    float xa = 0, ya = 0, dxdy = 0;
};

// The same edge gives bit-identical crossings whichever triangle it belongs to, so shared
// edges split pixels exactly (no gaps, no double blends).
EdgeSetup setupEdge(const PVertex& p, const PVertex& q, float orientation) {
    EdgeSetup e;
    float dy = q.y - p.y;
    float dx = q.x - p.x;
    if (dy == 0) {
        e.horizontal = true;
        e.above = dx * orientation > 0;
        e.ya = p.y;
        return e;
    }
    e.upper = dy * orientation > 0;
    const PVertex& a = p.y < q.y ? p : q;
    const PVertex& b = p.y < q.y ? q : p;
    e.xa = a.x;
    e.ya = a.y;
    e.dxdy = (b.x - a.x) / (b.y - a.y);
    return e;
}

Plane makePlane(const PVertex& p0, const PVertex& p1, const PVertex& p2, float a0, float a1, float a2, float det) {
    Plane pl;
    float x1 = p1.x - p0.x, y1 = p1.y - p0.y, x2 = p2.x - p0.x, y2 = p2.y - p0.y;
    pl.dx = ((a1 - a0) * y2 - (a2 - a0) * y1) / det;
    pl.dy = ((a2 - a0) * x1 - (a1 - a0) * x2) / det;
    pl.c = a0 - pl.dx * p0.x - pl.dy * p0.y;
    return pl;
}

struct RasterCounts {
    long passed = 0;
};

struct Raster {
    FrameBuffer* fb;
    const Shading* shading;
    const Coverage* cov;
    ShadeFn shade;
    std::vector<unsigned char>* span;
    RasterCounts counts;

    void triangle(const PVertex& p0, const PVertex& p1, const PVertex& p2) {
        float det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
        if (!(det != 0) || !std::isfinite(det))
            return;
        float lx = static_cast<float>(cov->x0), hx = static_cast<float>(cov->x1);
        float ly = static_cast<float>(cov->y0), hy = static_cast<float>(cov->y1);
        int rowBegin = static_cast<int>(clampf(std::floor(std::min({p0.y, p1.y, p2.y})), ly, hy));
        int rowEnd = static_cast<int>(clampf(std::ceil(std::max({p0.y, p1.y, p2.y})), ly, hy));
        int colBegin = static_cast<int>(clampf(std::floor(std::min({p0.x, p1.x, p2.x})), lx, hx));
        int colEnd = static_cast<int>(clampf(std::ceil(std::max({p0.x, p1.x, p2.x})), lx, hx));
        if (rowBegin >= rowEnd || colBegin >= colEnd)
            return;
        float orientation = det > 0 ? 1.0f : -1.0f;
        EdgeSetup edges[3] = {setupEdge(p0, p1, orientation), setupEdge(p1, p2, orientation),
                              setupEdge(p2, p0, orientation)};
        SpanPlanes planes;
        planes.u = makePlane(p0, p1, p2, p0.u, p1.u, p2.u, det);
        planes.v = makePlane(p0, p1, p2, p0.v, p1.v, p2.v, det);
        if (shading->colorMode == kInterpolatedColor || shading->program) {
            planes.r = makePlane(p0, p1, p2, p0.r, p1.r, p2.r, det);
            planes.g = makePlane(p0, p1, p2, p0.g, p1.g, p2.g, det);
            planes.b = makePlane(p0, p1, p2, p0.b, p1.b, p2.b, det);
            planes.a = makePlane(p0, p1, p2, p0.a, p1.a, p2.a, det);
        }
        float spanLo = static_cast<float>(colBegin), spanHi = static_cast<float>(colEnd);
        for (int j = rowBegin; j < rowEnd; ++j)
            row(edges, planes, j, spanLo, spanHi);
    }

    void row(const EdgeSetup* edges, const SpanPlanes& planes, int j, float spanLo, float spanHi) {
        float yc = static_cast<float>(j) + 0.5f;
        float lo = spanLo, hi = spanHi;
        for (int k = 0; k < 3; ++k) {
            const EdgeSetup& e = edges[k];
            if (e.horizontal) {
                bool inside = e.above ? yc >= e.ya : yc < e.ya;
                if (!inside)
                    return;
                continue;
            }
            float bound = clampf(std::ceil(e.xa + (yc - e.ya) * e.dxdy - 0.5f), spanLo, spanHi);
            if (e.upper)
                hi = std::min(hi, bound);
            else
                lo = std::max(lo, bound);
        }
        int i0 = static_cast<int>(lo), i1 = static_cast<int>(hi);
        if (i0 >= i1)
            return;
        int n = i1 - i0;
        int width = fb->width();
        std::size_t index = static_cast<std::size_t>(fb->height() - 1 - j) * width + i0;
        const std::uint8_t* mask = cov->mask ? cov->mask + index : nullptr;
        float xc = static_cast<float>(i0) + 0.5f;
        if (cov->stencilOut && cov->stencilAll) {
            counts.passed += writeStencilSpan(*cov, cov->stencilOut + index, nullptr, mask, n);
            return;
        }
        unsigned char* src = span->data();
        shade(*shading, planes, xc, yc, n, src);
        if (cov->stencilOut) {
            counts.passed += writeStencilSpan(*cov, cov->stencilOut + index, src, mask, n);
            return;
        }
        counts.passed += blendSpan(shading->blend, fb->data().data() + index * 4, src, mask, n);
    }
};

// ---- targets and clip state ----

struct ScissorState {
    bool enabled = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // y-up pixels
    Rect world;
};

struct StencilEntry {
    bool pending = true; // still being written
    bool inverted = false;
    float threshold = 1;
    std::vector<std::uint8_t> buffer;
};

struct Target {
    FrameBuffer* fb = nullptr;
    float ox = 0, oy = 0, sx = 1, sy = 1; // y-up pixel = origin + point × scale
    bool offscreen = false;
    ScissorState scissor;
    std::vector<ScissorState> scissorStack;
    std::vector<StencilEntry> stencil;
};

int roundToInt(float v, int lo, int hi) {
    return static_cast<int>(clampf(std::round(v), static_cast<float>(lo), static_cast<float>(hi)));
}

constexpr int kPixelLimit = 1 << 20;

ScissorState scissorFromPixels(const Target& t, const Rect& px) {
    ScissorState s;
    s.enabled = true;
    s.x0 = roundToInt(std::min(px.getMinX(), px.getMaxX()), -kPixelLimit, kPixelLimit);
    s.x1 = roundToInt(std::max(px.getMinX(), px.getMaxX()), -kPixelLimit, kPixelLimit);
    s.y0 = roundToInt(std::min(px.getMinY(), px.getMaxY()), -kPixelLimit, kPixelLimit);
    s.y1 = roundToInt(std::max(px.getMinY(), px.getMaxY()), -kPixelLimit, kPixelLimit);
    float wx = (static_cast<float>(s.x0) - t.ox) / t.sx, wy = (static_cast<float>(s.y0) - t.oy) / t.sy;
    s.world = Rect(wx, wy, static_cast<float>(s.x1 - s.x0) / t.sx, static_cast<float>(s.y1 - s.y0) / t.sy);
    return s;
}

ScissorState scissorFromPoints(const Target& t, const Rect& world) {
    Rect px(t.ox + world.origin.x * t.sx, t.oy + world.origin.y * t.sy, world.size.width * t.sx,
            world.size.height * t.sy);
    return scissorFromPixels(t, px);
}

ScissorState intersect(const Target& t, const ScissorState& a, const ScissorState& b) {
    if (!a.enabled)
        return b;
    ScissorState s = a;
    s.x0 = std::max(a.x0, b.x0);
    s.y0 = std::max(a.y0, b.y0);
    s.x1 = std::max(s.x0, std::min(a.x1, b.x1));
    s.y1 = std::max(s.y0, std::min(a.y1, b.y1));
    s.world = Rect((static_cast<float>(s.x0) - t.ox) / t.sx, (static_cast<float>(s.y0) - t.oy) / t.sy,
                   static_cast<float>(s.x1 - s.x0) / t.sx, static_cast<float>(s.y1 - s.y0) / t.sy);
    return s;
}

// Like GL's default scissor box: the whole target, until a rectangle is set.
void resetScissor(Target& t) {
    int w = t.fb ? t.fb->width() : 0, h = t.fb ? t.fb->height() : 0;
    t.scissor = scissorFromPixels(t, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
    t.scissor.enabled = false;
}

// The main frame: world design points through the director's view.
void setViewMapping(Target& t) {
    Director* d = Director::getInstance();
    Point o = d->convertToUI(Point(0, 0));
    Point one = d->convertToUI(Point(1, 1));
    float frameHeight = d->getFrameSize().height;
    t.ox = o.x;
    t.sx = one.x - o.x;
    t.oy = frameHeight - o.y;
    t.sy = o.y - one.y;
    if (!(t.sx > 0) || !(t.sy > 0))
        t.sx = t.sy = 1;
}

Rect boundsOf(const Point* points, std::size_t count) {
    if (count == 0)
        return RectZero;
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (std::size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x), x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y), y1 = std::max(y1, points[i].y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace

// ---- FrameBuffer ----

FrameBuffer::FrameBuffer(int width, int height) {
    resize(width, height);
}

void FrameBuffer::resize(int width, int height) {
    if (width < 0 || height < 0 || width > Texture2D::kMaxPixelsPerSide || height > Texture2D::kMaxPixelsPerSide) {
        log("engine: FrameBuffer::resize(%d, %d) ignored", width, height);
        width = height = 0;
    }
    m_width = width;
    m_height = height;
    m_data.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

void FrameBuffer::clear(const Color4B& color) {
    if (m_data.empty())
        return;
    const unsigned char px[4] = {color.r, color.g, color.b, color.a};
    std::size_t rowBytes = static_cast<std::size_t>(m_width) * 4;
    for (std::size_t i = 0; i < rowBytes; i += 4)
        std::memcpy(&m_data[i], px, 4);
    for (int y = 1; y < m_height; ++y)
        std::memcpy(&m_data[y * rowBytes], m_data.data(), rowBytes);
}

Color4B FrameBuffer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {0, 0, 0, 0};
    const unsigned char* p = &m_data[(static_cast<std::size_t>(y) * m_width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void FrameBuffer::setPixel(int x, int y, const Color4B& c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    unsigned char* p = &m_data[(static_cast<std::size_t>(y) * m_width + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

namespace {

void pngWriteError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void pngWriteWarning(png_structp, png_const_charp) {}

// No C++ object lives in this frame across the setjmp, so a longjmp skips no destructor.
bool encodePng(std::FILE* file, int width, int height, unsigned char* const* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngWriteError, pngWriteWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool FrameBuffer::writePng(const std::string& path) const {
    if (path.empty() || m_width <= 0 || m_height <= 0) {
        log("engine: FrameBuffer::writePng('%s'): nothing to write", path.c_str());
        return false;
    }
    // PNG holds straight alpha.
    std::vector<unsigned char> straight(m_data);
    for (std::size_t i = 0; i + 3 < straight.size(); i += 4) {
        unsigned a = straight[i + 3];
        if (a == 255 || a == 0)
            continue;
        for (std::size_t k = 0; k < 3; ++k)
            straight[i + k] = static_cast<unsigned char>(std::min(255u, (straight[i + k] * 255u + a / 2) / a));
    }
    std::vector<unsigned char*> rows(static_cast<std::size_t>(m_height));
    for (int y = 0; y < m_height; ++y)
        rows[y] = straight.data() + static_cast<std::size_t>(y) * m_width * 4;
    std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        log("engine: FrameBuffer::writePng: cannot create '%s'", temp.c_str());
        return false;
    }
    bool ok = encodePng(file, m_width, m_height, rows.data());
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temp.c_str());
    log("engine: FrameBuffer::writePng: cannot write '%s'", path.c_str());
    return false;
}

// ---- ShaderProgram ----

namespace {

const char* const kPositionTextureColorVert = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 CC_MVPMatrix;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kGrayscaleFrag = R"(varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main() {
    vec4 c = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

const char* const kMaskFrag = R"(varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform sampler2D u_mask;
void main() {
    vec4 c = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
    gl_FragColor = c * texture2D(u_mask, v_texCoord).a;
}
)";

Color4F modulate(const Color4F& a, const Color4F& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace

Color4F FragmentInput::sampleUniform(const std::string& name) const {
    if (!program)
        return {0, 0, 0, 0};
    return program->sampleUniformTexture(name, texCoords);
}

ShaderProgram* ShaderProgram::create(const std::string& v, const std::string& f) {
    auto* p = new ShaderProgram();
    if (!p->initWithSources(v, f)) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

ShaderProgram* ShaderProgram::createGrayscale() {
    ShaderProgram* p = create(kPositionTextureColorVert, kGrayscaleFrag);
    p->setFragmentFunction([](const FragmentInput& in) {
        Color4F c = modulate(in.textureColor, in.vertexColor);
        float grey = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
        return Color4F{grey, grey, grey, c.a};
    });
    return p;
}

ShaderProgram* ShaderProgram::createMask(Texture2D* mask) {
    if (!mask)
        log("engine: ShaderProgram::createMask(null): everything it draws is masked out");
    ShaderProgram* p = create(kPositionTextureColorVert, kMaskFrag);
    p->setUniformTexture("u_mask", mask);
    p->setFragmentFunction([](const FragmentInput& in) {
        Color4F c = modulate(in.textureColor, in.vertexColor);
        float m = in.sampleUniform("u_mask").a;
        return Color4F{c.r * m, c.g * m, c.b * m, c.a * m};
    });
    return p;
}

bool ShaderProgram::initWithSources(const std::string& v, const std::string& f) {
    m_vertexSource = v;
    m_fragmentSource = f;
    return true;
}

void ShaderProgram::setUniformTexture(const std::string& name, Texture2D* texture) {
    if (texture)
        texture->retain();
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->first != name)
            continue;
        it->second->release();
        if (texture)
            it->second = texture;
        else
            m_textures.erase(it);
        return;
    }
    if (texture)
        m_textures.emplace_back(name, texture);
}

Texture2D* ShaderProgram::uniformTexture(const std::string& name) const {
    for (const auto& entry : m_textures)
        if (entry.first == name)
            return entry.second;
    return nullptr;
}

Color4F ShaderProgram::sampleUniformTexture(const std::string& name, const Tex2F& uv) const {
    Texture2D* texture = uniformTexture(name);
    if (!texture)
        return {0, 0, 0, 0};
    return texture->sample(uv.u, uv.v);
}

ShaderProgram::~ShaderProgram() {
    for (auto& entry : m_textures)
        entry.second->release();
}

// ---- Renderer ----

struct Renderer::State {
    FrameBuffer* base = nullptr;
    std::vector<AffineTransform> stack{AffineTransform::identity()};
    std::vector<Target> targets;
    std::vector<DrawRecord> records;
    bool recording = false;
    Renderer* previous = nullptr;
    bool active = false;
    std::vector<unsigned char> span;
    std::vector<std::vector<std::uint8_t>> spareMasks;
    std::vector<PVertex> vertices;
    std::vector<Point> worldPoints;

    Target& target() { return targets.back(); }
    const Target& target() const { return targets.back(); }

    std::vector<std::uint8_t> takeMask(std::size_t size) {
        std::vector<std::uint8_t> m;
        if (!spareMasks.empty()) {
            m = std::move(spareMasks.back());
            spareMasks.pop_back();
        }
        m.assign(size, 0);
        return m;
    }
    void giveMask(std::vector<std::uint8_t>&& m) { spareMasks.push_back(std::move(m)); }

    void resetTargets() {
        for (Target& t : targets)
            for (StencilEntry& e : t.stencil)
                giveMask(std::move(e.buffer));
        targets.clear();
        Target t;
        t.fb = base;
        setViewMapping(t);
        resetScissor(t);
        targets.push_back(std::move(t));
    }

    // The innermost finished mask, or null.
    const std::uint8_t* activeMask() const {
        const auto& st = target().stencil;
        for (auto it = st.rbegin(); it != st.rend(); ++it)
            if (!it->pending)
                return it->buffer.data();
        return nullptr;
    }
    StencilEntry* pendingStencil() {
        auto& st = target().stencil;
        if (st.empty() || !st.back().pending)
            return nullptr;
        return &st.back();
    }

    void draw(const char* kind, const Texture2D* texture, const V2F_C4B_T2F* v, std::size_t count, BlendFunc blend,
              const ShaderProgram* program, const std::string& name, int tag, const std::uint16_t* quadIndices);
};

Renderer::Renderer(FrameBuffer* target) : m_state(new State) {
    m_state->base = target;
    m_state->resetTargets();
}

Renderer::~Renderer() {
    if (g_current == this)
        g_current = m_state->previous;
    delete m_state;
}

Renderer* Renderer::current() {
    return g_current;
}

void Renderer::beginFrame(const Color4B& clearColor) {
    beginFrameWithoutClear();
    if (m_state->base)
        m_state->base->clear(clearColor);
}

void Renderer::beginFrameWithoutClear() {
    if (!m_state->active) {
        m_state->previous = g_current == this ? nullptr : g_current;
        m_state->active = true;
    }
    g_current = this;
    m_state->stack.assign(1, AffineTransform::identity());
    m_state->resetTargets();
    m_state->records.clear();
}

void Renderer::endFrame() {
    if (!m_state->active)
        return;
    if (m_state->targets.size() > 1 || !m_state->target().stencil.empty())
        log("engine: Renderer::endFrame with targets or stencils still pushed; hint: pair each push with a pop");
    m_state->resetTargets();
    m_state->active = false;
    if (g_current == this)
        g_current = m_state->previous;
    m_state->previous = nullptr;
}

void Renderer::pushTransform(const AffineTransform& t) {
    m_state->stack.push_back(m_state->stack.back().concat(t));
}

void Renderer::popTransform() {
    if (m_state->stack.size() > 1) {
        m_state->stack.pop_back();
        return;
    }
    log("engine: Renderer::popTransform without a push");
}

const AffineTransform& Renderer::transform() const {
    return m_state->stack.back();
}

// ---- drawing ----

namespace {
constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 1, 3, 2}; // bl br tl, br tr tl
}

void Renderer::State::draw(const char* kind, const Texture2D* texture, const V2F_C4B_T2F* v, std::size_t count,
                           BlendFunc blend, const ShaderProgram* program, const std::string& name, int tag,
                           const std::uint16_t* quadIndices) {
    Target& t = target();
    const AffineTransform& m = stack.back();
    worldPoints.resize(count);
    vertices.resize(count);
    bool sameColor = true;
    for (std::size_t i = 0; i < count; ++i) {
        worldPoints[i] = m.apply(v[i].vertices);
        sameColor = sameColor && v[i].colors == v[0].colors;
    }

    DrawRecord record;
    if (recording) {
        record.kind = kind;
        record.name = name.empty() && texture ? texture->getName() : name;
        record.tag = tag;
    }
    record.worldRect = boundsOf(worldPoints.data(), count);
    record.scissored = t.scissor.enabled;
    record.scissor = t.scissor.enabled ? t.scissor.world : RectZero;
    const std::uint8_t* mask = activeMask();
    StencilEntry* pending = pendingStencil();
    record.stenciled = mask != nullptr;
    record.stencilWrite = pending != nullptr;
    record.offscreen = t.offscreen;
    record.color = count ? v[0].colors : Color4B{};

    auto finish = [&](bool fullyClipped) {
        record.fullyClipped = fullyClipped;
        if (recording)
            records.push_back(std::move(record));
    };

    FrameBuffer* fb = t.fb;
    int fw = fb ? fb->width() : 0, fh = fb ? fb->height() : 0;
    Coverage cov;
    cov.x0 = 0, cov.y0 = 0, cov.x1 = fw, cov.y1 = fh;
    if (t.scissor.enabled) {
        cov.x0 = std::max(cov.x0, t.scissor.x0), cov.y0 = std::max(cov.y0, t.scissor.y0);
        cov.x1 = std::min(cov.x1, t.scissor.x1), cov.y1 = std::min(cov.y1, t.scissor.y1);
    }
    // The pixel bounding box against the clip decides "fully clipped" before any rasterising.
    float px0 = t.ox + record.worldRect.getMinX() * t.sx, px1 = t.ox + record.worldRect.getMaxX() * t.sx;
    float py0 = t.oy + record.worldRect.getMinY() * t.sy, py1 = t.oy + record.worldRect.getMaxY() * t.sy;
    bool outside = !(px1 > static_cast<float>(cov.x0) && px0 < static_cast<float>(cov.x1) &&
                     py1 > static_cast<float>(cov.y0) && py0 < static_cast<float>(cov.y1));
    if (!fb || count < 3 || cov.x0 >= cov.x1 || cov.y0 >= cov.y1 || outside) {
        finish(true);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!finite(worldPoints[i]) || !std::isfinite(v[i].texCoords.u) || !std::isfinite(v[i].texCoords.v)) {
            log("engine: Renderer: a %s with a non-finite vertex is skipped", kind);
            finish(true);
            return;
        }
    }

    Shading shading;
    shading.blend = blend;
    if (texture) {
        int tw = texture->getPixelsWide(), th = texture->getPixelsHigh();
        if (tw <= 0 || th <= 0 || texture->pixels().size() < static_cast<std::size_t>(tw) * th * 4) {
            finish(true);
            return;
        }
        shading.tex = texture->pixels().data();
        shading.tw = tw, shading.th = th;
        shading.texMode = texture->isAntiAlias() ? kBilinear : kNearest;
    }
    if (program && program->fragmentFunction())
        shading.program = program;
    if (sameColor) {
        const Color4B& c = v[0].colors;
        shading.colorMode = c == Color4B{255, 255, 255, 255} ? kIdentityColor : kConstantColor;
        shading.cr = div255(c.r * c.a), shading.cg = div255(c.g * c.a), shading.cb = div255(c.b * c.a);
        shading.ca = c.a;
    } else {
        shading.colorMode = kInterpolatedColor;
    }

    for (std::size_t i = 0; i < count; ++i) {
        const V2F_C4B_T2F& s = v[i];
        float a = s.colors.a;
        vertices[i] = {t.ox + worldPoints[i].x * t.sx,
                       t.oy + worldPoints[i].y * t.sy,
                       s.texCoords.u * static_cast<float>(shading.tw),
                       s.texCoords.v * static_cast<float>(shading.th),
                       s.colors.r * a / 255.0f,
                       s.colors.g * a / 255.0f,
                       s.colors.b * a / 255.0f,
                       a};
    }

    cov.mask = mask;
    if (pending) {
        cov.stencilOut = pending->buffer.data();
        cov.stencilAll = pending->threshold >= 1.0f;
        cov.stencilMinAlpha = static_cast<int>(std::floor(clampf(pending->threshold, 0.0f, 1.0f) * 255.0f)) + 1;
    }
    if (span.size() < static_cast<std::size_t>(fw) * 4)
        span.resize(static_cast<std::size_t>(fw) * 4);
    Raster raster{fb, &shading, &cov, shading.program ? &shadeProgramSpan : selectShade(shading), &span, {}};
    if (quadIndices) {
        for (std::size_t i = 0; i + 2 < 6; i += 3)
            raster.triangle(vertices[quadIndices[i]], vertices[quadIndices[i + 1]], vertices[quadIndices[i + 2]]);
    } else {
        for (std::size_t i = 0; i + 2 < count; i += 3)
            raster.triangle(vertices[i], vertices[i + 1], vertices[i + 2]);
    }
    finish(mask != nullptr && raster.counts.passed == 0);
}

void Renderer::drawQuad(const Texture2D* texture, const Quad& quad, BlendFunc blend, const ShaderProgram* program,
                        const std::string& name, int tag) {
    const V2F_C4B_T2F corners[4] = {quad.bl, quad.br, quad.tl, quad.tr};
    m_state->draw("quad", texture, corners, 4, blend, program, name, tag, kQuadIndices);
}

void Renderer::drawTriangles(const Texture2D* texture, const V2F_C4B_T2F* vertices, std::size_t count, BlendFunc blend,
                             const ShaderProgram* program, const std::string& name, int tag) {
    if (!vertices || count % 3 != 0) {
        log("engine: Renderer::drawTriangles: %zu vertices is not a triangle list", count);
        if (!vertices)
            return;
        count -= count % 3;
    }
    m_state->draw("triangles", texture, vertices, count, blend, program, name, tag, nullptr);
}

void Renderer::drawSolidRect(const Rect& rect, const Color4B& color, BlendFunc blend) {
    drawSolidRect(rect, color, blend, {}, -1);
}

void Renderer::drawSolidRect(const Rect& rect, const Color4B& color, BlendFunc blend, const std::string& name,
                             int tag) {
    V2F_C4B_T2F corners[4];
    corners[0].vertices = {rect.getMinX(), rect.getMinY()};
    corners[1].vertices = {rect.getMaxX(), rect.getMinY()};
    corners[2].vertices = {rect.getMinX(), rect.getMaxY()};
    corners[3].vertices = {rect.getMaxX(), rect.getMaxY()};
    for (V2F_C4B_T2F& c : corners)
        c.colors = color;
    m_state->draw("rect", nullptr, corners, 4, blend, nullptr, name, tag, kQuadIndices);
}

// ---- scissor ----

void Renderer::pushScissor(const Rect& worldPoints) {
    Target& t = m_state->target();
    t.scissorStack.push_back(t.scissor);
    t.scissor = intersect(t, t.scissor, scissorFromPoints(t, worldPoints));
}

void Renderer::popScissor() {
    Target& t = m_state->target();
    if (t.scissorStack.empty()) {
        log("engine: Renderer::popScissor without a push");
        return;
    }
    t.scissor = t.scissorStack.back();
    t.scissorStack.pop_back();
}

void Renderer::setScissorInPoints(const Rect& worldPoints) {
    Target& t = m_state->target();
    t.scissor = scissorFromPoints(t, worldPoints);
}

void Renderer::setScissorInPixels(const Rect& pixels) {
    Target& t = m_state->target();
    t.scissor = scissorFromPixels(t, pixels);
}

void Renderer::setScissorEnabled(bool on) {
    m_state->target().scissor.enabled = on;
}

bool Renderer::isScissorEnabled() const {
    return m_state->target().scissor.enabled;
}

Rect Renderer::getScissorRect() const {
    const Target& t = m_state->target();
    return t.scissor.enabled ? t.scissor.world : RectZero;
}

// ---- stencil ----

void Renderer::beginStencil(float alphaThreshold, bool inverted) {
    Target& t = m_state->target();
    std::size_t size = t.fb ? static_cast<std::size_t>(t.fb->width()) * t.fb->height() : 0;
    StencilEntry e;
    e.inverted = inverted;
    e.threshold = alphaThreshold;
    e.buffer = m_state->takeMask(size);
    t.stencil.push_back(std::move(e));
}

void Renderer::endStencil() {
    StencilEntry* e = m_state->pendingStencil();
    if (!e) {
        log("engine: Renderer::endStencil without beginStencil");
        return;
    }
    const std::uint8_t* outer = m_state->activeMask();
    std::uint8_t* m = e->buffer.data();
    std::size_t n = e->buffer.size();
    std::uint8_t flip = e->inverted ? 1 : 0;
    for (std::size_t i = 0; i < n; ++i)
        m[i] = static_cast<std::uint8_t>((m[i] ^ flip) & (outer ? outer[i] : 1));
    e->pending = false;
}

void Renderer::popStencil() {
    auto& st = m_state->target().stencil;
    if (st.empty() || st.back().pending) {
        log("engine: Renderer::popStencil without a finished stencil");
        return;
    }
    m_state->giveMask(std::move(st.back().buffer));
    st.pop_back();
}

// ---- targets ----

void Renderer::pushTarget(FrameBuffer* target, float pixelsPerPoint) {
    if (!target || !(pixelsPerPoint > 0)) {
        log("engine: Renderer::pushTarget(%p, %f) ignored", static_cast<void*>(target), pixelsPerPoint);
        return;
    }
    Target t;
    t.fb = target;
    t.sx = t.sy = pixelsPerPoint;
    t.offscreen = true;
    resetScissor(t);
    m_state->targets.push_back(std::move(t));
}

void Renderer::popTarget() {
    if (m_state->targets.size() <= 1) {
        log("engine: Renderer::popTarget without a push");
        return;
    }
    for (StencilEntry& e : m_state->target().stencil)
        m_state->giveMask(std::move(e.buffer));
    m_state->targets.pop_back();
}

// ---- recording ----

void Renderer::setRecording(bool on) {
    m_state->recording = on;
}
const std::vector<DrawRecord>& Renderer::records() const {
    return m_state->records;
}
void Renderer::clearRecords() {
    m_state->records.clear();
}

} // namespace engine
