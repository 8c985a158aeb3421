/*
 * Draws an image stretched to any size as a three by three grid, so that its corners keep their
 * size while the edges and centre stretch. The factories all end in init, which takes a retained
 * sprite frame, then the cap insets, then a content size equal to the frame's own. Sizes and
 * insets are only stored when set; the slicing is worked out afresh by getQuads each time draw
 * runs, so a change to size, insets or frame shows at the next draw without any cache to refresh.
 */
#include "engine/Scale9Sprite.h"

#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <algorithm>

namespace engine {

Scale9Sprite::~Scale9Sprite() {
    if (m_frame)
        m_frame->release();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return create(file, RectZero, RectZero);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("engine: Scale9Sprite::create: no image %s", file.c_str());
        return nullptr;
    }
    // An all-zero rect stands for the whole texture, which is what the one-argument create relies
    // on.
    Rect part = rect == RectZero ? Rect(PointZero, texture->getContentSize()) : rect;
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, part), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createAutoreleased<Scale9Sprite>(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) {
        log("engine: Scale9Sprite::createWithSpriteFrameName: no frame %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

// The frame must be in place first, because both setCapInsets and the starting content size read
// the original size from it. A null frame is refused here, so the factories need not check for
// one.
bool Scale9Sprite::init(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !frame->getTexture()) {
        log("engine: Scale9Sprite: no sprite frame; hint: check the image or frame name");
        return false;
    }
    m_anchorPoint = Point(0.5f, 0.5f);
    setSpriteFrame(frame);
    setCapInsets(capInsets);
    setContentSize(getOriginalSize());
    return true;
}

// Only the frame changes: content size and insets stay as they were, and centreSlice fits the old
// insets to the new frame when drawing.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("engine: Scale9Sprite::setSpriteFrame(null) ignored");
        return;
    }
    // Retaining before releasing keeps the frame alive when the same one is set again and this
    // sprite holds its last reference.
    frame->retain();
    if (m_frame)
        m_frame->release();
    m_frame = frame;
}

Size Scale9Sprite::getOriginalSize() const {
    return m_frame ? m_frame->getRect().size : SizeZero;
}

void Scale9Sprite::setPreferredSize(const Size& size) {
    setContentSize(size);
}

void Scale9Sprite::setContentSize(const Size& size) {
    Size s(std::max(0.0f, size.width), std::max(0.0f, size.height));
    NodeRGBA::setContentSize(s);
    m_preferredSize = s;
}

// The insets are stored as given even when they do not fit. The clamping named in the log happens
// in centreSlice, so insets too big for this frame can still apply in full to a later, larger one.
void Scale9Sprite::setCapInsets(const Rect& insets) {
    m_capInsets = insets;
    Size o = getOriginalSize();
    if (insets == RectZero)
        return;
    bool fits = insets.origin.x >= 0 && insets.origin.y >= 0 && insets.size.width >= 0 && insets.size.height >= 0 &&
                insets.getMaxX() <= o.width + 1e-3f && insets.getMaxY() <= o.height + 1e-3f;
    if (!fits)
        log("engine: Scale9Sprite: cap insets {%g,%g,%g,%g} do not fit a %gx%g image; clamped",
            static_cast<double>(insets.origin.x), static_cast<double>(insets.origin.y),
            static_cast<double>(insets.size.width), static_cast<double>(insets.size.height),
            static_cast<double>(o.width), static_cast<double>(o.height));
}

// Returns the stretchable middle in points, measured from the top left of the frame. Without
// insets it is the middle third: a 30x30 frame gives {10,10,10,10}. With insets, x and y are
// clamped first and the size to what remains, so x 20 and width 30 in a 40 wide frame give width
// 20 and no right cap.
Rect Scale9Sprite::centreSlice() const {
    Size o = getOriginalSize();
    if (m_capInsets == RectZero)
        return {o.width / 3, o.height / 3, o.width / 3, o.height / 3};
    float x = std::clamp(m_capInsets.origin.x, 0.0f, o.width);
    float y = std::clamp(m_capInsets.origin.y, 0.0f, o.height);
    float w = std::clamp(m_capInsets.size.width, 0.0f, o.width - x);
    float h = std::clamp(m_capInsets.size.height, 0.0f, o.height - y);
    return {x, y, w, h};
}

std::vector<Quad> Scale9Sprite::getQuads() const {
    std::vector<Quad> quads;
    if (!m_frame)
        return quads;
    Size o = getOriginalSize();
    Rect c = centreSlice();
    float left = c.origin.x, right = o.width - c.getMaxX();
    float top = c.origin.y, bottom = o.height - c.getMaxY();
    float w = m_contentSize.width, h = m_contentSize.height;
    // Too small for both caps: the caps shrink together and the centre vanishes.
    float kx = left + right > w && left + right > 0 ? w / (left + right) : 1.0f;
    // Caps of 10 and 10 in a height of 10 give a factor of 0.5, so ys becomes 0, 5, 5, 10 and the
    // middle row has no height.
    float ky = top + bottom > h && top + bottom > 0 ? h / (top + bottom) : 1.0f;
    const float xs[4] = {0, left * kx, w - right * kx, w};
    const float ys[4] = {0, bottom * ky, h - top * ky, h};
    // Source slices in the frame's space, x from the left, y down from the top.
    const float sx[4] = {0, c.origin.x, c.getMaxX(), o.width};
    const float sy[4] = {0, c.origin.y, c.getMaxY(), o.height};

    Color3B tint = getDisplayedColor();
    Color4B color{tint.r, tint.g, tint.b, getDisplayedOpacity()}; // straight: the renderer premultiplies
    float s = pixelsPerPoint(m_frame->getTexture());

    for (int row = 0; row < 3; ++row) {
        int srcRow = 2 - row; // destination rows go up, source rows go down
        for (int col = 0; col < 3; ++col) {
            // Slices without area are skipped, so the result holds between zero and nine quads.
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0)
                continue;
            // The slices are in points but the frame rect passed below is in pixels, hence the
            // scaling by s.
            Rect part(sx[col] * s, sy[srcRow] * s, (sx[col + 1] - sx[col]) * s, (sy[srcRow + 1] - sy[srcRow]) * s);
            CornerTexCoords tc =
                frameTexCoords(m_frame->getTexture(), m_frame->getRectInPixels(), m_frame->isRotated(), part);
            Quad q;
            q.bl = {{xs[col], ys[row]}, color, tc.bl};
            q.br = {{xs[col + 1], ys[row]}, color, tc.br};
            q.tl = {{xs[col], ys[row + 1]}, color, tc.tl};
            q.tr = {{xs[col + 1], ys[row + 1]}, color, tc.tr};
            quads.push_back(q);
        }
    }
    return quads;
}

void Scale9Sprite::draw() {
    Renderer* renderer = Renderer::current();
    if (!renderer || !m_frame)
        return;
    Texture2D* texture = m_frame->getTexture();
    for (const Quad& q : getQuads())
        renderer->drawQuad(texture, q, m_blendFunc, nullptr, texture->getName(), m_tag);
}

} // namespace engine
