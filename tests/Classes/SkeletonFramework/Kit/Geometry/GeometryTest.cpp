/*
 * Checks the Geometry functions against shapes whose answers can be worked out by hand. Lines are
 * held as a*x + b*y + c = 0, and several functions report special cases through return codes or
 * marker values, which these tests pin down. The functions take all their input as arguments, so
 * the tests need no setup and can run in any order. Exact comparison is used where the arithmetic
 * is exact, and a small tolerance where roots, divisions or angles come in.
 */
#include "SkeletonFramework/Kit/Geometry/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

_XYpoint P(double x, double y) {
    return _XYpoint{x, y};
}

} // namespace

TEST(Geometry, MinMaxAndLineThroughTwoPoints) {
    EXPECT_EQ(Geometry::min(2, -3), -3);
    EXPECT_EQ(Geometry::max(2, -3), 2);
    const _XYline l = Geometry::makeLine(1, 2, 4, 6);
    // For (1,2) and (4,6), a is y2 - y1 = 4, b is x1 - x2 = -3 and c is x2*y1 - x1*y2 = 2. Putting
    // (1,2) back gives 4 - 6 + 2 = 0.
    EXPECT_DOUBLE_EQ(l.a, 4);
    EXPECT_DOUBLE_EQ(l.b, -3);
    EXPECT_DOUBLE_EQ(l.c, 4 * 2 - 1 * 6);
    EXPECT_NEAR(l.a * 1 + l.b * 2 + l.c, 0, 1e-12);
    EXPECT_NEAR(l.a * 4 + l.b * 6 + l.c, 0, 1e-12);
}

TEST(Geometry, Distances) {
    EXPECT_DOUBLE_EQ(Geometry::dis_PP(P(0, 0), P(3, 4)), 5);
    EXPECT_DOUBLE_EQ(Geometry::dis_PL(P(0, 5), Geometry::makeLine(-1, 1, 1, 1)), 4);
    // Two equal points give a = b = 0, a line with no direction, and the distance to it is
    // reported as infinity.
    EXPECT_TRUE(std::isinf(Geometry::dis_PL(P(1, 1), Geometry::makeLine(2, 2, 2, 2))));
}

TEST(Geometry, TriangleAreasAgree) {
    const struct {
        _XYpoint a, b, c;
        double area;
    } cases[] = {
        {P(0, 0), P(4, 0), P(0, 3), 6},
        {P(1, 1), P(5, 1), P(3, 7), 12},
        {P(0, 0), P(1, 1), P(2, 2), 0}, // flat: Heron must not give NaN
        {P(0.1, 0.1), P(0.3, 0.3), P(0.7, 0.7), 0},
    };
    // In the last row 0.1, 0.3 and 0.7 have no exact binary form, so a flat triangle is also tried
    // with side lengths that carry rounding errors.
    for (const auto& c : cases) {
        EXPECT_NEAR(Geometry::triangleArea(c.a, c.b, c.c), c.area, 1e-6);
        EXPECT_NEAR(Geometry::tArea(c.a, c.b, c.c), c.area, 1e-9);
    }
}

TEST(Geometry, LineIntersection) {
    _XYpoint out;
    // The result is 1 for a single crossing, 0 for parallel lines that stay apart and -1 when both
    // describe the same line. Here y = x meets y = 2 - x at (1,1).
    EXPECT_EQ(Geometry::inter_LL(Geometry::makeLine(0, 0, 2, 2), Geometry::makeLine(0, 2, 2, 0), out), 1);
    EXPECT_NEAR(out.x, 1, 1e-12);
    EXPECT_NEAR(out.y, 1, 1e-12);
    EXPECT_EQ(Geometry::inter_LL(Geometry::makeLine(0, 0, 1, 1), Geometry::makeLine(0, 1, 1, 2), out), 0);
    EXPECT_EQ(Geometry::inter_LL(Geometry::makeLine(0, 0, 1, 1), Geometry::makeLine(2, 2, 5, 5), out), -1);
}

TEST(Geometry, AngleBetweenLinesIsAcute) {
    const _XYline x = Geometry::makeLine(0, 0, 1, 0);
    EXPECT_NEAR(Geometry::angle_LL(x, Geometry::makeLine(0, 0, 0, 1)), kPi / 2, 1e-12);
    EXPECT_NEAR(Geometry::angle_LL(x, Geometry::makeLine(0, 0, 1, 1)), kPi / 4, 1e-12);
    // The direction (-1,1) stands 135 degrees from the x axis, and the result is folded back to
    // the acute 45.
    EXPECT_NEAR(Geometry::angle_LL(x, Geometry::makeLine(0, 0, -1, 1)), kPi / 4, 1e-12);
    EXPECT_NEAR(Geometry::angle_LL(x, Geometry::makeLine(0, 3, 1, 3)), 0, 1e-12);
}

TEST(Geometry, PerpendicularThroughPoint) {
    const _XYline l = Geometry::makeLine(0, 0, 1, 1);
    const _XYline v = Geometry::ver_PL(P(2, 0), l);
    EXPECT_NEAR(v.a * 2 + v.b * 0 + v.c, 0, 1e-12);
    // The normals of perpendicular lines have a zero dot product. The line through (2,0) square to
    // y = x is x + y = 2, so the foot lies at (1,1).
    EXPECT_NEAR(l.a * v.a + l.b * v.b, 0, 1e-12);
    _XYpoint foot;
    ASSERT_EQ(Geometry::inter_LL(l, v, foot), 1);
    EXPECT_NEAR(foot.x, 1, 1e-12);
    EXPECT_NEAR(foot.y, 1, 1e-12);
}

TEST(Geometry, PolygonAreaIsSigned) {
    const _XYpoint ccw[] = {P(0, 0), P(4, 0), P(4, 3), P(0, 3)};
    const _XYpoint cw[] = {P(0, 0), P(0, 3), P(4, 3), P(4, 0)};
    // Counterclockwise order gives a positive area and clockwise the same size negated, so callers
    // who need a plain area must take the absolute value.
    EXPECT_DOUBLE_EQ(Geometry::polygonArea(4, ccw), 12);
    EXPECT_DOUBLE_EQ(Geometry::polygonArea(4, cw), -12);
    // Fewer than three vertices enclose nothing and give 0. With a count of zero the array may be
    // null.
    EXPECT_DOUBLE_EQ(Geometry::polygonArea(2, ccw), 0);
    EXPECT_DOUBLE_EQ(Geometry::polygonArea(0, nullptr), 0);
}

TEST(Geometry, CrossProductAndSegments) {
    // The third point is the common origin of both vectors: (1,0) x (0,1) = 1, and swapping the
    // first two flips the sign.
    EXPECT_DOUBLE_EQ(Geometry::multiply(P(1, 0), P(0, 1), P(0, 0)), 1);
    EXPECT_DOUBLE_EQ(Geometry::multiply(P(0, 1), P(1, 0), P(0, 0)), -1);
    const struct {
        _XYsegment a, b;
        bool meet;
    } cases[] = {
        {{P(0, 0), P(2, 2)}, {P(0, 2), P(2, 0)}, true},
        {{P(0, 0), P(1, 1)}, {P(1, 1), P(2, 0)}, true},  // share an end
        {{P(0, 0), P(2, 0)}, {P(1, 0), P(3, 0)}, true},  // collinear overlap
        {{P(0, 0), P(1, 0)}, {P(2, 0), P(3, 0)}, false}, // collinear apart
        {{P(0, 0), P(1, 1)}, {P(0, 1), P(0.4, 0.6)}, false},
        {{P(0, 0), P(1, 0)}, {P(0, 1), P(1, 1)}, false},
    };
    // In the fifth row the second segment runs along x + y = 1 and would meet y = x at (0.5,0.5),
    // but it ends at (0.4,0.6). Each pair is tried in both orders because the answer must not
    // depend on which segment comes first.
    for (const auto& c : cases) {
        EXPECT_EQ(Geometry::inter_SS(c.a, c.b), c.meet);
        EXPECT_EQ(Geometry::inter_SS(c.b, c.a), c.meet);
    }
}

TEST(Geometry, PointEqualityAndOnSegment) {
    // The tolerance lies between the two cases: 5e-7 off on both axes still counts as equal, 2e-6
    // on one axis does not.
    EXPECT_TRUE(Geometry::equal_PP(P(1, 1), P(1 + 5e-7, 1 - 5e-7)));
    EXPECT_FALSE(Geometry::equal_PP(P(1, 1), P(1 + 2e-6, 1)));
    const _XYsegment s{P(0, 0), P(4, 2)};
    EXPECT_TRUE(Geometry::online(s, P(2, 1)));
    EXPECT_TRUE(Geometry::online(s, P(4, 2)));
    EXPECT_FALSE(Geometry::online(s, P(6, 3))); // on the line, beyond the end
    // At x = 2 the segment passes through y = 1, so this point is within its extent but half a
    // unit above it.
    EXPECT_FALSE(Geometry::online(s, P(2, 1.5)));
}

TEST(Geometry, InsidePolygonCountsEdgesAsInside) {
    const _XYpoint square[] = {P(0, 0), P(4, 0), P(4, 4), P(0, 4)};
    const struct {
        _XYpoint p;
        bool inside;
    } cases[] = {
        {P(2, 2), true}, {P(0, 2), true}, {P(4, 4), true}, {P(5, 2), false}, {P(-1, -1), false}, {P(2, 4.5), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Geometry::insidePolygon(4, square, c.p), c.inside) << c.p.x << "," << c.p.y;
    // A concave "U": the notch is outside.
    const _XYpoint u[] = {P(0, 0), P(6, 0), P(6, 6), P(4, 6), P(4, 2), P(2, 2), P(2, 6), P(0, 6)};
    // The notch spans x from 2 to 4 above y = 2, so (3,4) is in the gap although the arms surround
    // it on both sides, while (1,4) is in the left arm.
    EXPECT_FALSE(Geometry::insidePolygon(8, u, P(3, 4)));
    EXPECT_TRUE(Geometry::insidePolygon(8, u, P(1, 4)));
}

TEST(Geometry, SegmentInsidePolygon) {
    const _XYpoint u[] = {P(0, 0), P(6, 0), P(6, 6), P(4, 6), P(4, 2), P(2, 2), P(2, 6), P(0, 6)};
    EXPECT_EQ(Geometry::middle(P(0, 0), P(2, 4)).y, 2);
    // The result is 1 for a segment wholly inside, -1 for one that crosses the outline and 0 for
    // one wholly outside. In the crossing case both ends are inside the arms, so checking the ends
    // alone would give the wrong answer.
    EXPECT_EQ(Geometry::segmentPolygon(8, u, _XYsegment{P(1, 1), P(5, 1)}), 1);
    EXPECT_EQ(Geometry::segmentPolygon(8, u, _XYsegment{P(1, 4), P(5, 4)}), -1); // crosses the notch
    EXPECT_EQ(Geometry::segmentPolygon(8, u, _XYsegment{P(2.5, 3), P(3.5, 5)}), 0);
}

TEST(Geometry, DirectionAngle) {
    // Angles run from 0 up to 2*pi, so straight down is 3*pi/2 and not -pi/2. Two equal points
    // have no direction and give -1, which no real angle can be.
    const struct {
        _XYpoint q;
        double angle;
    } cases[] = {
        {P(1, 0), 0},    {P(1, 1), kPi / 4},      {P(0, 1), kPi / 2},
        {P(-1, 0), kPi}, {P(0, -1), 3 * kPi / 2}, {P(1, -1), 7 * kPi / 4},
        {P(0, 0), -1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Geometry::angle_PP(P(0, 0), c.q), c.angle, 1e-12) << c.q.x << "," << c.q.y;
}

TEST(Geometry, ConvexHullDropsInnerAndCollinearPoints) {
    // Only the four corners may remain: (2,0) lies on the bottom edge, (2,2) and (1,3) are inside,
    // and (4,4) is given twice.
    const _XYpoint points[] = {P(0, 0), P(2, 0), P(4, 0), P(4, 4), P(0, 4), P(2, 2), P(1, 3), P(4, 4)};
    _XYpoint out[8];
    const int n = Geometry::convexHull(8, points, out);
    ASSERT_EQ(n, 4);
    // The absolute value accepts a hull listed in either direction.
    EXPECT_NEAR(std::fabs(Geometry::polygonArea(n, out)), 16, 1e-12);
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(std::fabs(out[i].x) < 1e-12 || std::fabs(out[i].x - 4) < 1e-12);
    _XYpoint two[2];
    // Inputs too small to form a polygon keep their count: two points give two, none gives none.
    EXPECT_EQ(Geometry::convexHull(2, points, two), 2);
    EXPECT_EQ(Geometry::convexHull(0, points, two), 0);
}

TEST(Geometry, Circles) {
    const _XYround d = Geometry::makeRound2(P(0, 0), P(4, 0));
    EXPECT_DOUBLE_EQ(d.x, 2);
    EXPECT_DOUBLE_EQ(d.y, 0);
    EXPECT_DOUBLE_EQ(d.r, 2);
    const _XYround c = Geometry::makeRound3(P(1, 0), P(0, 1), P(-1, 0));
    EXPECT_NEAR(c.x, 0, 1e-12);
    EXPECT_NEAR(c.y, 0, 1e-12);
    EXPECT_NEAR(c.r, 1, 1e-12);
    // A vertical side must not divide by zero.
    const _XYround v = Geometry::makeRound3(P(0, 0), P(0, 2), P(2, 0));
    // The right angle is at the origin, so the centre is the middle of the opposite side from
    // (0,2) to (2,0).
    EXPECT_NEAR(v.x, 1, 1e-12);
    EXPECT_NEAR(v.y, 1, 1e-12);
    // Points on one line have no common circle, which is reported by a radius of 1e100. Both a
    // slanted and a vertical line are tried.
    EXPECT_EQ(Geometry::makeRound3(P(0, 0), P(1, 1), P(3, 3)).r, 1e100);
    EXPECT_EQ(Geometry::makeRound3(P(0, 0), P(0, 1), P(0, 3)).r, 1e100);
    // The rim counts as inside. (1,1) is about 1.414 from the centre, beyond the radius of 1.
    EXPECT_TRUE(Geometry::insideRound(c, P(1, 0)));
    EXPECT_TRUE(Geometry::insideRound(c, P(0.5, 0.5)));
    EXPECT_FALSE(Geometry::insideRound(c, P(1, 1)));
}
