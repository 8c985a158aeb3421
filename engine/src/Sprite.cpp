/*
 * Draws a rectangle of a texture as a quad, either straight through the renderer or through an
 * enclosing batch node. Factories and initialisers end up setting the texture first, then the
 * rectangle, its rotation and the untrimmed size. Drawing derives the quad afresh from that state.
 * Under a batch, the sprite refuses textures other than the batch's and children the batch can't
 * hold, so code that changes the texture has to check whether the change took effect.
 */
#include "engine/Sprite.h"

#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <cmath>

namespace engine {

namespace {

// Retains the new object before releasing the old, so assigning the one already held can't destroy
// it. A null value just empties the slot.
template <class T> void assign(T*& slot, T* value) {
    if (value)
        value->retain();
    if (slot)
        slot->release();
    slot = value;
}

bool nearlyEqual(const Rect& a, const Rect& b) {
    return a.origin.equals(b.origin) && std::fabs(a.size.width - b.size.width) < 1e-4f &&
           std::fabs(a.size.height - b.size.height) < 1e-4f;
}

} // namespace

Sprite::Sprite() {
    m_anchorPoint = Point(0.5f, 0.5f);
}

Sprite::~Sprite() {
    // The type is spelled out because it can't be deduced from nullptr.
    assign<Texture2D>(m_texture, nullptr);
    assign<ShaderProgram>(m_shader, nullptr);
}

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    if (!s->initWithFile(file)) {
        // The object has not been autoreleased yet, so on failure it is deleted directly. The
        // other factories follow the same pattern.
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* s = new Sprite();
    if (!s->initWithFile(file, rect)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite();
    if (!s->initWithTexture(texture)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* s = new Sprite();
    if (!s->initWithTexture(texture, rect)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    if (!s->initWithSpriteFrame(frame)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) {
        log("engine: Sprite::createWithSpriteFrameName: no frame %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::init() {
    // Leaves an empty rectangle, and draw skips the sprite until a real one is set.
    setTextureRect(RectZero, false, SizeZero);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    return initWithFile(file, RectZero);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("engine: Sprite: no image %s", file.c_str());
        return false;
    }
    // An all-zero rectangle stands for the whole image.
    if (rect == RectZero)
        return initWithTexture(texture);
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        log("engine: Sprite::initWithTexture(null); hint: check the image loaded");
        return false;
    }
    // The whole texture, measured in its content size; getQuad later converts the rectangle to
    // pixels.
    return initWithTexture(texture, Rect(PointZero, texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        log("engine: Sprite::initWithTexture(null); hint: check the image loaded");
        return false;
    }
    // Not init(): a subclass's init() often calls these, and would recurse.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) {
        log("engine: Sprite::initWithSpriteFrame(null)");
        return false;
    }
    setDisplayFrame(frame);
    return true;
}

// The batch is looked up through sprite ancestors, so the limit also holds for grandchildren of a
// batch. A refused child is logged and not added.
void Sprite::addChild(Node* child, int zOrder, int tag) {
    SpriteBatchNode* batch = getBatchNode();
    if (child && batch && !batch->canHold(child)) {
        log("engine: Sprite::addChild: a child of a batched sprite must be a sprite with the batch's texture");
        return;
    }
    NodeRGBA::addChild(child, zOrder, tag);
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == m_texture)
        return;
    SpriteBatchNode* batch = getBatchNode();
    // A batched sprite may only take its batch's texture. The refusal is only logged, and the old
    // texture stays in place.
    if (batch && texture != batch->getTexture()) {
        log("engine: Sprite::setTexture: refused, the sprite is in a batch with another texture; hint: remove it "
            "from the batch first");
        return;
    }
    assign(m_texture, texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // The rectangle is the trimmed picture inside the texture, while the content size is the
    // untrimmed one, so layout doesn't shift between frames trimmed differently.
    m_rect = rect;
    m_rectRotated = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        log("engine: Sprite::setDisplayFrame(null) ignored");
        return;
    }
    if (frame->getTexture() != m_texture) {
        setTexture(frame->getTexture());
        // setTexture returns nothing, so comparing again is how a refusal is noticed. Leaving here
        // keeps the old offset and rectangle together with the old texture.
        if (frame->getTexture() != m_texture)
            return; // refused by the batch
    }
    m_unflippedOffset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame)
        return false;
    // Compares contents with a small tolerance rather than frame pointers, so a separate frame
    // object describing the same picture also matches.
    return frame->getTexture() == m_texture && nearlyEqual(frame->getRect(), m_rect) &&
           frame->isRotated() == m_rectRotated && frame->getOffset().equals(m_unflippedOffset);
}

// Describes the sprite's current state as a frame, with the content size as the original size;
// null if there is no texture.
SpriteFrame* Sprite::displayFrame() const {
    if (!m_texture)
        return nullptr;
    return SpriteFrame::createWithTexture(m_texture, m_rect, m_rectRotated, m_unflippedOffset, m_contentSize);
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& animationName, unsigned int index) {
    Animation* animation = AnimationCache::getInstance()->animationByName(animationName);
    // An unknown animation name leaves the sprite as it was, and so does an index past the end,
    // which is also logged.
    if (!animation)
        return;
    const auto& frames = animation->getFrames();
    if (index >= frames.size()) {
        log("engine: Sprite::setDisplayFrameWithAnimationName: %s has no frame %u", animationName.c_str(), index);
        return;
    }
    setDisplayFrame(frames[index]->getSpriteFrame());
}

// Finds the trimmed picture's lower-left corner within the untrimmed size. A 60 by 40 picture in a
// 100 by 80 frame with offset (5, -10) starts at (25, 10). Flipping x negates the 5 and gives 15,
// which was the margin on the right.
Point Sprite::getOffsetPosition() const {
    Point relative = m_unflippedOffset;
    if (m_flipX)
        relative.x = -relative.x;
    if (m_flipY)
        relative.y = -relative.y;
    return {relative.x + (m_contentSize.width - m_rect.size.width) / 2,
            relative.y + (m_contentSize.height - m_rect.size.height) / 2};
}

void Sprite::setShaderProgram(ShaderProgram* program) {
    assign(m_shader, program);
}

SpriteBatchNode* Sprite::getBatchNode() const {
    // Climbs only through sprites: any other kind of node in between breaks the link to a batch
    // higher up.
    for (Node* p = m_parent; p; p = p->getParent()) {
        if (auto* batch = dynamic_cast<SpriteBatchNode*>(p))
            return batch;
        if (!dynamic_cast<Sprite*>(p))
            return nullptr;
    }
    return nullptr;
}

Quad Sprite::getQuad() const {
    Quad q;
    Point o = getOffsetPosition();
    // Corners are in the sprite's own space: with the picture at (25, 10) sized 60 by 40, x runs
    // from 25 to 85 and y from 10 to 50.
    float x1 = o.x, y1 = o.y, x2 = o.x + m_rect.size.width, y2 = o.y + m_rect.size.height;
    q.bl.vertices = {x1, y1};
    q.br.vertices = {x2, y1};
    q.tl.vertices = {x1, y2};
    q.tr.vertices = {x2, y2};

    float s = pixelsPerPoint(m_texture);
    // The rectangle is kept in points but texture coordinates need pixels: at 2 pixels per point,
    // a 60 by 40 rectangle becomes 120 by 80.
    Rect pixels(m_rect.origin.x * s, m_rect.origin.y * s, m_rect.size.width * s, m_rect.size.height * s);
    // Flipping swaps texture coordinates and leaves the corners in place; the mirrored trim offset
    // is already in the corner positions.
    CornerTexCoords tc =
        frameTexCoords(m_texture, pixels, m_rectRotated, Rect(PointZero, pixels.size), m_flipX, m_flipY);
    q.bl.texCoords = tc.bl;
    q.br.texCoords = tc.br;
    q.tl.texCoords = tc.tl;
    q.tr.texCoords = tc.tr;

    // Straight colour: the renderer premultiplies.
    Color3B c = getDisplayedColor();
    Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = color;
    return q;
}

void Sprite::draw() {
    Renderer* renderer = Renderer::current();
    // With no current renderer or an empty rectangle there is nothing to draw, and no quad is
    // built.
    if (!renderer || m_rect.size.width <= 0 || m_rect.size.height <= 0)
        return;
    if (SpriteBatchNode* batch = getBatchNode()) {
        // The batch takes over the quad here, so this sprite's own blend function and shader are
        // not passed along.
        batch->drawSpriteQuad(this, getQuad());
        return;
    }
    static const std::string kNoName;
    // A sprite without a texture still submits its quad, with an empty name in place of the
    // texture's.
    renderer->drawQuad(m_texture, getQuad(), m_blendFunc, m_shader, m_texture ? m_texture->getName() : kNoName, m_tag);
}

} // namespace engine
