#pragma once
// A sprite frame: a rectangle of a texture (possibly rotated in its atlas and trimmed of
// transparent borders) plus the size and offset of the untrimmed image. Sizes are kept in
// points and in pixels (points × the texture's content scale). create() returns null, with a log
// line, when the texture is missing (unless placeholder art is on) or a size is negative.

#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Renderer.h"

#include <string>

namespace engine {

class Texture2D;

class SpriteFrame : public Object {
public:
    ~SpriteFrame() override;

    // Rectangles, offsets and sizes in points. The original size defaults to the rect's size.
    static SpriteFrame* create(const std::string& imageFile, const Rect& rect);
    static SpriteFrame* create(const std::string& imageFile, const Rect& rect, bool rotated, const Point& offset,
                               const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                          const Size& originalSize);
    // The same with everything in pixels.
    static SpriteFrame* createWithTextureInPixels(Texture2D* texture, const Rect& rect, bool rotated,
                                                  const Point& offset, const Size& originalSize);

    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset, const Size& originalSize);
    SpriteFrame* clone() const;

    Texture2D* getTexture() const { return m_texture; }
    void setTexture(Texture2D* texture);

    // The rectangle in the atlas; for a rotated frame its size is the unrotated one.
    const Rect& getRect() const { return m_rect; }
    void setRect(const Rect& rect);
    const Rect& getRectInPixels() const { return m_rectInPixels; }
    void setRectInPixels(const Rect& rect);
    // Stored rotated by 90° clockwise in the atlas.
    bool isRotated() const { return m_rotated; }
    void setRotated(bool rotated) { m_rotated = rotated; }
    // Centre of the trimmed rectangle relative to the centre of the original image (y up).
    const Point& getOffset() const { return m_offset; }
    void setOffset(const Point& offset);
    const Point& getOffsetInPixels() const { return m_offsetInPixels; }
    // The untrimmed image's size.
    const Size& getOriginalSize() const { return m_originalSize; }
    void setOriginalSize(const Size& size);
    const Size& getOriginalSizeInPixels() const { return m_originalSizeInPixels; }

private:
    Texture2D* m_texture = nullptr;
    Rect m_rect, m_rectInPixels;
    bool m_rotated = false;
    Point m_offset, m_offsetInPixels;
    Size m_originalSize, m_originalSizeInPixels;
};

// Texture coordinates of the corners of a part of a frame. `part` is in the frame's own pixels
// (x from the left, y down from the top of the unrotated image); flips mirror the part.
struct CornerTexCoords {
    Tex2F bl, br, tl, tr;
};
CornerTexCoords frameTexCoords(const Texture2D* texture, const Rect& frameRectInPixels, bool rotated, const Rect& part,
                               bool flipX = false, bool flipY = false);

// Pixels per point of a texture: the content scale it was made at (the director's without a
// texture), so points map back to the same pixels whatever the scale is later. Never zero.
float pixelsPerPoint(const Texture2D* texture);

} // namespace engine
