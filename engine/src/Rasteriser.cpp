// The rasteriser stays optimised in unoptimised (default) builds, so debug runs remain interactive.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif

#include "Rasteriser.h"

#include "engine/ShaderProgram.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::raster {

using namespace pixel;

namespace {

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

} // namespace

Rasteriser::Rasteriser(FrameBuffer& target, const Shading& shading, const Coverage& coverage, unsigned char* span)
    : m_fb(&target), m_shading(&shading), m_cov(&coverage), m_span(span),
      m_shade(shading.program ? &shadeProgramSpan : selectShade(shading)) {}

void Rasteriser::triangle(const PVertex& p0, const PVertex& p1, const PVertex& p2) {
    float det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (!(det != 0) || !std::isfinite(det))
        return;
    float lx = static_cast<float>(m_cov->x0), hx = static_cast<float>(m_cov->x1);
    float ly = static_cast<float>(m_cov->y0), hy = static_cast<float>(m_cov->y1);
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
    if (m_shading->colorMode == kInterpolatedColor || m_shading->program) {
        planes.r = makePlane(p0, p1, p2, p0.r, p1.r, p2.r, det);
        planes.g = makePlane(p0, p1, p2, p0.g, p1.g, p2.g, det);
        planes.b = makePlane(p0, p1, p2, p0.b, p1.b, p2.b, det);
        planes.a = makePlane(p0, p1, p2, p0.a, p1.a, p2.a, det);
    }
    float spanLo = static_cast<float>(colBegin), spanHi = static_cast<float>(colEnd);
    for (int j = rowBegin; j < rowEnd; ++j)
        row(edges, planes, j, spanLo, spanHi);
}

void Rasteriser::row(const EdgeSetup* edges, const SpanPlanes& planes, int j, float spanLo, float spanHi) {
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
    int width = m_fb->width();
    std::size_t index = static_cast<std::size_t>(m_fb->height() - 1 - j) * width + i0;
    const std::uint8_t* mask = m_cov->mask ? m_cov->mask + index : nullptr;
    float xc = static_cast<float>(i0) + 0.5f;
    if (m_cov->stencilOut && m_cov->stencilAll) {
        m_passed += writeStencilSpan(*m_cov, m_cov->stencilOut + index, nullptr, mask, n);
        return;
    }
    unsigned char* src = m_span;
    m_shade(*m_shading, planes, xc, yc, n, src);
    if (m_cov->stencilOut) {
        m_passed += writeStencilSpan(*m_cov, m_cov->stencilOut + index, src, mask, n);
        return;
    }
    m_passed += blendSpan(m_shading->blend, m_fb->data().data() + index * 4, src, mask, n);
}

} // namespace engine::raster
