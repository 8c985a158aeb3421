// Placeholder implementation: keeps the transform stack only. The rasteriser replaces it.
#include "engine/Renderer.h"

#include "engine/Texture2D.h"

namespace engine {

namespace {
Renderer* g_current = nullptr;
}

struct Renderer::State {
    FrameBuffer* target = nullptr;
    std::vector<AffineTransform> stack{AffineTransform::identity()};
    std::vector<DrawRecord> records;
    bool recording = false;
    bool scissor = false;
};

FrameBuffer::FrameBuffer(int width, int height) { resize(width, height); }
void FrameBuffer::resize(int width, int height) {
    m_width = width;
    m_height = height;
    m_data.assign(static_cast<std::size_t>(width) * height * 4, 0);
}
void FrameBuffer::clear(const Color4B&) {}
Color4B FrameBuffer::pixel(int, int) const { return {}; }
void FrameBuffer::setPixel(int, int, const Color4B&) {}
bool FrameBuffer::writePng(const std::string&) const { return false; }

ShaderProgram* ShaderProgram::create(const std::string& v, const std::string& f) {
    auto* p = new ShaderProgram();
    p->initWithSources(v, f);
    p->autorelease();
    return p;
}
bool ShaderProgram::initWithSources(const std::string& v, const std::string& f) {
    m_vertexSource = v;
    m_fragmentSource = f;
    return true;
}
void ShaderProgram::setUniformTexture(const std::string&, Texture2D*) {}
Texture2D* ShaderProgram::uniformTexture(const std::string&) const { return nullptr; }
ShaderProgram::~ShaderProgram() = default;

Renderer::Renderer(FrameBuffer* target) : m_state(new State) { m_state->target = target; }
Renderer::~Renderer() {
    if (g_current == this)
        g_current = nullptr;
    delete m_state;
}
Renderer* Renderer::current() { return g_current; }
void Renderer::beginFrame(const Color4B&) {
    g_current = this;
    m_state->stack.assign(1, AffineTransform::identity());
}
void Renderer::endFrame() { g_current = nullptr; }
void Renderer::pushTransform(const AffineTransform& t) { m_state->stack.push_back(m_state->stack.back().concat(t)); }
void Renderer::popTransform() {
    if (m_state->stack.size() > 1)
        m_state->stack.pop_back();
}
const AffineTransform& Renderer::transform() const { return m_state->stack.back(); }
void Renderer::drawQuad(const Texture2D*, const Quad&, BlendFunc, const ShaderProgram*, const std::string&, int) {}
void Renderer::drawTriangles(const Texture2D*, const V2F_C4B_T2F*, std::size_t, BlendFunc, const ShaderProgram*,
                             const std::string&, int) {}
void Renderer::drawSolidRect(const Rect&, const Color4B&, BlendFunc) {}
void Renderer::pushScissor(const Rect&) {}
void Renderer::popScissor() {}
void Renderer::setScissorInPoints(const Rect&) {}
void Renderer::setScissorInPixels(const Rect&) {}
void Renderer::setScissorEnabled(bool on) { m_state->scissor = on; }
bool Renderer::isScissorEnabled() const { return m_state->scissor; }
void Renderer::beginStencil(float, bool) {}
void Renderer::endStencil() {}
void Renderer::popStencil() {}
void Renderer::pushTarget(FrameBuffer*, float) {}
void Renderer::popTarget() {}
void Renderer::setRecording(bool on) { m_state->recording = on; }
const std::vector<DrawRecord>& Renderer::records() const { return m_state->records; }
void Renderer::clearRecords() { m_state->records.clear(); }

} // namespace engine
