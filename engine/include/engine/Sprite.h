#pragma once
// A textured rectangle: a whole texture, a rectangle of it, or a sprite frame (rotated and
// trimmed atlas frames included), with colour, opacity, flips and a blend function. Its content
// size is the frame's untrimmed size in points. create() returns null, with a log line, when the
// image or frame is missing, unless placeholder art is on (then a labelled placeholder shows).
// Inside a SpriteBatchNode a sprite draws through its batch and must share the batch's texture;
// a change that would break that is refused with a log hint.

#include "engine/InstantActions.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

#include <string>

namespace engine {

class ShaderProgram;
class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

class Sprite : public NodeRGBA, public FlipProtocol {
public:
    Sprite();
    ~Sprite() override;

    static Sprite* create();
    static Sprite* create(const std::string& file);
    // `rect` in points.
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void draw() override;

    // ---- texture and frame ----
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    // Shows `rect` (points) of the texture; the content size becomes the rect's size.
    void setTextureRect(const Rect& rect);
    // The same for a trimmed or rotated atlas rectangle; the content size becomes `untrimmedSize`.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // A new frame describing what is shown now; null without a texture.
    SpriteFrame* displayFrame() const;
    // Frame `index` of a cached animation.
    void setDisplayFrameWithAnimationName(const std::string& animationName, unsigned int index);
    // Bottom-left of the drawn rectangle in the content box (trim offset and flips applied).
    Point getOffsetPosition() const;

    // ---- flips ----
    void setFlipX(bool flip) override { m_flipX = flip; }
    bool isFlipX() const { return m_flipX; }
    void setFlipY(bool flip) override { m_flipY = flip; }
    bool isFlipY() const { return m_flipY; }

    // ---- colour and drawing state ----
    // Reported as the engines report it (on: textures are premultiplied). Vertex colours stay
    // straight either way, because the renderer premultiplies them itself.
    void setOpacityModifyRGB(bool on) override { m_opacityModifyRGB = on; }
    bool isOpacityModifyRGB() const override { return m_opacityModifyRGB; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return m_shader; }

    // The batch this sprite draws through (the nearest ancestor batch, reached through sprites only).
    SpriteBatchNode* getBatchNode() const;
    // The quad as drawn, in the sprite's own space, with the displayed colour.
    Quad getQuad() const;

protected:
    Texture2D* m_texture = nullptr;
    ShaderProgram* m_shader = nullptr;
    Rect m_rect;
    bool m_rectRotated = false;
    Point m_unflippedOffset;
    bool m_flipX = false;
    bool m_flipY = false;
    bool m_opacityModifyRGB = true;
    BlendFunc m_blendFunc = kBlendPremultiplied;
};

} // namespace engine
