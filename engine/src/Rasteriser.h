#pragma once
// The pixel pipeline: fills triangles in frame pixels with shaded, blended spans, honouring a
// clip box and a stencil mask, or writes a stencil mask instead of colour.

#include "PixelMath.h"

#include "engine/FrameBuffer.h"
#include "engine/RenderTypes.h"
#include "engine/Texture2D.h"

#include <cstdint>
#include <vector>

namespace engine {
class ShaderProgram;
}

namespace engine::raster {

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
    // Texture2D::contentOutline: "over" leaves alone the pixels that can only sample clear texels.
    const Texture2D::OutlineBand* contentOutline = nullptr;
    bool contentClear = false;
};

struct Coverage {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // y-up pixels, half-open
    const std::uint8_t* mask = nullptr; // stencil test, indexed like the frame buffer
    std::uint8_t* stencilOut = nullptr; // writing a stencil instead of colour
    bool stencilAll = true;             // every covered pixel counts
    int stencilMinAlpha = 1;
};

// The content's outline bands as bounds on a span's pixels: pixel i of a span starting at texel
// coordinates (u, v) (16.16, less the shift) can read content only if
// lo <= nx × u + ny × v + i × d < hi for every fence. Worked out once per triangle.
struct ContentFences {
    static constexpr int kCount = Texture2D::kOutlineCount;
    enum Kind { kNotYet, kNone, kClear, kFenced };
    Kind kind = kNotYet; // an upright rectangle works them out for its first row that needs them
    double shift = 0;    // 32768 for bilinear samples, which read from half a texel back
    // Per fence its direction, lo and hi (swapped where d < 0) and 1 / d. A flat fence (d == 0)
    // keeps or drops the whole span: its bounds stand in flatLo and flatHi, and lo and hi bound nothing.
    alignas(16) double nx[kCount]{}, ny[kCount]{}, lo[kCount]{}, hi[kCount]{}, inv[kCount]{};
    double flatLo[kCount]{}, flatHi[kCount]{};
    bool flat[kCount]{};
    bool anyFlat = false;
};

struct SpanPlanes {
    Plane u, v, r, g, b, a;
    int du = 0, dv = 0; // u and v one pixel right, 16.16: the same for every span of a triangle
    ContentFences fences;
};

// Straight-line edge of a triangle as rows see it (see Rasteriser.cpp).
struct EdgeSetup {
    bool horizontal = false;
    bool upper = false; // bounds x from above (exclusive), else from below (inclusive)
    bool above = false; // horizontal: the inside is above (inclusive)
    float xa = 0, ya = 0, dxdy = 0;
};

// A triangle's sloped edges, split by the side of a row they bound; its level edges only limit
// its rows.
struct SlopedEdges {
    EdgeSetup lower[3], upper[3];
    int lowerCount = 0, upperCount = 0;
};

using ShadeFn = void (*)(const Shading&, const SpanPlanes&, float, float, int, unsigned char*);

// Fills the triangles of one draw into its target: pixel centres inside a triangle are covered,
// and triangles that share an edge split its pixels exactly (no gaps, no double blends).
class Rasteriser {
public:
    // `span` holds one row of shaded pixels: at least the target's width × 4 bytes.
    Rasteriser(FrameBuffer& target, const Shading& shading, const Coverage& coverage, unsigned char* span);
    void triangle(const PVertex& p0, const PVertex& p1, const PVertex& p2);
    // The triangles (bl, br, tl) and (br, tr, tl). An upright rectangle whose texture runs one
    // texel per pixel (sprites and labels at their own size, colour layers) is composited row by
    // row, straight from the texture; it covers exactly the pixels the two triangles would.
    void quad(const PVertex& bl, const PVertex& br, const PVertex& tl, const PVertex& tr);
    // Pixels that passed the clip and the stencil test so far.
    long passedPixels() const { return m_passed; }

private:
    void fenceContent(const PVertex* const* corners, int count, SpanPlanes& planes) const;
    void row(const SlopedEdges& edges, const SpanPlanes& planes, int j, float spanLo, float spanHi);
    bool rectangle(const PVertex& bl, const PVertex& br, const PVertex& tl, const PVertex& tr);
    void rectangleRow(SpanPlanes& planes, const PVertex* const* corners, float xc, float yc, int n, unsigned char* dst);
    void stretchedRowOver(const SpanPlanes& planes, float xc, float yc, int n, unsigned char* dst);

    FrameBuffer* m_fb;
    const Shading* m_shading;
    const Coverage* m_cov;
    unsigned char* m_span;
    ShadeFn m_shade;     // into m_span, for the blend pass
    ShadeFn m_shadeOver; // straight over the target (no stencil), when the blend is "over"
    long m_passed = 0;
};

} // namespace engine::raster
