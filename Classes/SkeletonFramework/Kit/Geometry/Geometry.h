#pragma once
// Plane geometry on double-precision points, lines (a·x + b·y + c = 0), segments and circles.
// Nothing fails: degenerate input gives the documented fallback of each operation.

struct _XYpoint {
    double x = 0, y = 0;
};

struct _XYline {
    double a = 0, b = 0, c = 0;
};

struct _XYsegment {
    _XYpoint s, e;
};

struct _XYround {
    double x = 0, y = 0, r = 0;
};

class Geometry {
public:
    static constexpr double kEps = 1e-6;
    // The radius given to the "circle" through three collinear points.
    static constexpr double kHugeRadius = 1e100;

    static double min(double a, double b);
    static double max(double a, double b);
    static _XYline makeLine(double x1, double y1, double x2, double y2);
    static double dis_PP(const _XYpoint& p, const _XYpoint& q);
    // Infinity for a degenerate line (a = b = 0).
    static double dis_PL(const _XYpoint& p, const _XYline& line);
    // Heron's formula; 0 for a degenerate triangle.
    static double triangleArea(const _XYpoint& p1, const _XYpoint& p2, const _XYpoint& p3);
    static double tArea(const _XYpoint& p1, const _XYpoint& p2, const _XYpoint& p3);
    // 1 with the intersection in `out`; for parallel lines -1 when they coincide, else 0.
    static int inter_LL(const _XYline& l1, const _XYline& l2, _XYpoint& out);
    static double angle_LL(const _XYline& l1, const _XYline& l2);
    static _XYline ver_PL(const _XYpoint& p, const _XYline& line);
    static double polygonArea(int n, const _XYpoint* points);
    static double multiply(const _XYpoint& p1, const _XYpoint& p2, const _XYpoint& p0);
    static bool inter_SS(const _XYsegment& s1, const _XYsegment& s2);
    static bool equal_PP(const _XYpoint& p, const _XYpoint& q);
    static bool online(const _XYsegment& segment, const _XYpoint& p);
    static bool insidePolygon(int n, const _XYpoint* points, const _XYpoint& p);
    static _XYpoint middle(const _XYpoint& p, const _XYpoint& q);
    // -1 when the segment properly crosses an edge, else 1 or 0 by its midpoint's inside test.
    static int segmentPolygon(int n, const _XYpoint* points, const _XYsegment& segment);
    static double angle_PP(const _XYpoint& p, const _XYpoint& q);
    // `out` needs room for n points; the hull is counter-clockwise without collinear points.
    static int convexHull(int n, const _XYpoint* points, _XYpoint* out);
    static _XYround makeRound2(const _XYpoint& p, const _XYpoint& q);
    static _XYround makeRound3(const _XYpoint& p, const _XYpoint& q, const _XYpoint& r);
    static bool insideRound(const _XYround& circle, const _XYpoint& p);
};
