/*
 * Answers plane-geometry questions with stateless functions; the segment, polygon-containment and
 * hull tests rest on the signed cross product in multiply. Larger tests are built from smaller
 * ones: segmentPolygon combines an edge-crossing check with insidePolygon, which in turn asks
 * online about each edge. Several comparisons allow a tolerance of kEps, while inter_SS and
 * insideRound compare exactly, so borderline input can be judged differently by different
 * functions.
 */
#include "SkeletonFramework/Kit/Geometry/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

bool nearZero(double v) {
    return std::fabs(v) < Geometry::kEps;
}

// Strictly on opposite sides of each other's lines.
bool properlyCross(const _XYsegment& s1, const _XYsegment& s2) {
    const double d1 = Geometry::multiply(s2.s, s1.e, s1.s);
    const double d2 = Geometry::multiply(s2.e, s1.e, s1.s);
    const double d3 = Geometry::multiply(s1.s, s2.e, s2.s);
    const double d4 = Geometry::multiply(s1.e, s2.e, s2.s);
    // Each pair of cross products must have opposite signs. The threshold is kEps squared because
    // two products are multiplied, and a mere touch, where one product is 0, does not count.
    return d1 * d2 < -Geometry::kEps * Geometry::kEps && d3 * d4 < -Geometry::kEps * Geometry::kEps;
}

} // namespace

double Geometry::min(double a, double b) {
    return a < b ? a : b;
}

double Geometry::max(double a, double b) {
    return a > b ? a : b;
}

_XYline Geometry::makeLine(double x1, double y1, double x2, double y2) {
    // The points (0,1) and (2,1) give a = 0, b = -2, c = 2, that is y = 1. Two equal points give a
    // = b = 0, the degenerate line dis_PL checks for.
    return _XYline{y2 - y1, x1 - x2, x2 * y1 - x1 * y2};
}

double Geometry::dis_PP(const _XYpoint& p, const _XYpoint& q) {
    return std::hypot(p.x - q.x, p.y - q.y);
}

double Geometry::dis_PL(const _XYpoint& p, const _XYline& line) {
    const double norm = std::hypot(line.a, line.b);
    if (norm == 0)
        return std::numeric_limits<double>::infinity();
    return std::fabs(line.a * p.x + line.b * p.y + line.c) / norm;
}

double Geometry::triangleArea(const _XYpoint& p1, const _XYpoint& p2, const _XYpoint& p3) {
    const double a = dis_PP(p1, p2), b = dis_PP(p2, p3), c = dis_PP(p3, p1);
    const double s = (a + b + c) / 2;
    // Rounding can push a flat triangle's product below zero.
    const double product = s * (s - a) * (s - b) * (s - c);
    return product <= 0 ? 0 : std::sqrt(product);
}

double Geometry::tArea(const _XYpoint& p1, const _XYpoint& p2, const _XYpoint& p3) {
    // Half the cross product's magnitude, so no square roots are needed, unlike triangleArea; the
    // order of the points does not matter.
    return std::fabs(multiply(p2, p3, p1)) / 2;
}

int Geometry::inter_LL(const _XYline& l1, const _XYline& l2, _XYpoint& out) {
    const double d = l1.a * l2.b - l2.a * l1.b;
    // A near-zero determinant means parallel lines, and `out` is then left untouched. Otherwise
    // Cramer's rule gives the point: x - 1 = 0 and y - 2 = 0 have d = 1 and meet at (1,2).
    if (nearZero(d)) {
        const bool coincide = nearZero(l1.a * l2.c - l2.a * l1.c) && nearZero(l1.b * l2.c - l2.b * l1.c);
        return coincide ? -1 : 0;
    }
    out.x = (l1.b * l2.c - l2.b * l1.c) / d;
    out.y = (l2.a * l1.c - l1.a * l2.c) / d;
    return 1;
}

double Geometry::angle_LL(const _XYline& l1, const _XYline& l2) {
    const double dot = l1.a * l2.a + l1.b * l2.b;
    const double cross = l1.a * l2.b - l2.a * l1.b;
    // Perpendicular lines would divide by zero below, so they are answered here. The absolute
    // value then keeps the result the smaller angle between the lines, from 0 up to a right angle.
    if (nearZero(dot))
        return std::numbers::pi / 2;
    return std::atan(std::fabs(cross / dot));
}

_XYline Geometry::ver_PL(const _XYpoint& p, const _XYline& line) {
    // The new normal (b, -a) is at right angles to the old one, and c is chosen so that p
    // satisfies the equation. For y = 0 stored as (0,1,0) and p = (3,5) this gives (1,0,-3), or x
    // = 3.
    return _XYline{line.b, -line.a, line.a * p.y - line.b * p.x};
}

double Geometry::polygonArea(int n, const _XYpoint* points) {
    if (n < 3 || !points)
        return 0;
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const _XYpoint& p = points[i];
        const _XYpoint& q = points[(i + 1) % n];
        twice += p.x * q.y - q.x * p.y;
    }
    // The area is signed: positive for counter-clockwise points with y upwards, negative for
    // clockwise ones.
    return twice / 2;
}

double Geometry::multiply(const _XYpoint& p1, const _XYpoint& p2, const _XYpoint& p0) {
    // Cross product of p1 - p0 and p2 - p0: positive when p2 lies counter-clockwise of p1 around
    // p0, zero when the three are collinear. Swapping p1 and p2 flips the sign, which inter_SS and
    // the hull depend on.
    return (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
}

bool Geometry::inter_SS(const _XYsegment& s1, const _XYsegment& s2) {
    if (max(s1.s.x, s1.e.x) < min(s2.s.x, s2.e.x) || max(s2.s.x, s2.e.x) < min(s1.s.x, s1.e.x))
        return false;
    if (max(s1.s.y, s1.e.y) < min(s2.s.y, s2.e.y) || max(s2.s.y, s2.e.y) < min(s1.s.y, s1.e.y))
        return false;
    // The argument order is swapped between the factors, so >= 0 means the ends lie on opposite
    // sides or touch. Collinear segments such as x from 0 to 1 and from 2 to 3 also pass with
    // zeros; only the bounding-box checks above reject them.
    return multiply(s2.s, s1.e, s1.s) * multiply(s1.e, s2.e, s1.s) >= 0 &&
           multiply(s1.s, s2.e, s2.s) * multiply(s2.e, s1.e, s2.s) >= 0;
}

bool Geometry::equal_PP(const _XYpoint& p, const _XYpoint& q) {
    return std::fabs(p.x - q.x) < kEps && std::fabs(p.y - q.y) < kEps;
}

bool Geometry::online(const _XYsegment& segment, const _XYpoint& p) {
    if (!nearZero(multiply(segment.e, p, segment.s)))
        return false;
    return p.x >= min(segment.s.x, segment.e.x) - kEps && p.x <= max(segment.s.x, segment.e.x) + kEps &&
           p.y >= min(segment.s.y, segment.e.y) - kEps && p.y <= max(segment.s.y, segment.e.y) + kEps;
}

bool Geometry::insidePolygon(int n, const _XYpoint* points, const _XYpoint& p) {
    if (n < 3 || !points)
        return false;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const _XYpoint& a = points[i];
        const _XYpoint& b = points[j];
        // Boundary points are settled first and count as inside, since the crossing count below is
        // unreliable for them.
        if (online(_XYsegment{a, b}, p))
            return true;
        // Counts edges crossed by a ray to the right; an odd count means inside. Comparing with >
        // on both ends counts a vertex shared by two edges consistently and skips horizontal
        // edges, so b.y - a.y is never zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

_XYpoint Geometry::middle(const _XYpoint& p, const _XYpoint& q) {
    return _XYpoint{(p.x + q.x) / 2, (p.y + q.y) / 2};
}

int Geometry::segmentPolygon(int n, const _XYpoint* points, const _XYsegment& segment) {
    if (n < 3 || !points)
        return 0;
    for (int i = 0; i < n; ++i) {
        if (properlyCross(segment, _XYsegment{points[i], points[(i + 1) % n]}))
            return -1;
    }
    // With no proper crossing the midpoint stands for the whole segment. A side of a simple
    // polygon gives 1, because its midpoint is on the boundary.
    return insidePolygon(n, points, middle(segment.s, segment.e)) ? 1 : 0;
}

double Geometry::angle_PP(const _XYpoint& p, const _XYpoint& q) {
    if (equal_PP(p, q))
        return -1;
    const double dx = q.x - p.x, dy = q.y - p.y;
    if (nearZero(dx))
        return dy > 0 ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2;
    // atan2 gives values from -pi to pi, so negative ones are shifted by a full turn: the
    // direction (1,-1) becomes 7/4 pi. That leaves -1 free to mean equal points.
    double angle = std::atan2(dy, dx);
    if (angle < 0)
        angle += 2 * std::numbers::pi;
    return angle;
}

int Geometry::convexHull(int n, const _XYpoint* points, _XYpoint* out) {
    if (n <= 0 || !points || !out)
        return 0;
    // Work happens on a copy and `out` is written only at the end, so `out` may be the same array
    // as `points`.
    std::vector<_XYpoint> sorted(points, points + n);
    std::sort(sorted.begin(), sorted.end(),
              [](const _XYpoint& a, const _XYpoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    sorted.erase(std::unique(sorted.begin(), sorted.end(), equal_PP), sorted.end());
    if (sorted.size() < 3) {
        std::copy(sorted.begin(), sorted.end(), out);
        return static_cast<int>(sorted.size());
    }
    // Andrew's monotone chain: lower then upper hull, collinear points dropped.
    std::vector<_XYpoint> hull;
    for (int pass = 0; pass < 2; ++pass) {
        // The base stops the second pass from popping points that belong to the finished lower
        // hull.
        const std::size_t base = hull.size();
        for (const _XYpoint& p : sorted) {
            while (hull.size() >= base + 2 && multiply(hull.back(), p, hull[hull.size() - 2]) <= kEps)
                hull.pop_back();
            hull.push_back(p);
        }
        // The last point of each pass is the first of the other, so it is dropped to avoid a
        // duplicate. Points all on one line therefore end up as just their two extremes.
        hull.pop_back();
        std::reverse(sorted.begin(), sorted.end());
    }
    std::copy(hull.begin(), hull.end(), out);
    return static_cast<int>(hull.size());
}

_XYround Geometry::makeRound2(const _XYpoint& p, const _XYpoint& q) {
    const _XYpoint centre = middle(p, q);
    return _XYround{centre.x, centre.y, dis_PP(p, q) / 2};
}

_XYround Geometry::makeRound3(const _XYpoint& p, const _XYpoint& q, const _XYpoint& r) {
    // Slopes compared cross-multiplied, so vertical sides need no division.
    const double cross = (q.y - p.y) * (r.x - p.x) - (r.y - p.y) * (q.x - p.x);
    if (nearZero(cross))
        return _XYround{p.x, p.y, kHugeRadius};
    // This d equals -2 times cross, so the check above also protects the divisions. For (0,0),
    // (2,0), (0,2) it is 8, giving centre (1,1) and radius sqrt(2).
    const double d = 2 * (p.x * (q.y - r.y) + q.x * (r.y - p.y) + r.x * (p.y - q.y));
    const double p2 = p.x * p.x + p.y * p.y, q2 = q.x * q.x + q.y * q.y, r2 = r.x * r.x + r.y * r.y;
    const double x = (p2 * (q.y - r.y) + q2 * (r.y - p.y) + r2 * (p.y - q.y)) / d;
    const double y = (p2 * (r.x - q.x) + q2 * (p.x - r.x) + r2 * (q.x - p.x)) / d;
    return _XYround{x, y, dis_PP(_XYpoint{x, y}, p)};
}

bool Geometry::insideRound(const _XYround& circle, const _XYpoint& p) {
    return dis_PP(_XYpoint{circle.x, circle.y}, p) <= circle.r;
}
