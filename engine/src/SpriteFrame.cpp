/*
 * Describes a rectangle of a texture as a sprite image, with an offset and an original size, held
 * both in points and in pixels. The factories lead to init, which checks the sizes and stores the
 * values through setters that derive the other unit from the texture's scale. The frame owns one
 * reference to its texture. frameTexCoords stands apart from the class and turns part of a frame
 * into texture coordinates for the four corners.
 */
#include "engine/SpriteFrame.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

Rect scaled(const Rect& r, float s) {
    return {r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s};
}
Size scaled(const Size& z, float s) {
    return {z.width * s, z.height * s};
}

} // namespace

// Uses the director's scale when there is no texture, and 1 when the scale is zero, negative,
// infinite or NaN, so callers can divide by the result.
float pixelsPerPoint(const Texture2D* texture) {
    float s = texture ? texture->getContentScale() : Director::getInstance()->getContentScaleFactor();
    return s > 0 && std::isfinite(s) ? s : 1.0f;
}

SpriteFrame::~SpriteFrame() {
    if (m_texture)
        m_texture->release();
}

SpriteFrame* SpriteFrame::create(const std::string& imageFile, const Rect& rect) {
    return create(imageFile, rect, false, PointZero, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& imageFile, const Rect& rect, bool rotated, const Point& offset,
                                 const Size& originalSize) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
    if (!texture) {
        log("engine: SpriteFrame::create: no image %s", imageFile.c_str());
        return nullptr;
    }
    return createWithTexture(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, PointZero, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                            const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTextureInPixels(Texture2D* texture, const Rect& rect, bool rotated,
                                                    const Point& offset, const Size& originalSize) {
    // On a texture with scale 2, a 64 by 32 pixel rect becomes 32 by 16 points; init then works
    // the pixels out again from those points.
    float s = 1.0f / pixelsPerPoint(texture);
    return createWithTexture(texture, scaled(rect, s), rotated, offset * s, scaled(originalSize, s));
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                       const Size& originalSize) {
    if (!texture) {
        log("engine: SpriteFrame: no texture; hint: check the image loaded");
        return false;
    }
    // Written as a negated >= so that NaN, which fails ordered comparisons, is refused too. Zero
    // sizes pass.
    if (!(rect.size.width >= 0 && rect.size.height >= 0) || !(originalSize.width >= 0 && originalSize.height >= 0)) {
        log("engine: SpriteFrame: negative or invalid size");
        return false;
    }
    // The texture goes first because the setters below read its scale to fill in the pixel values.
    setTexture(texture);
    setRect(rect);
    m_rotated = rotated;
    setOffset(offset);
    setOriginalSize(originalSize);
    return true;
}

SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(m_texture, m_rect, m_rotated, m_offset, m_originalSize);
}

void SpriteFrame::setTexture(Texture2D* texture) {
    // Retain before release, so that setting the same texture again can't free it.
    if (texture)
        texture->retain();
    if (m_texture)
        m_texture->release();
    m_texture = texture;
}

void SpriteFrame::setRect(const Rect& rect) {
    m_rect = rect;
    m_rectInPixels = scaled(rect, pixelsPerPoint(m_texture));
}

void SpriteFrame::setRectInPixels(const Rect& rect) {
    m_rectInPixels = rect;
    m_rect = scaled(rect, 1.0f / pixelsPerPoint(m_texture));
}

void SpriteFrame::setOffset(const Point& offset) {
    m_offset = offset;
    m_offsetInPixels = offset * pixelsPerPoint(m_texture);
}

void SpriteFrame::setOriginalSize(const Size& size) {
    m_originalSize = size;
    m_originalSizeInPixels = scaled(size, pixelsPerPoint(m_texture));
}

CornerTexCoords frameTexCoords(const Texture2D* texture, const Rect& frame, bool rotated, const Rect& part, bool flipX,
                               bool flipY) {
    CornerTexCoords out;
    // Default coordinates come back for a missing or empty texture, which also avoids dividing by
    // zero.
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0)
        return out;
    float w = static_cast<float>(texture->getPixelsWide());
    float h = static_cast<float>(texture->getPixelsHigh());
    // A frame rotated clockwise in the atlas: its left edge runs along the
    // atlas's top edge.
    auto at = [&](float px, float py) {
        // With frame origin (10, 20) and size 30 by 40, the top left corner (0, 0) maps to (50,
        // 20) and the bottom left (0, 40) to (10, 20), before the division by the texture size.
        if (rotated)
            return Tex2F{(frame.origin.x + frame.size.height - py) / w, (frame.origin.y + px) / h};
        return Tex2F{(frame.origin.x + px) / w, (frame.origin.y + py) / h};
    };
    float left = part.getMinX(), right = part.getMaxX();
    float top = part.getMinY(), bottom = part.getMaxY();
    // Swapping the edges mirrors the image within the same part of the frame.
    if (flipX)
        std::swap(left, right);
    if (flipY)
        std::swap(top, bottom);
    out.bl = at(left, bottom);
    out.br = at(right, bottom);
    out.tl = at(left, top);
    out.tr = at(right, top);
    return out;
}

} // namespace engine
