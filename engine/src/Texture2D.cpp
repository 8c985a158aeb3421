// Placeholder implementation until image loading lands.
#include "engine/Texture2D.h"

namespace engine {

Texture2D::Texture2D() = default;
Texture2D::~Texture2D() = default;
bool Texture2D::initWithImageFile(const std::string&) { return false; }
bool Texture2D::initWithPngData(const unsigned char*, std::size_t) { return false; }
bool Texture2D::initWithRGBA(const unsigned char* rgba, int w, int h, bool) {
    if (!rgba || w <= 0 || h <= 0)
        return false;
    m_width = w;
    m_height = h;
    m_pixels.assign(rgba, rgba + static_cast<std::size_t>(w) * h * 4);
    return true;
}
Size Texture2D::getContentSize() const { return Size(m_width / m_contentScale, m_height / m_contentScale); }
Color4B Texture2D::pixelAt(int, int) const { return {0, 0, 0, 0}; }
Color4F Texture2D::sample(float, float) const { return {0, 0, 0, 0}; }

} // namespace engine
