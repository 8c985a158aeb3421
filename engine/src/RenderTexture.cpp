/*
 * Renders into a pixel buffer in memory and mirrors it into a texture that draw() shows on screen.
 * begin() redirects the current renderer to the buffer, or opens a frame on a private renderer
 * when none is running; end() undoes that and copies the pixels to the texture. Drawing or
 * clearing in between therefore reaches the texture only at end(), while saveToFile() reads the
 * buffer directly.
 */
#include "engine/RenderTexture.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {
// NaN fails v > 0 and becomes 0. Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>((v > 0 ? (v < 1 ? v : 1.0f) : 0.0f) * 255.0f + 0.5f);
}
} // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* node = new RenderTexture();
    if (!node->initWithWidthAndHeight(width, height)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

RenderTexture::~RenderTexture() {
    if (m_renderer)
        log("engine: RenderTexture destroyed between begin() and end()");
    if (m_ownsFrame)
        m_ownRenderer->endFrame();
    if (m_texture)
        m_texture->release();
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (!Node::init())
        return false;
    float scale = Director::getInstance()->getContentScaleFactor();
    // Rounds up so that a partial last pixel is kept: 101 points at scale 1.5 make 151.5, hence
    // 152 pixels.
    int pw = static_cast<int>(std::ceil(static_cast<float>(width) * scale));
    int ph = static_cast<int>(std::ceil(static_cast<float>(height) * scale));
    if (width <= 0 || height <= 0 || pw > Texture2D::kMaxPixelsPerSide || ph > Texture2D::kMaxPixelsPerSide) {
        log("engine: RenderTexture::create(%d, %d): size out of range", width, height);
        return false;
    }
    m_pixelsPerPoint = scale;
    m_size = Size(static_cast<float>(width), static_cast<float>(height));
    m_buffer.resize(pw, ph);
    m_texture = new Texture2D();
    if (!m_texture->initWithRGBA(m_buffer.data().data(), pw, ph, true))
        return false;
    m_texture->setName("RenderTexture");
    return true;
}

void RenderTexture::begin() {
    if (m_renderer) {
        log("engine: RenderTexture::begin() twice; hint: call end() first");
        return;
    }
    Renderer* renderer = Renderer::current();
    if (!renderer) {
        if (!m_ownRenderer)
            m_ownRenderer = std::make_unique<Renderer>(&m_buffer);
        m_ownRenderer->beginFrameWithoutClear();
        renderer = m_ownRenderer.get();
        m_ownsFrame = true;
    }
    // Needed even when the private renderer already has this buffer as its base: the base target
    // maps points through the director's view, a pushed one by m_pixelsPerPoint from the buffer's
    // corner.
    renderer->pushTarget(&m_buffer, m_pixelsPerPoint);
    m_renderer = renderer;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::end() {
    if (!m_renderer) {
        log("engine: RenderTexture::end() without begin()");
        return;
    }
    // The pop comes before endFrame(), which would otherwise log a target left pushed.
    m_renderer->popTarget();
    if (m_ownsFrame)
        m_ownRenderer->endFrame();
    m_ownsFrame = false;
    m_renderer = nullptr;
    updateTexture();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // The buffer holds premultiplied colour.
    std::uint8_t alpha = toByte(a);
    // Scales by the rounded alpha, not by a, so a colour byte cannot exceed alpha: r = 1 and a =
    // 0.5 give 128 for both.
    float k = alpha / 255.0f;
    m_buffer.clear(Color4B{toByte(r * k), toByte(g * k), toByte(b * k), alpha});
    if (!m_renderer)
        updateTexture();
}

void RenderTexture::updateTexture() {
    if (!m_texture)
        return;
    std::vector<unsigned char>& pixels = m_texture->mutablePixels();
    if (pixels.size() != m_buffer.data().size())
        return;
    std::memcpy(pixels.data(), m_buffer.data().data(), pixels.size());
}

bool RenderTexture::saveToFile(const std::string& path) {
    if (path.empty()) {
        log("engine: RenderTexture::saveToFile(\"\") ignored");
        return false;
    }
    std::string full = FileUtils::isAbsolutePath(path) ? path : FileUtils::getInstance()->getWritablePath() + path;
    return m_buffer.writePng(full);
}

void RenderTexture::draw() {
    Renderer* renderer = Renderer::current();
    // While the buffer is being rendered to, the texture still holds the older pixels, so nothing
    // is drawn.
    if (!renderer || m_renderer || !m_texture)
        return;
    float w = m_size.width / 2, h = m_size.height / 2;
    Quad q;
    q.bl.vertices = {-w, -h};
    q.br.vertices = {w, -h};
    q.tl.vertices = {-w, h};
    q.tr.vertices = {w, h};
    q.bl.texCoords = {0, 1};
    q.br.texCoords = {1, 1};
    q.tl.texCoords = {0, 0};
    q.tr.texCoords = {1, 0};
    renderer->drawQuad(m_texture, q, kBlendPremultiplied, nullptr, "RenderTexture", m_tag);
}

} // namespace engine
