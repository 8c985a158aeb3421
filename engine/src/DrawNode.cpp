/*
 * Turns dots, segments and polygons into coloured triangles. Shapes are computed once, when they
 * are added, and pile up in m_triangles until clear(); each draw() then submits the whole list in
 * one call, in the order of adding, so later shapes cover earlier ones. Dots and segments become
 * fans around a centre, while polygons are triangulated by ear clipping and may get a mitred
 * border. Input that is not finite is refused, so it does not reach the vertex list.
 */
#include "engine/DrawNode.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

std::uint8_t toByte(float v) {
    // Adding 0.5 rounds to nearest: 0.5 gives 128. NaN fails v > 0 and becomes 0.
    return static_cast<std::uint8_t>((v > 0 ? (v < 1 ? v : 1.0f) : 0.0f) * 255.0f + 0.5f);
}

Color4B toColor4B(const Color4F& c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

bool finitePoint(const Point& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

int circleSegments(float radius) {
    // Larger circles get more sides, within limits: radius 1 gives 12, radius 10 gives 23, radius
    // 100 gives 96.
    return std::clamp(static_cast<int>(radius * 1.5f) + 8, 12, 96);
}

// Twice the signed area of the triangle o, a, b: positive when it runs counter-clockwise with y
// up, zero when the points lie on a line.
float cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

Point normalized(const Point& p) {
    float len = p.length();
    // A zero vector stays zero instead of dividing by zero; callers test for that result.
    return len > 0 ? Point(p.x / len, p.y / len) : Point();
}

// Expects a counter-clockwise triangle. Points on an edge count as inside.
bool insideTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; a fan for what is left when no ear is
// found (self-intersecting input).
std::vector<int> triangulate(const std::vector<Point>& poly) {
    // Holds the indices of the corners not yet cut off, in outline order. For a square, corner 0
    // is the first ear and gives triangle 3, 0, 1; the remaining 1, 2, 3 come from the fan at the
    // end.
    std::vector<int> left(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i)
        left[i] = static_cast<int>(i);
    std::vector<int> out;
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            int a = left[(i + left.size() - 1) % left.size()], b = left[i], c = left[(i + 1) % left.size()];
            // A corner that turns inwards or is straight cannot be an ear.
            if (cross(poly[a], poly[b], poly[c]) <= 0)
                continue;
            bool blocked = false;
            for (int other : left)
                if (other != a && other != b && other != c && insideTriangle(poly[other], poly[a], poly[b], poly[c]))
                    blocked = true;
            if (blocked)
                continue;
            out.insert(out.end(), {a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The erase shifted the remaining corners, so the search starts again from the first.
            break;
        }
        if (!clipped)
            break;
    }
    for (std::size_t i = 1; i + 1 < left.size(); ++i)
        out.insert(out.end(), {left[0], left[i], left[i + 1]});
    return out;
}

} // namespace

DrawNode* DrawNode::create() {
    return createAutoreleased<DrawNode>();
}

bool DrawNode::init() {
    return Node::init();
}

void DrawNode::addTriangle(const Point& a, const Point& b, const Point& c, const Color4B& color) {
    for (const Point* p : {&a, &b, &c}) {
        V2F_C4B_T2F v;
        v.vertices = *p;
        v.colors = color;
        m_triangles.push_back(v);
    }
}

void DrawNode::addFan(const Point& centre, const std::vector<Point>& outline, const Color4B& color) {
    for (std::size_t i = 0; i < outline.size(); ++i)
        addTriangle(centre, outline[i], outline[(i + 1) % outline.size()], color);
}

void DrawNode::drawDot(const Point& pos, float radius, const Color4F& color) {
    // Written as !(radius > 0) so that NaN is refused as well.
    if (!finitePoint(pos) || !(radius > 0) || !std::isfinite(radius)) {
        log("engine: DrawNode::drawDot: radius %f at (%f, %f) ignored", radius, pos.x, pos.y);
        return;
    }
    int n = circleSegments(radius);
    std::vector<Point> outline;
    for (int i = 0; i < n; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        outline.emplace_back(pos.x + radius * std::cos(t), pos.y + radius * std::sin(t));
    }
    addFan(pos, outline, toColor4B(color));
}

void DrawNode::drawSegment(const Point& from, const Point& to, float radius, const Color4F& color) {
    if (!finitePoint(from) || !finitePoint(to) || !(radius > 0) || !std::isfinite(radius)) {
        log("engine: DrawNode::drawSegment: radius %f ignored", radius);
        return;
    }
    Point dir = normalized(to - from);
    // Equal end points have no direction, so a dot is drawn instead.
    if (dir == Point())
        return drawDot(from, radius, color);
    // One convex capsule, so a translucent segment is blended once everywhere.
    float start = std::atan2(dir.x, -dir.y); // the normal on the left of the direction
    int half = circleSegments(radius) / 2;
    std::vector<Point> outline;
    // Two half circles, first around the end point and then around the start. For a segment to the
    // right, the angle runs from 90 to -90 degrees around "to" and on to -270 around "from"; the
    // fan's edges between the caps form the straight sides.
    for (int end = 0; end < 2; ++end) {
        const Point& c = end == 0 ? to : from;
        for (int i = 0; i <= half; ++i) {
            float t = start - kPi * static_cast<float>(i) / static_cast<float>(half) - kPi * static_cast<float>(end);
            outline.emplace_back(c.x + radius * std::cos(t), c.y + radius * std::sin(t));
        }
    }
    addFan((from + to) * 0.5f, outline, toColor4B(color));
}

void DrawNode::drawPolygon(const Point* points, unsigned int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!points || count < 3) {
        log("engine: DrawNode::drawPolygon needs 3 points or more (got %u)", count);
        return;
    }
    std::vector<Point> poly;
    for (unsigned int i = 0; i < count; ++i) {
        if (!finitePoint(points[i])) {
            log("engine: DrawNode::drawPolygon: a point is not finite");
            return;
        }
        // Repeated neighbours would give edges without a direction, so they are dropped, as is a
        // last point that repeats the first: A, B, B, C, A becomes A, B, C.
        if (poly.empty() || !(poly.back() == points[i]))
            poly.push_back(points[i]);
    }
    if (poly.size() > 1 && poly.front() == poly.back())
        poly.pop_back();
    if (poly.size() < 3)
        return;
    // Sums to twice the signed area. The corners (0,0), (0,2), (2,2), (2,0) run clockwise and give
    // -8, so the order is reversed; both the ear test and the outward normals rely on
    // counter-clockwise order.
    float area = 0;
    for (std::size_t i = 0; i < poly.size(); ++i)
        area += cross(Point(), poly[i], poly[(i + 1) % poly.size()]);
    if (area < 0)
        std::reverse(poly.begin(), poly.end());

    Color4B fill = toColor4B(fillColor);
    // A fill whose alpha rounds to 0 adds no triangles, which allows an outline alone.
    if (fill.a > 0) {
        std::vector<int> tris = triangulate(poly);
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
            addTriangle(poly[tris[i]], poly[tris[i + 1]], poly[tris[i + 2]], fill);
    }
    if (!(borderWidth > 0) || !std::isfinite(borderWidth))
        return;
    // Mitred ring: each corner moves along its bisector, capped so sharp corners stay short.
    std::size_t n = poly.size();
    std::vector<Point> inner(n), outer(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point& prev = poly[(i + n - 1) % n];
        const Point& cur = poly[i];
        const Point& next = poly[(i + 1) % n];
        Point e1 = normalized(cur - prev), e2 = normalized(next - cur);
        Point n1(e1.y, -e1.x), n2(e2.y, -e2.x); // outward for counter-clockwise
        Point bis = normalized(n1 + n2);
        // Cosine of half the turn at this corner. Dividing by it keeps the border's edges
        // borderWidth away from the outline: at a right angle it is about 0.707, so the corner
        // moves 1.41 widths. At 0.25 and below the move stays at 4 widths.
        float cosHalf = bis.x * n2.x + bis.y * n2.y;
        float len = cosHalf > 0.25f ? borderWidth / cosHalf : borderWidth * 4;
        // The outline doubles back on itself here and the normals cancel out, so the next edge's
        // normal is used.
        if (bis == Point())
            bis = n2, len = borderWidth;
        // The border reaches borderWidth to both sides of the outline, so it is twice that wide in
        // total.
        outer[i] = cur + bis * len;
        inner[i] = cur - bis * len;
    }
    Color4B border = toColor4B(borderColor);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        // Each edge becomes two triangles that share their corner points with the neighbouring
        // edges, so the ring closes without gaps.
        addTriangle(inner[i], outer[i], outer[j], border);
        addTriangle(inner[i], outer[j], inner[j], border);
    }
}

void DrawNode::clear() {
    m_triangles.clear();
}

void DrawNode::draw() {
    Renderer* renderer = Renderer::current();
    if (!renderer || m_triangles.empty())
        return;
    renderer->drawTriangles(nullptr, m_triangles.data(), m_triangles.size(), m_blendFunc, nullptr, "DrawNode", m_tag);
}

} // namespace engine
