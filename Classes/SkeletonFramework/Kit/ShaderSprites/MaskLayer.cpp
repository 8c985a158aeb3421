/*
 * Covers the window with coloured rectangles that leave holes free. The window rectangle is cut
 * around each hole, neighbouring pieces are joined again, and every remaining piece becomes a
 * colour layer. A sprite can also serve as a hole, with a tinted copy of it laid on top. Layers
 * and copies are children and are also listed in two retained arrays, through which clearAll finds
 * them. Their tint is the base colour multiplied by the display colour and opacity.
 */
#include "SkeletonFramework/Kit/ShaderSprites/MaskLayer.h"

#include "engine/Containers.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <algorithm>

using namespace engine;

namespace {

void addIfNotEmpty(std::vector<Rect>& out, float x, float y, float w, float h) {
    if (w > 0 && h > 0)
        out.emplace_back(x, y, w, h);
}

std::uint8_t scaled(std::uint8_t value, std::uint8_t by) {
    // The product is computed as int, so it does not overflow a byte. 255 leaves the value
    // unchanged; 200 by 128 gives 25600 / 255 = 100, rounded down.
    return static_cast<std::uint8_t>(value * by / 255);
}

} // namespace

MaskLayer* MaskLayer::create(const Color4B& color) {
    auto* layer = new MaskLayer();
    if (!layer->initWithColor(color)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

MaskLayer::MaskLayer() = default;

MaskLayer::~MaskLayer() {
    setColorLayerArray(nullptr);
    setSpriteArray(nullptr);
}

bool MaskLayer::initWithColor(const Color4B& color) {
    if (!Node::init())
        return false;
    m_baseColor = color;
    // White and 255 are neutral factors, so the mask starts out in exactly its base colour.
    m_displayColor = Color3White;
    m_displayOpacity = 255;
    setColorLayerArray(Array::create());
    setSpriteArray(Array::create());
    return true;
}

void MaskLayer::setColorLayerArray(Array* array) {
    // Retaining before releasing keeps the array alive when the same one is set again. Null just
    // lets go of the old one, as the destructor does.
    if (array)
        array->retain();
    if (m_colorLayerArray)
        m_colorLayerArray->release();
    m_colorLayerArray = array;
}

void MaskLayer::setSpriteArray(Array* array) {
    if (array)
        array->retain();
    if (m_spriteArray)
        m_spriteArray->release();
    m_spriteArray = array;
}

Color3B MaskLayer::maskColor() const {
    return Color3B{scaled(m_baseColor.r, m_displayColor.r), scaled(m_baseColor.g, m_displayColor.g),
                   scaled(m_baseColor.b, m_displayColor.b)};
}

std::uint8_t MaskLayer::maskOpacity() const {
    return scaled(m_baseColor.a, m_displayOpacity);
}

void MaskLayer::removeAll(Array* array) {
    if (!array)
        return;
    // The array still holds its reference while a node leaves its parent, so the node stays valid
    // until the array is emptied.
    for (Object* object : *array) {
        if (auto* node = dynamic_cast<Node*>(object))
            node->removeFromParentAndCleanup(true);
    }
    array->removeAllObjects();
}

// Starts a new mask. clearAll alone removes only the drawn nodes and keeps the collected holes.
void MaskLayer::begin() {
    clearAll();
    m_holes.clear();
}

void MaskLayer::clearAll() {
    removeAll(m_colorLayerArray);
    removeAll(m_spriteArray);
}

void MaskLayer::scratchOff(const Rect& hole) {
    m_holes.push_back(hole);
}

void MaskLayer::scratchOff(Sprite* sprite) {
    if (!sprite)
        return;
    const Size& size = sprite->getContentSize();
    // The hole is the box of the transformed sprite in world coordinates, and the copy fills it
    // with the sprite's image in the mask's tint.
    m_holes.push_back(sprite->nodeToWorldTransform().apply(Rect(0, 0, size.width, size.height)));
    // The texture rectangle stays in points: createWithTexture takes points in this engine.
    Sprite* copy = Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect());
    if (!copy)
        return;
    copy->setPosition(sprite->getPosition());
    copy->setScaleX(sprite->getScaleX());
    copy->setScaleY(sprite->getScaleY());
    copy->setColor(maskColor());
    copy->setOpacity(maskOpacity());
    addChild(copy);
    if (m_spriteArray)
        m_spriteArray->addObject(copy);
}

// Adds layers without removing earlier ones, so a second call needs clearAll or begin first, or
// translucent pieces would lie on top of each other. An empty list gives one layer over the whole
// window.
void MaskLayer::scratchOff(const std::vector<Rect>& holes) {
    const Size win = Director::getInstance()->getWinSize();
    // Copied first: `holes` may be our own list.
    const std::vector<Rect> pieces = merge(split({Rect(0, 0, win.width, win.height)}, std::vector<Rect>(holes)));
    for (const Rect& piece : pieces) {
        LayerColor* layer = LayerColor::create(Color4B{m_baseColor.r, m_baseColor.g, m_baseColor.b, m_baseColor.a},
                                               piece.size.width, piece.size.height);
        if (!layer)
            continue;
        layer->setColor(maskColor());
        layer->setOpacity(maskOpacity());
        layer->setPosition(piece.origin);
        addChild(layer);
        if (m_colorLayerArray)
            m_colorLayerArray->addObject(layer);
    }
}

// Cuts `hole` out of `piece` and returns up to four parts that do not overlap. Piece (0, 0, 100,
// 100) with hole (40, 30, 20, 20) gives left (0, 0, 40, 100), right (60, 0, 40, 100), below (40,
// 0, 20, 30) and above (40, 50, 20, 50).
std::vector<Rect> MaskLayer::split(const Rect& piece, const Rect& hole) {
    // Strict: the shared span must have a length on both axes; touching edges do not count.
    const float left = std::max(piece.getMinX(), hole.getMinX());
    const float right = std::min(piece.getMaxX(), hole.getMaxX());
    const float bottom = std::max(piece.getMinY(), hole.getMinY());
    const float top = std::min(piece.getMaxY(), hole.getMaxY());
    const bool overlap = left < right && bottom < top;
    if (!overlap)
        return {piece};
    std::vector<Rect> out;
    // Where the hole reaches past the piece, the width or height comes out zero or negative and
    // that part is dropped. A hole covering the whole piece leaves nothing.
    addIfNotEmpty(out, piece.getMinX(), piece.getMinY(), hole.getMinX() - piece.getMinX(), piece.size.height);
    addIfNotEmpty(out, hole.getMaxX(), piece.getMinY(), piece.getMaxX() - hole.getMaxX(), piece.size.height);
    addIfNotEmpty(out, left, piece.getMinY(), right - left, hole.getMinY() - piece.getMinY());
    addIfNotEmpty(out, left, hole.getMaxY(), right - left, piece.getMaxY() - hole.getMaxY());
    return out;
}

std::vector<Rect> MaskLayer::split(const std::vector<Rect>& pieces, const std::vector<Rect>& holes) {
    std::vector<Rect> current = pieces;
    // Each hole is cut from what the earlier ones left, so overlapping holes need no special care.
    for (const Rect& hole : holes) {
        std::vector<Rect> next;
        for (const Rect& piece : current) {
            const std::vector<Rect> parts = split(piece, hole);
            next.insert(next.end(), parts.begin(), parts.end());
        }
        current = std::move(next);
    }
    return current;
}

// Joins pieces side by side with the same bottom and top, which means fewer layers: x 0 to 40 and
// 40 to 60 become 0 to 60. Edges are compared exactly, and stacked pieces are not joined.
std::vector<Rect> MaskLayer::merge(std::vector<Rect> pieces) {
    const auto order = [](const Rect& a, const Rect& b) {
        return a.getMinY() < b.getMinY() || (a.getMinY() == b.getMinY() && a.getMinX() < b.getMinX());
    };
    for (bool merged = true; merged;) {
        merged = false;
        std::sort(pieces.begin(), pieces.end(), order);
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            const Rect& a = pieces[i];
            const Rect& b = pieces[i + 1];
            if (a.getMaxX() != b.getMinX() || a.getMinY() != b.getMinY() || a.getMaxY() != b.getMaxY())
                continue;
            pieces[i] = Rect(a.getMinX(), a.getMinY(), a.size.width + b.size.width, a.size.height);
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            merged = true;
            // The erase invalidates `a` and `b`, so the scan starts over. Every round removes one
            // piece, so the loop ends.
            break;
        }
    }
    return pieces;
}

void MaskLayer::setColor(const Color3B& color) {
    m_displayColor = color;
    applyToChildren();
}

void MaskLayer::setOpacity(std::uint8_t opacity) {
    m_displayOpacity = opacity;
    applyToChildren();
}

void MaskLayer::applyToChildren() {
    for (Node* child : m_children) {
        auto* rgba = dynamic_cast<RGBAProtocol*>(child);
        if (!rgba)
            continue;
        // Computed from the base colour each time, so repeated changes do not add up and going
        // back to white and 255 restores the original tint.
        rgba->setColor(maskColor());
        rgba->setOpacity(maskOpacity());
    }
}
