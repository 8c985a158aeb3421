/*
 * Draws part of a sprite, as a pie slice or a bar, according to a percentage, and provides two
 * timed actions that animate that percentage. The setters store clamped state; at draw time the
 * visible shape is worked out in a unit square and mapped onto the sprite's quad, so positions and
 * texture coordinates are cut at the same place. The triangles then go to the renderer with the
 * sprite's own texture, blending and program. Colour and opacity are written to both the node and
 * the sprite. The actions look up the timer by dynamic cast on each update, so a target of another
 * type is left unchanged.
 */
#include "engine/ProgressTimer.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// NaN fails the first comparison and so comes out as 0.
float clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

Point lerp(const Point& a, const Point& b, float t) {
    return a + (b - a) * t;
}

Tex2F lerp(const Tex2F& a, const Tex2F& b, float t) {
    return {a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// Clockwise angle from straight up, in 0..2π.
float clockwiseAngle(const Point& from, const Point& to) {
    // Passing x before y makes 0 point straight up and the angle grow clockwise: a point to the
    // right gives π/2, one to the left gives -π/2, which becomes 3π/2.
    float a = std::atan2(to.x - from.x, to.y - from.y);
    return a < 0 ? a + kTwoPi : a;
}

// Where a ray from `mid` (inside the unit square) at clockwise angle `angle` leaves the square.
Point boundaryPoint(const Point& mid, float angle) {
    Point d(std::sin(angle), std::cos(angle));
    // The longest way out is the diagonal, about 1.41, so 2 is always replaced by a real wall
    // distance.
    float t = 2; // longer than any way out
    // Directions almost parallel to a wall skip it, which avoids dividing by a value near zero.
    if (d.x > 1e-6f)
        t = std::min(t, (1 - mid.x) / d.x);
    if (d.x < -1e-6f)
        t = std::min(t, -mid.x / d.x);
    if (d.y > 1e-6f)
        t = std::min(t, (1 - mid.y) / d.y);
    if (d.y < -1e-6f)
        t = std::min(t, -mid.y / d.y);
    return mid + d * t;
}

// Outline of the clockwise sweep of `fraction` of a turn from twelve o'clock, in the unit square.
std::vector<Point> clockwiseSweep(const Point& mid, float fraction) {
    // With the midpoint at the centre and a fraction of 0.25, the corner (1, 1) at π/4 is passed
    // and (1, 0) at 3π/4 stops the loop, so the outline is (0.5, 1), (1, 1), (1, 0.5).
    float sweep = fraction * kTwoPi;
    std::vector<Point> outline{Point(mid.x, 1)};
    // Clockwise from the top right, so the angles rise through the loop and it can stop at the
    // first corner beyond the sweep.
    const Point corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    float previous = 0;
    for (int i = 0; i < 4; ++i) {
        // A corner under the midpoint has no direction: it comes right after the one before it.
        float a = corners[i].distance(mid) < 1e-6f ? previous : clockwiseAngle(mid, corners[i]);
        if (i == 3 && a < 1e-6f)
            a = kTwoPi; // straight above a midpoint on the left edge: the end of the turn
        if (a >= sweep)
            break;
        outline.push_back(corners[i]);
        previous = a;
    }
    outline.push_back(boundaryPoint(mid, std::min(sweep, kTwoPi)));
    return outline;
}

} // namespace

ProgressTimer::~ProgressTimer() {
    if (m_sprite)
        m_sprite->release();
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAutoreleased<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!sprite) {
        log("engine: ProgressTimer: null sprite; hint: check the image loaded");
        return false;
    }
    m_anchorPoint = Point(0.5f, 0.5f);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) {
        log("engine: ProgressTimer::setSprite(null) ignored");
        return;
    }
    // Retaining first keeps the sprite alive when the same one is set again and this node holds
    // its last reference.
    sprite->retain();
    if (m_sprite)
        m_sprite->release();
    m_sprite = sprite;
    setContentSize(sprite->getContentSize());
}

// NaN would pass through the clamp, so it is caught first; infinity also becomes 0, not 100.
void ProgressTimer::setPercentage(float percentage) {
    m_percentage = std::isfinite(percentage) ? std::clamp(percentage, 0.0f, 100.0f) : 0.0f;
}

void ProgressTimer::setMidpoint(const Point& midpoint) {
    m_midpoint = {clamp01(midpoint.x), clamp01(midpoint.y)};
}

void ProgressTimer::setBarChangeRate(const Point& rate) {
    m_barChangeRate = {clamp01(rate.x), clamp01(rate.y)};
}

void ProgressTimer::setColor(const Color3B& color) {
    NodeRGBA::setColor(color);
    if (m_sprite)
        m_sprite->setColor(color);
}

// The sprite's value wins over the node's, so a colour set directly on the sprite is reported
// here.
const Color3B& ProgressTimer::getColor() const {
    return m_sprite ? m_sprite->getColor() : m_color;
}

void ProgressTimer::setOpacity(std::uint8_t opacity) {
    NodeRGBA::setOpacity(opacity);
    if (m_sprite)
        m_sprite->setOpacity(opacity);
}

std::uint8_t ProgressTimer::getOpacity() const {
    return m_sprite ? m_sprite->getOpacity() : m_opacity;
}

std::vector<V2F_C4B_T2F> ProgressTimer::getTriangles() const {
    std::vector<V2F_C4B_T2F> out;
    float fraction = m_percentage / 100.0f;
    if (!m_sprite || fraction <= 0)
        return out;
    Quad q = m_sprite->getQuad();
    Color3B tint = getDisplayedColor();
    Color4B color{tint.r, tint.g, tint.b, getDisplayedOpacity()}; // straight: the renderer premultiplies
    // A point of the unit square mapped onto the sprite's quad.
    auto vertex = [&](const Point& a) {
        // Blends along the bottom and top edges by x, then between them by y: (0, 0) is the bottom
        // left corner and (1, 1) the top right.
        Point pos = lerp(lerp(q.bl.vertices, q.br.vertices, a.x), lerp(q.tl.vertices, q.tr.vertices, a.x), a.y);
        Tex2F tex = lerp(lerp(q.bl.texCoords, q.br.texCoords, a.x), lerp(q.tl.texCoords, q.tr.texCoords, a.x), a.y);
        return V2F_C4B_T2F{pos, color, tex};
    };

    if (m_type == ProgressTimerType::Bar) {
        // Reversing a bar mirrors the midpoint on both axes, while the radial form below mirrors
        // only x.
        Point mid = m_reverse ? Point(1 - m_midpoint.x, 1 - m_midpoint.y) : m_midpoint;
        // A rate of 0 keeps that axis at full size and a rate of 1 makes it follow the fraction.
        // With rate (1, 0) and fraction 0.25 the half size is (0.125, 0.5), a full-height strip a
        // quarter of the width.
        Point half((1 - m_barChangeRate.x + fraction * m_barChangeRate.x) / 2,
                   (1 - m_barChangeRate.y + fraction * m_barChangeRate.y) / 2);
        Point lo = mid - half, hi = mid + half;
        // Slide the box back inside the sprite when the midpoint is near an edge.
        if (lo.x < 0) {
            // With the midpoint at x = 0 and a width of 0.25, the box -0.125 to 0.125 becomes 0 to
            // 0.25. The box is never wider than 1, so it fits after sliding.
            hi.x -= lo.x;
            lo.x = 0;
        }
        if (hi.x > 1) {
            lo.x -= hi.x - 1;
            hi.x = 1;
        }
        if (lo.y < 0) {
            hi.y -= lo.y;
            lo.y = 0;
        }
        if (hi.y > 1) {
            lo.y -= hi.y - 1;
            hi.y = 1;
        }
        V2F_C4B_T2F bl = vertex(lo), br = vertex({hi.x, lo.y}), tl = vertex({lo.x, hi.y}), tr = vertex(hi);
        out = {bl, br, tr, bl, tr, tl};
        return out;
    }

    // The sweep only runs clockwise, so it is computed around a mirrored midpoint and its points
    // are mirrored back afterwards.
    Point mid = m_reverse ? Point(1 - m_midpoint.x, m_midpoint.y) : m_midpoint;
    std::vector<Point> outline = clockwiseSweep(mid, std::min(fraction, 1.0f));
    if (m_reverse) {
        // Counter-clockwise is the mirror image of clockwise.
        for (Point& p : outline)
            p.x = 1 - p.x;
        mid = m_midpoint;
    }
    V2F_C4B_T2F centre = vertex(mid);
    // A fan around the midpoint: n outline points give n - 1 triangles.
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        out.push_back(centre);
        out.push_back(vertex(outline[i]));
        out.push_back(vertex(outline[i + 1]));
    }
    return out;
}

void ProgressTimer::draw() {
    Renderer* renderer = Renderer::current();
    if (!renderer || !m_sprite)
        return;
    std::vector<V2F_C4B_T2F> triangles = getTriangles();
    if (triangles.empty())
        return;
    Texture2D* texture = m_sprite->getTexture();
    static const std::string kNoName;
    renderer->drawTriangles(texture, triangles.data(), triangles.size(), m_sprite->getBlendFunc(),
                            m_sprite->getShaderProgram(), texture ? texture->getName() : kNoName, m_tag);
}

// ---- actions ----

ProgressTo* ProgressTo::create(float duration, float percent) {
    return createAutoreleased<ProgressTo>(duration, percent);
}

bool ProgressTo::init(float duration, float percent) {
    initWithDuration(duration);
    m_to = percent;
    return true;
}

// The start value is not passed on, because it is read from the target when the action starts.
ProgressTo* ProgressTo::clone() const {
    return create(m_duration, m_to);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    if (!timer) {
        log("engine: ProgressTo: the target is not a ProgressTimer");
        return;
    }
    // Continues from the percentage shown now, except that a full timer starts over: going to 60
    // from 100 runs from 0 up to 60.
    m_from = timer->getPercentage();
    if (m_from >= 100)
        m_from = 0;
}

void ProgressTo::update(float time) {
    // An easing that pushes the time outside 0 to 1 cannot overshoot the timer's range, since
    // setPercentage clamps.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target))
        timer->setPercentage(m_from + (m_to - m_from) * time);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createAutoreleased<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
    initWithDuration(duration);
    m_from = fromPercentage;
    m_to = toPercentage;
    return true;
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(m_duration, m_from, m_to);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(m_duration, m_to, m_from);
}

// Unlike ProgressTo, this ignores the timer's current percentage and uses the start value given at
// creation.
void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!dynamic_cast<ProgressTimer*>(target))
        log("engine: ProgressFromTo: the target is not a ProgressTimer");
}

void ProgressFromTo::update(float time) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target))
        timer->setPercentage(m_from + (m_to - m_from) * time);
}

} // namespace engine
