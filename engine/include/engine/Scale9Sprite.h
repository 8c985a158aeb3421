#pragma once
// A nine-slice image: the corners keep their size, the edges stretch along one axis and the
// centre along both, so a small frame fills any content size. Cap insets give the centre slice
// in points within the frame's rectangle (x, y from its top-left); zero insets mean a third of
// each side. Insets that do not fit are clamped with a log line. create() returns null when the
// image or frame is missing (unless placeholder art is on). Trim offsets of atlas frames are
// not applied: the frame's rectangle is the image that is sliced.

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <string>
#include <vector>

namespace engine {

class SpriteFrame;

class Scale9Sprite : public NodeRGBA {
public:
    ~Scale9Sprite() override;
    static Scale9Sprite* create(const std::string& file);
    // `rect` is the part of the image to slice (points; zero: the whole image).
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = RectZero);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = RectZero);
    bool init(SpriteFrame* frame, const Rect& capInsets);

    // Keeps the content size and cap insets.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return m_frame; }
    // The frame's rectangle size (points).
    Size getOriginalSize() const;

    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return m_preferredSize; }
    void setContentSize(const Size& size) override;
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return m_capInsets; }

    // As Sprite's: reported only, vertex colours stay straight.
    void setOpacityModifyRGB(bool on) override { m_opacityModifyRGB = on; }
    bool isOpacityModifyRGB() const override { return m_opacityModifyRGB; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    // The slices as drawn, in node space, bottom row first; empty slices are left out.
    std::vector<Quad> getQuads() const;
    void draw() override;

private:
    // The centre slice actually used (points within the frame's rectangle).
    Rect centreSlice() const;

    SpriteFrame* m_frame = nullptr;
    Rect m_capInsets;
    Size m_preferredSize;
    bool m_opacityModifyRGB = true;
    BlendFunc m_blendFunc = kBlendPremultiplied;
};

} // namespace engine
