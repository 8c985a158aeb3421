#pragma once
// The software renderer: nodes draw textured or coloured quads and triangles into an RGBA frame
// buffer, through a transform stack that visit() maintains, with scissor and stencil clipping
// and the standard blend functions. It exists only while a frame is being drawn
// (Renderer::current() is null otherwise), so headless frames cost nothing. Every draw can be
// recorded (what, where, clipped by what) for tests.
//
// Colours: vertex colours are straight (r, g, b, a) and premultiplied by the renderer; textures
// are premultiplied; the frame buffer holds premultiplied pixels. A blend func reads as GL reads
// it, with one adjustment: a SrcAlpha source factor means "the source is straight colour", and
// since the colour is already multiplied by its alpha it acts as One (so kBlendNonPremultiplied
// and kBlendPremultiplied both give the usual "over", alpha included).

#include "engine/FrameBuffer.h"
#include "engine/Geometry.h"
#include "engine/RenderTypes.h"
#include "engine/ShaderProgram.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;
class Node;

// One recorded draw: world rectangle (design points) and the clip in force.
struct DrawRecord {
    std::string kind; // "quad", "triangles", "rect"
    std::string name; // texture name, or what the node passed
    int tag = -1;     // tag of the drawing node, when given
    Rect worldRect;   // bounding box of the geometry in design points
    bool scissored = false;
    Rect scissor; // design points
    bool stenciled = false;
    bool fullyClipped = false; // nothing of it lands inside the clip (scissor, target, stencil)
    Color4B color;             // as passed (straight), of the first vertex
    bool stencilWrite = false; // drawn into a stencil mask, not shown
    bool offscreen = false;    // drawn into a pushed target (render texture)
};

class Renderer {
public:
    // Draws into `target`; world design points map to its pixels through the director's view.
    explicit Renderer(FrameBuffer* target);
    ~Renderer();
    static Renderer* current();
    // Makes this the current renderer, clears the target and resets transforms, clips and the
    // records. The clear colour is written as given (premultiplied).
    void beginFrame(const Color4B& clearColor);
    // The same without clearing (render textures drawn outside a frame).
    void beginFrameWithoutClear();
    // The renderer that was current before beginFrame becomes current again.
    void endFrame();

    // ---- transforms (visit pushes each node's node-to-parent transform) ----
    void pushTransform(const AffineTransform& nodeToParent);
    void popTransform();
    const AffineTransform& transform() const;

    // ---- drawing (vertices in the current node space) ----
    void drawQuad(const Texture2D* texture, const Quad& quad, BlendFunc blend, const ShaderProgram* program = nullptr,
                  const std::string& name = {}, int tag = -1);
    // count is a multiple of 3.
    void drawTriangles(const Texture2D* texture, const V2F_C4B_T2F* vertices, std::size_t count, BlendFunc blend,
                       const ShaderProgram* program = nullptr, const std::string& name = {}, int tag = -1);
    void drawSolidRect(const Rect& rect, const Color4B& color, BlendFunc blend = kBlendNonPremultiplied);
    void drawSolidRect(const Rect& rect, const Color4B& color, BlendFunc blend, const std::string& name, int tag);

    // ---- scissor ----
    // Nested clips intersect; the rectangle is in world design points.
    void pushScissor(const Rect& worldPoints);
    void popScissor();
    // The raw scissor state as game code sets it around a visit: in points or frame pixels
    // (y up from the bottom), enabled until disabled.
    void setScissorInPoints(const Rect& worldPoints);
    void setScissorInPixels(const Rect& pixels);
    void setScissorEnabled(bool on);
    bool isScissorEnabled() const;
    // The scissor in force, in world design points (RectZero when none).
    Rect getScissorRect() const;

    // ---- stencil ----
    // Draws between beginStencil and endStencil write the mask (where alpha > threshold; with a
    // threshold of 1 or more, wherever the geometry covers) and are not shown; later draws land
    // only inside the mask (outside when inverted) until popStencil. A nested stencil is the
    // intersection of its own mask with the enclosing one. Scissor limits the mask too.
    void beginStencil(float alphaThreshold, bool inverted);
    void endStencil();
    void popStencil();

    // ---- render targets (render textures) ----
    // World points (0, 0) map to the target's bottom-left; `pixelsPerPoint` scales.
    void pushTarget(FrameBuffer* target, float pixelsPerPoint);
    void popTarget();

    // ---- recording ----
    // Records are those of the frame being drawn (or the last one): beginFrame clears them.
    void setRecording(bool on);
    const std::vector<DrawRecord>& records() const;
    void clearRecords();

private:
    struct State;
    State* m_state;
};

} // namespace engine
