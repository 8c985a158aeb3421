#pragma once
// Vector shapes kept as a triangle list and drawn in one call: dots, round-capped segments and
// filled polygons with a border, in the node's space and straight (non-premultiplied) colours.
// Used for outlines and as clipping stencils. Calls with bad arguments log and draw nothing.

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <vector>

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create();
    bool init() override;

    void drawDot(const Point& pos, float radius, const Color4F& color);
    // A segment of the given half-width with round ends.
    void drawSegment(const Point& from, const Point& to, float radius, const Color4F& color);
    // A simple polygon (convex or not; either winding); the border is centred on its edges.
    void drawPolygon(const Point* points, unsigned int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void clear();

    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const std::vector<V2F_C4B_T2F>& getTriangles() const { return m_triangles; }

    void draw() override;

private:
    void addTriangle(const Point& a, const Point& b, const Point& c, const Color4B& color);
    void addFan(const Point& centre, const std::vector<Point>& outline, const Color4B& color);

    std::vector<V2F_C4B_T2F> m_triangles;
    BlendFunc m_blendFunc = kBlendPremultiplied;
};

} // namespace engine
