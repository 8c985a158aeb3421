/*
 * Small value types that are copied freely and own nothing. Rect is built from a Point and a Size,
 * and AffineTransform maps either a Point or a Rect through the same six floats. Simple arithmetic
 * is inline here, while tolerant comparison, hit tests and matrix products are only declared.
 */
#pragma once
// Points, sizes, rectangles, colours and the 2D affine transform used by the node tree.

#include <cstdint>

namespace engine {

struct Point {
    float x = 0, y = 0;
    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}
    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    // Exact float comparison, so two positions that differ by rounding are unequal; equals() takes
    // a tolerance for computed values.
    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool equals(const Point& o, float eps = 1e-4f) const;
    float length() const;
    float distance(const Point& o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

struct Rect {
    Point origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    float getMinX() const { return origin.x; }
    // The size is not normalised: a Rect at x 10 with width -4 gives a maximum of 6, below its
    // minimum.
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height / 2; }
    bool containsPoint(const Point& p) const;
    bool intersectsRect(const Rect& r) const;
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

inline constexpr Point PointZero{0, 0};
inline constexpr Size SizeZero{0, 0};
inline constexpr Rect RectZero{0, 0, 0, 0};

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
};
struct Color4B {
    // Omitted trailing channels keep their defaults, so Color4B{10, 20, 30} is opaque.
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

inline constexpr Color3B Color3White{255, 255, 255};
inline constexpr Color3B Color3Black{0, 0, 0};

// | a c tx |
// | b d ty |
struct AffineTransform {
    // The order matters to brace initialisers: it runs down the matrix columns, not along the
    // rows. The defaults form the identity.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    // this applied after `other`: result(p) = this(other(p))
    AffineTransform concat(const AffineTransform& other) const;
    // An inverse exists only while a * d - b * c is non-zero; scaling one axis to 0 makes it zero.
    AffineTransform inverted() const;
    // With {0, 1, -1, 0, 5, 0}, the point (2, 3) becomes (-3 + 5, 2), which is (2, 2).
    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Bounding box of a rectangle after the transform.
    Rect apply(const Rect& r) const;
};

} // namespace engine
