/*
 * Draws styled text by stacking ten sprites of one rendered texture in a batch: a shadow at the
 * bottom, eight outline copies above it and the text on top. initWithString renders the texture
 * and creates the sprites, and later calls find them by tag to recolour or move them. A new string
 * is rendered first and then handed to setTexture, which refits the existing sprites. The shadow
 * is placed relative to an outline copy, so the outline must be positioned before it.
 */
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"

#include "engine/FontCache.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"

#include <vector>

using namespace engine;

namespace {

// Room for the text, the eight outline copies and the shadow.
constexpr unsigned int kBatchCapacity = 10;

// Direction of outline copy 1..8, in stroke sizes.
constexpr Point kOutlineDirections[LabelExtShadow::kOutlineCopies] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                                                      {0, 1},   {1, -1}, {1, 0},  {1, 1}};

int sign(float v) {
    return (v > 0) - (v < 0);
}

// The outline copy whose direction has the offset's signs; 0 for a zero offset.
int copyTowards(const Size& offset) {
    // Only signs matter, not lengths: an offset of (1,-1) or (5,-0.2) matches the sixth direction
    // and returns tag 6. The result is a tag, hence one more than the array index.
    const int sx = sign(offset.width);
    const int sy = sign(offset.height);
    for (int i = 0; i < LabelExtShadow::kOutlineCopies; ++i)
        if (static_cast<int>(kOutlineDirections[i].x) == sx && static_cast<int>(kOutlineDirections[i].y) == sy)
            return i + 1;
    return 0;
}

} // namespace

LabelExtShadow::LabelExtShadow() = default;
LabelExtShadow::~LabelExtShadow() = default;

LabelExtShadow* LabelExtShadow::create(const std::string& text, const Size& dimensions, TextHAlignment hAlignment,
                                       TextVAlignment vAlignment, const std::string& fontName, float fontSize,
                                       const Color4B& shadowColor) {
    auto* label = new LabelExtShadow();
    if (!label->initWithString(text, dimensions, hAlignment, vAlignment, fontName, fontSize, shadowColor)) {
        // A failed label has not been autoreleased yet, so it is deleted directly; autorelease is
        // reached only after success.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelExtShadow* LabelExtShadow::create(const std::string& text, const Size& dimensions, TextHAlignment hAlignment,
                                       const std::string& fontName, float fontSize, const Color4B& shadowColor) {
    return create(text, dimensions, hAlignment, kVerticalTextAlignmentCenter, fontName, fontSize, shadowColor);
}

LabelExtShadow* LabelExtShadow::create(const std::string& text, const std::string& fontName, float fontSize,
                                       const Color4B& shadowColor) {
    return create(text, SizeZero, kTextAlignmentCenter, kVerticalTextAlignmentCenter, fontName, fontSize, shadowColor);
}

bool LabelExtShadow::initWithString(const std::string& text, const Size& dimensions, TextHAlignment hAlignment,
                                    TextVAlignment vAlignment, const std::string& fontName, float fontSize,
                                    const Color4B& shadowColor) {
    if (!Node::init())
        return false;
    m_fontName = fontName;
    // The fraction is cut off, so 12.7 renders at 12.
    m_fontSize = static_cast<int>(fontSize);
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    // renderText reads the font, size, dimensions and alignments from the members, so they must be
    // stored before this call.
    Texture2D* texture = renderText(text);
    if (!texture)
        return false;
    m_string = text;

    m_batch = SpriteBatchNode::createWithTexture(texture, kBatchCapacity);
    m_batch->setPosition(PointZero);
    addChild(m_batch);
    Sprite* textSprite = Sprite::createWithTexture(texture);
    textSprite->setPosition(PointZero);
    m_batch->addChild(textSprite, kTextZ, kTextTag);
    setContentSize(textSprite->getContentSize());

    m_strokeSize = 1.0f;
    // The loop value is both z-order and tag: the tag selects the direction in placeOutline, and
    // z-orders 1 to 8 keep the copies above the shadow at 0 and below the text at kTextZ.
    for (int tag = 1; tag <= kOutlineCopies; ++tag)
        m_batch->addChild(Sprite::createWithTexture(texture), tag, tag);
    placeOutline();
    m_batch->addChild(Sprite::createWithTexture(texture), 0, kShadowTag);

    // Must follow placeOutline, because the shadow's position starts from an outline copy. With
    // stroke size 1, copy 6 sits at (1,-1) and the shadow lands at (2,-2).
    setShadowOffset(Size(1, -1));
    setShadowColor(shadowColor);
    setStrokeColor(Color3B{0, 0, 0});
    m_textColor = Color3B{255, 255, 255};
    return true;
}

Texture2D* LabelExtShadow::renderText(const std::string& text) const {
    // Checking the font first turns an unknown name into a null result, on which both callers stop
    // before touching any sprite.
    if (!FontCache::getInstance()->faceForName(m_fontName))
        return nullptr;
    LabelTTF* label =
        LabelTTF::create(text, m_fontName, static_cast<float>(m_fontSize), m_dimensions, m_hAlignment, m_vAlignment);
    return label ? label->getTexture() : nullptr;
}

Sprite* LabelExtShadow::outlineCopy(int tag) const {
    // Null before the batch exists and for a tag without a sprite, such as the 0 copyTowards
    // returns for a zero offset; callers check for it.
    return m_batch ? static_cast<Sprite*>(m_batch->getChildByTag(tag)) : nullptr;
}

Sprite* LabelExtShadow::shadowCopy() const {
    return m_batch ? static_cast<Sprite*>(m_batch->getChildByTag(kShadowTag)) : nullptr;
}

void LabelExtShadow::placeOutline() {
    for (int tag = 1; tag <= kOutlineCopies; ++tag)
        if (Sprite* copy = outlineCopy(tag))
            copy->setPosition(kOutlineDirections[tag - 1] * m_strokeSize);
}

void LabelExtShadow::placeShadow() {
    Sprite* shadow = shadowCopy();
    const int towards = copyTowards(m_shadowOffset);
    Sprite* copy = outlineCopy(towards);
    if (!shadow || !copy)
        return;
    // Adding the offset to the outline copy on the same side lets the shadow show beyond the
    // outline whatever the stroke size: at stroke size 2, offset (1,-1) gives (3,-3). When no copy
    // matches, the shadow keeps its place.
    shadow->setPosition(copy->getPosition() + Point(m_shadowOffset.width, m_shadowOffset.height));
}

void LabelExtShadow::setStrokeColor(const Color3B& color) {
    m_strokeColor = color;
    for (int tag = 1; tag <= kOutlineCopies; ++tag)
        if (Sprite* copy = outlineCopy(tag))
            copy->setColor(color);
}

void LabelExtShadow::setShadowColor(const Color4B& color) {
    m_shadowColor = color;
    Sprite* shadow = shadowCopy();
    if (!shadow)
        return;
    // The sprite takes colour and opacity separately, so the alpha channel is split off here.
    shadow->setColor(Color3B{color.r, color.g, color.b});
    shadow->setOpacity(color.a);
}

void LabelExtShadow::setTextColor(const Color3B& color) {
    m_textColor = color;
    if (m_batch)
        if (auto* text = static_cast<Sprite*>(m_batch->getChildByTag(kTextTag)))
            text->setColor(color);
}

void LabelExtShadow::setShadowOffset(const Size& offset) {
    m_shadowOffset = offset;
    placeShadow();
}

Texture2D* LabelExtShadow::getTexture() const {
    return m_batch ? m_batch->getTexture() : nullptr;
}

void LabelExtShadow::setTexture(Texture2D* texture) {
    if (!texture || !m_batch)
        return;
    // A batch and its sprites change texture together: take the sprites out, switch, put them back.
    std::vector<RefPtr<Node>> sprites(m_batch->getChildren().begin(), m_batch->getChildren().end());
    // The retained list above keeps the sprites alive while they have no parent. Reusing them
    // preserves their colours and opacity, so no styling has to be applied again.
    m_batch->removeAllChildrenWithCleanup(false);
    m_batch->setTexture(texture);
    m_batch->setPosition(PointZero);
    const Size size = texture->getContentSize();
    m_batch->setContentSize(size);
    setContentSize(size);
    for (const RefPtr<Node>& node : sprites) {
        auto* sprite = static_cast<Sprite*>(node.get());
        sprite->setTexture(texture);
        // The new text may have another size, so each sprite's rectangle must cover the new
        // texture, or it would show a region sized for the old one.
        sprite->setTextureRect(Rect(PointZero, size));
        // The old z-order and tag are passed on because the stacking and every later lookup depend
        // on them.
        m_batch->addChild(sprite, sprite->getZOrder(), sprite->getTag());
    }
    // Repositioning applies the current stroke size, which setStrokeSize only stores; the shadow
    // follows because it depends on the outline.
    placeOutline();
    placeShadow();
}

void LabelExtShadow::setString(const std::string& text) {
    Texture2D* texture = renderText(text);
    if (!texture)
        return;
    // The string is stored only once its texture exists, so getString keeps matching what is drawn
    // when rendering fails.
    m_string = text;
    setTexture(texture);
}

void LabelExtShadow::onEnter() {
    Node::onEnter();
}

void LabelExtShadow::onExit() {
    Node::onExit();
}
