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

#include "engine/Geometry.h"
#include "engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Texture2D;
class Node;

struct Tex2F {
    float u = 0, v = 0;
};

struct V2F_C4B_T2F {
    Point vertices;
    Color4B colors;
    Tex2F texCoords;
};

struct Quad {
    V2F_C4B_T2F bl, br, tl, tr;
};

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor
};

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
};

inline constexpr BlendFunc kBlendPremultiplied{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc kBlendNonPremultiplied{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc kBlendAdditive{BlendFactor::SrcAlpha, BlendFactor::One};

// RGBA pixels (premultiplied), row 0 at the top. Pixel reads outside give transparent black,
// writes outside are ignored.
class FrameBuffer {
public:
    FrameBuffer() = default;
    FrameBuffer(int width, int height);
    void resize(int width, int height);
    void clear(const Color4B& color);
    int width() const { return m_width; }
    int height() const { return m_height; }
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& c);
    std::vector<unsigned char>& data() { return m_data; }
    const std::vector<unsigned char>& data() const { return m_data; }
    // Straight-alpha PNG, written to a temporary name and renamed; false when it cannot be written
    // (the old file, if any, is left as it was).
    bool writePng(const std::string& path) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_data;
};

// What a fragment shader sees; a program's fragment function returns the premultiplied colour.
struct FragmentInput {
    Color4F textureColor; // sample of the bound texture (premultiplied), white when none
    Color4F vertexColor;  // interpolated, premultiplied
    Tex2F texCoords;
    const class ShaderProgram* program = nullptr;
    // The program's uniform texture `name` at these texture coordinates (mask programs);
    // transparent when the program has no such texture.
    Color4F sampleUniform(const std::string& name) const;
};

// A shader program: the source texts are kept (as the phone's GPU would compile them) and a
// fragment function runs them on the CPU. Without a function the default texture × colour runs.
class ShaderProgram : public Object {
public:
    static ShaderProgram* create(const std::string& vertexSource, const std::string& fragmentSource);
    // Ready programs (autoreleased). Grey = dot(rgb, (0.299, 0.587, 0.114)), alpha kept.
    static ShaderProgram* createGrayscale();
    // Vertex colour × texture × the alpha of `mask` (uniform "u_mask") at the same coordinates.
    static ShaderProgram* createMask(Texture2D* mask);
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    void setFragmentFunction(std::function<Color4F(const FragmentInput&)> fn) { m_fragment = std::move(fn); }
    const std::function<Color4F(const FragmentInput&)>& fragmentFunction() const { return m_fragment; }
    // Uniform textures by name ("u_texture", "u_mask"); retained.
    void setUniformTexture(const std::string& name, Texture2D* texture);
    Texture2D* uniformTexture(const std::string& name) const;
    // Samples a uniform texture with its own filter; transparent when there is none.
    Color4F sampleUniformTexture(const std::string& name, const Tex2F& uv) const;
    const std::string& vertexSource() const { return m_vertexSource; }
    const std::string& fragmentSource() const { return m_fragmentSource; }
    ~ShaderProgram() override;

private:
    std::string m_vertexSource, m_fragmentSource;
    std::function<Color4F(const FragmentInput&)> m_fragment;
    std::vector<std::pair<std::string, Texture2D*>> m_textures;
};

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
