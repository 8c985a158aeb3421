#pragma once
// A frame's pixels: what the renderer draws into and the host saves as a PNG.

#include "engine/Geometry.h"

#include <string>
#include <vector>

namespace engine {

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

} // namespace engine
