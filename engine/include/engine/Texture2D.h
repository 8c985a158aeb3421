#pragma once
// An image in memory: RGBA pixels with premultiplied alpha, row 0 at the top. Its content size
// is in points (pixels divided by the content scale factor). Loading fails (init returns false)
// for a missing or broken file; nothing is half-loaded.

#include "engine/Geometry.h"
#include "engine/Object.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

class Texture2D : public Object {
public:
    // Larger images are refused (a PNG header can claim any size).
    static constexpr int kMaxPixelsPerSide = 8192;

    Texture2D();
    ~Texture2D() override;

    // A PNG or JPEG file (path already resolved). False for a missing or malformed file.
    bool initWithImageFile(const std::string& fullPath);
    // PNG or JPEG bytes in memory, told apart by their signature.
    bool initWithImageData(const unsigned char* data, std::size_t size);
    // PNG bytes in memory.
    bool initWithPngData(const unsigned char* data, std::size_t size);
    // JPEG bytes in memory (baseline or progressive, grey or colour; opaque).
    bool initWithJpegData(const unsigned char* data, std::size_t size);
    // Raw RGBA pixels, row 0 at the top; straight alpha is premultiplied on the way in.
    bool initWithRGBA(const unsigned char* rgba, int pixelsWide, int pixelsHigh, bool alreadyPremultiplied);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSizeInPixels() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    // Pixels divided by the content scale factor at load time.
    Size getContentSize() const;
    // The content scale factor the texture was made at.
    float getContentScale() const { return m_contentScale; }
    bool hasPremultipliedAlpha() const { return true; }

    // Bilinear (anti-alias) or nearest (alias) sampling.
    void setAntiAliasTexParameters() { m_antiAlias = true; }
    void setAliasTexParameters() { m_antiAlias = false; }
    bool isAntiAlias() const { return m_antiAlias; }

    const std::vector<unsigned char>& pixels() const { return m_pixels; }
    // Asking for the pixels to write forgets the content box below: ask again for each write.
    std::vector<unsigned char>& mutablePixels() {
        m_contentKnown = false;
        return m_pixels;
    }
    // Texels [x0, x1) × [y0, y1), row 0 at the top: the smallest box holding every texel that is
    // not fully transparent (empty, x0 == x1, for a clear image). Worked out once per picture.
    struct TexelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    const TexelBox& contentBox() const;
    // Per texel row, the same: begin and end of its texels that are not fully transparent (equal
    // for a clear row), two numbers a row.
    const std::vector<int>& contentRows() const {
        contentBox();
        return m_contentRows;
    }
    // The content's outline as bands: for each direction (dx, dy) of kOutlineDirections, the
    // least and greatest x × dx + y × dy over its texels that are not fully transparent (all 0 for
    // a clear image). Together they fence the content in on 16 sides.
    static constexpr int kOutlineCount = 8;
    static constexpr std::array<std::array<int, 2>, kOutlineCount> kOutlineDirections = {
        {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {2, 1}, {2, -1}, {1, 2}, {1, -2}}};
    struct OutlineBand {
        int lo = 0, hi = 0;
    };
    const std::array<OutlineBand, kOutlineCount>& contentOutline() const {
        contentBox();
        return m_outline;
    }
    // Outside the image: transparent.
    Color4B pixelAt(int x, int y) const;
    // u, v in 0..1 (v = 0 at the top row), sampled by the texture's filter.
    Color4F sample(float u, float v) const;

    // The cache key or file it came from, for the draw recorder and placeholders.
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    bool isPlaceholder() const { return m_placeholder; }
    void setPlaceholder(bool on) { m_placeholder = on; }

private:
    void outlineRows() const;

    std::vector<unsigned char> m_pixels;
    mutable TexelBox m_content;
    mutable std::vector<int> m_contentRows;
    mutable std::array<OutlineBand, kOutlineCount> m_outline{};
    mutable bool m_contentKnown = false;
    int m_width = 0;
    int m_height = 0;
    float m_contentScale = 1;
    bool m_antiAlias = true;
    bool m_placeholder = false;
    std::string m_name;
};

} // namespace engine
