/*
 * Turns quads and triangle lists into rasteriser calls on a stack of targets, each with its own
 * point-to-pixel mapping, scissor and stencil masks. A draw takes its vertices through the top
 * transform to world points, then through the top target's mapping to pixels; it is clipped early
 * by bounding box, and what remains goes to a Rasteriser with the active mask, or with a pending
 * mask to write. A frame resets transforms, targets and records, so pushes must be paired with
 * pops inside it. Frames of different renderers can nest, the inner one restoring the outer when
 * it ends.
 */
#include "engine/Renderer.h"

#include "Rasteriser.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

using namespace raster;
using namespace pixel;

namespace {

// The renderer whose frame was opened last. Each open frame keeps the one it displaced in
// State::previous, which forms a chain of nested frames.
Renderer* g_current = nullptr;

bool finite(const Point& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// ---- targets and clip state ----

struct ScissorState {
    bool enabled = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // y-up pixels
    Rect world;
};

// One mask with a byte per target pixel. Once endStencil() has run, every byte is 0 or 1 and
// already includes the enclosing mask.
struct StencilEntry {
    bool pending = true; // still being written
    bool inverted = false;
    float threshold = 1;
    std::vector<std::uint8_t> buffer;
};

// Scissor and stencil live here rather than in the renderer, so pushing an offscreen target leaves
// the outer target's clipping untouched until the pop brings it back.
struct Target {
    FrameBuffer* fb = nullptr;
    float ox = 0, oy = 0, sx = 1, sy = 1; // y-up pixel = origin + point × scale
    bool offscreen = false;
    ScissorState scissor;
    std::vector<ScissorState> scissorStack;
    std::vector<StencilEntry> stencil;
};

// Clamps before the cast, because converting a float outside the range of int is undefined
// behaviour.
int roundToInt(float v, int lo, int hi) {
    return static_cast<int>(clampf(std::round(v), static_cast<float>(lo), static_cast<float>(hi)));
}

// Small enough that floats hold it exactly and that the difference of two clamped edges cannot
// overflow an int.
constexpr int kPixelLimit = 1 << 20;

// Edges are sorted, so a negative width or height still gives a valid box. The world rectangle is
// computed back from the rounded pixels and so reports what is really clipped: at scale 2 and
// origin 0, a left edge at 0.3 points becomes 0.6, then pixel 1, and is reported as 0.5. Needs
// non-zero scales in the target.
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

// Expects b to be enabled; a disabled a does not limit it. The upper edges never fall below the
// lower ones, so disjoint boxes become empty rather than negative: 0..10 with 20..30 gives x0 = 20
// and x1 = max(20, 10) = 20.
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
    // scissorFromPixels() switches clipping on, so it is switched off afterwards. The box stays,
    // and enabling the scissor without setting one clips to the whole target.
    t.scissor.enabled = false;
}

// The main frame: world design points through the director's view.
void setViewMapping(Target& t) {
    // Recovers origin and scale from where two world points land. UI coordinates run downwards, so
    // y is flipped: with a frame height of 600, o.y = 600 and one.y = 598 give oy = 0 and sy = 2.
    Director* d = Director::getInstance();
    Point o = d->convertToUI(Point(0, 0));
    Point one = d->convertToUI(Point(1, 1));
    float frameHeight = d->getFrameSize().height;
    t.ox = o.x;
    t.sx = one.x - o.x;
    t.oy = frameHeight - o.y;
    t.sy = o.y - one.y;
    // Written as negations so that NaN is caught too; the scissor code divides by these scales.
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

// ---- Renderer ----

struct Renderer::State {
    FrameBuffer* base = nullptr;
    // Holds accumulated transforms, so a draw needs only the top one. The bottom entry is never
    // popped, which keeps back() valid.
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

    // Reuses the memory of a returned mask where there is one. assign() both sizes and zeroes it,
    // so nothing of its earlier use survives.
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

    // Rebuilds the stack with just the base target, first saving the mask buffers for reuse. The
    // mapping must be set before the scissor, whose world rectangle is derived from it.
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
        // One mask is enough because endStencil() merges each with the one around it. Pending
        // entries are skipped, so shapes drawn into a new stencil are still tested against the
        // enclosing mask.
        const auto& st = target().stencil;
        for (auto it = st.rbegin(); it != st.rend(); ++it)
            if (!it->pending)
                return it->buffer.data();
        return nullptr;
    }
    // Only the top entry can receive writes; once it is finished, draws go to colour again.
    StencilEntry* pendingStencil() {
        auto& st = target().stencil;
        if (st.empty() || !st.back().pending)
            return nullptr;
        return &st.back();
    }

    void draw(const char* kind, const Texture2D* texture, const V2F_C4B_T2F* v, std::size_t count, BlendFunc blend,
              const ShaderProgram* program, const std::string& name, int tag, bool quad);
};

Renderer::Renderer(FrameBuffer* target) : m_state(new State) {
    m_state->base = target;
    // Gives target() something to return even before the first frame begins.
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
    // Beginning again without endFrame() restarts the frame but keeps the saved previous renderer;
    // saving again would lose the outer one.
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
    // Returns leftover masks and drops leftover targets, so an unbalanced frame does not affect
    // the next.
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

void Renderer::State::draw(const char* kind, const Texture2D* texture, const V2F_C4B_T2F* v, std::size_t count,
                           BlendFunc blend, const ShaderProgram* program, const std::string& name, int tag, bool quad) {
    Target& t = target();
    const AffineTransform& m = stack.back();
    // These two vectors belong to State so that their memory is reused from draw to draw.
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
    // Filled in even when not recording, since the clip test below uses it.
    record.worldRect = boundsOf(worldPoints.data(), count);
    record.scissored = t.scissor.enabled;
    record.scissor = t.scissor.enabled ? t.scissor.world : RectZero;
    const std::uint8_t* mask = activeMask();
    StencilEntry* pending = pendingStencil();
    record.stenciled = mask != nullptr;
    record.stencilWrite = pending != nullptr;
    record.offscreen = t.offscreen;
    record.color = count ? v[0].colors : Color4B{};

    // Moves the record away, so each path through the function calls this once, as its last use of
    // the record.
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
    // Boxes that merely touch count as outside, because pixel ranges are half-open. The negation
    // also makes a NaN bound count as outside.
    bool outside = !(px1 > static_cast<float>(cov.x0) && px0 < static_cast<float>(cov.x1) &&
                     py1 > static_cast<float>(cov.y0) && py0 < static_cast<float>(cov.y1));
    if (!fb || count < 3 || cov.x0 >= cov.x1 || cov.y0 >= cov.y1 || outside) {
        finish(true);
        return;
    }
    // The bounds alone cannot be relied on here: std::min and std::max can drop a NaN that comes
    // from a later vertex. Texture coordinates have not been checked before this point.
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
        // The cast comes first so that the product is computed in size_t and not in int. A pixel
        // store shorter than the stated size is never read.
        if (tw <= 0 || th <= 0 || texture->pixels().size() < static_cast<std::size_t>(tw) * th * 4) {
            finish(true);
            return;
        }
        shading.tex = texture->pixels().data();
        shading.tw = tw, shading.th = th;
        shading.texMode = texture->isAntiAlias() ? kBilinear : kNearest;
        const Texture2D::TexelBox& box = texture->contentBox();
        shading.contentClear = box.x0 >= box.x1;
        shading.contentOutline = texture->contentOutline().data();
    }
    if (program && program->fragmentFunction())
        shading.program = program;
    // One colour for all vertices spares the interpolation, and opaque white needs no colour
    // multiplication at all.
    if (sameColor) {
        const Color4B& c = v[0].colors;
        shading.colorMode = c == Color4B{255, 255, 255, 255} ? kIdentityColor : kConstantColor;
        // Premultiplies the colour, as the rasteriser expects: red 200 at alpha 128 becomes 100.
        shading.cr = div255(c.r * c.a), shading.cg = div255(c.g * c.a), shading.cb = div255(c.b * c.a);
        shading.ca = c.a;
    } else {
        shading.colorMode = kInterpolatedColor;
    }

    for (std::size_t i = 0; i < count; ++i) {
        const V2F_C4B_T2F& s = v[i];
        float a = s.colors.a;
        // Colours are premultiplied before they are interpolated, and texture coordinates become
        // texels: u = 0.5 on a texture 64 wide gives 32.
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
        // The smallest alpha byte strictly above the threshold: 0.5 gives floor(127.5) + 1 = 128,
        // and 0 gives 1, which leaves out fully clear pixels. A threshold of 1 or more would give
        // 256, hence the separate stencilAll.
        cov.stencilMinAlpha = static_cast<int>(std::floor(clampf(pending->threshold, 0.0f, 1.0f) * 255.0f)) + 1;
    }
    // One row of the target at 4 bytes a pixel. It only grows, and must do so before the
    // Rasteriser takes its pointer.
    if (span.size() < static_cast<std::size_t>(fw) * 4)
        span.resize(static_cast<std::size_t>(fw) * 4);
    Rasteriser raster(*fb, shading, cov, span.data());
    if (quad) {
        raster.quad(vertices[0], vertices[1], vertices[2], vertices[3]);
    } else {
        for (std::size_t i = 0; i + 2 < count; i += 3)
            raster.triangle(vertices[i], vertices[i + 1], vertices[i + 2]);
    }
    // Without a mask, a shape that covers no pixel centre is not reported as clipped; with one,
    // zero passed pixels count as clipped whatever the cause.
    finish(mask != nullptr && raster.passedPixels() == 0);
}

void Renderer::drawQuad(const Texture2D* texture, const Quad& quad, BlendFunc blend, const ShaderProgram* program,
                        const std::string& name, int tag) {
    // The order bl, br, tl, tr is the one State::draw() hands on to Rasteriser::quad().
    const V2F_C4B_T2F corners[4] = {quad.bl, quad.br, quad.tl, quad.tr};
    m_state->draw("quad", texture, corners, 4, blend, program, name, tag, true);
}

void Renderer::drawTriangles(const Texture2D* texture, const V2F_C4B_T2F* vertices, std::size_t count, BlendFunc blend,
                             const ShaderProgram* program, const std::string& name, int tag) {
    if (!vertices || count % 3 != 0) {
        log("engine: Renderer::drawTriangles: %zu vertices is not a triangle list", count);
        if (!vertices)
            return;
        // Drops the incomplete last triangle and draws the rest: 8 vertices become 6.
        count -= count % 3;
    }
    m_state->draw("triangles", texture, vertices, count, blend, program, name, tag, false);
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
    m_state->draw("rect", nullptr, corners, 4, blend, nullptr, name, tag, true);
}

// ---- scissor ----

void Renderer::pushScissor(const Rect& worldPoints) {
    Target& t = m_state->target();
    // Saves the whole state, including whether clipping was on, so the pop restores it exactly. An
    // enabled scissor can only shrink under nested pushes.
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
    // Replaces the box instead of intersecting it, and turns clipping on. The stack is not
    // touched, so the next popScissor() discards this box.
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
    // Starts all zero, one byte per pixel of this target. Until endStencil(), draws mark this mask
    // instead of changing colour.
    e.buffer = m_state->takeMask(size);
    t.stencil.push_back(std::move(e));
}

void Renderer::endStencil() {
    StencilEntry* e = m_state->pendingStencil();
    if (!e) {
        log("engine: Renderer::endStencil without beginStencil");
        return;
    }
    // The entry is still pending here, so activeMask() skips it and finds the enclosing mask.
    // Clearing the flag before the loop would make it return this very mask.
    const std::uint8_t* outer = m_state->activeMask();
    std::uint8_t* m = e->buffer.data();
    std::size_t n = e->buffer.size();
    std::uint8_t flip = e->inverted ? 1 : 0;
    // Inverts first, then limits to the outer mask, so an inverted stencil cannot open pixels the
    // outer one closes: 0 ^ 1 = 1, and 1 & 0 = 0.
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
    // The origin stays at 0, so point (0, 0) is the buffer's bottom left pixel corner. The
    // transform stack is not reset: transforms already pushed also apply in the new target.
    Target t;
    t.fb = target;
    t.sx = t.sy = pixelsPerPoint;
    t.offscreen = true;
    resetScissor(t);
    m_state->targets.push_back(std::move(t));
}

void Renderer::popTarget() {
    // The base target must stay, because target() reads the last entry without checking.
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
    // Takes effect from the next draw. Existing records stay until clearRecords() or the start of
    // a frame.
    m_state->recording = on;
}
const std::vector<DrawRecord>& Renderer::records() const {
    return m_state->records;
}
void Renderer::clearRecords() {
    m_state->records.clear();
}

} // namespace engine
