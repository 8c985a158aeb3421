/*
 * Builds pictures, frames and half pictures for the campaign screens and finds nodes by tag. When
 * art is missing, the builders return an empty node with the size the placeholder table gives, so
 * layout code can measure and place the result without a null check. Because such a node is not a
 * Sprite, setHalf tells the two apart by a cast.
 */
#include "modes/CopyFBArt.h"

#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "model/CommonHeader.h"

#include "engine/Director.h"
#include "engine/PlaceholderArt.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace copyfb_art {

namespace {

constexpr float kDesignWidth = 320;

// The placeholder table's name of a picture: the high-resolution mark taken out.
std::string placeholderName(std::string file) {
    const std::size_t mark = file.find("@2x");
    if (mark != std::string::npos)
        file.erase(mark, 3);
    return file;
}

Node* emptyOf(const Size& size) {
    Node* empty = Node::create();
    empty->setAnchorPoint(Point(0.5f, 0.5f));
    empty->setContentSize(size);
    return empty;
}

} // namespace

Size winSize() {
    return Director::getInstance()->getWinSize();
}

// A 480-point window gives 80, and one narrower than 320 gives a negative margin.
float sideMargin() {
    return (winSize().width - kDesignWidth) / 2;
}

void centre(Node* node, const Point& at) {
    // Layers ignore their anchor when positioned by default; without this call they would sit with
    // their lower left corner at the point.
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setPosition(at);
}

void loadAtlas(const char* name, const char* extension) {
    addSpriteFrameCache(FIT_STR2X(name, extension), FIT_STR2X(name, "plist"));
}

Sprite* atlasFrame(const std::string& frame, const char* atlas) {
    return getSprite(frame, FIT_STR2X(atlas, "plist").c_str());
}

Node* frameOr(const std::string& frame, const char* atlas) {
    if (Sprite* sprite = atlasFrame(frame, atlas))
        return sprite;
    return emptyOf(placeholderSizeFor(frame));
}

Node* pictureOr(const char* name, const char* extension) {
    const std::string file = FIT_STR2X(name, extension);
    if (Sprite* sprite = getSprite(file))
        return sprite;
    return emptyOf(placeholderSizeFor(placeholderName(file)));
}

// The left half is the rectangle from 0 and the right one starts at mid-width: in an 80-point
// texture, right covers 40 to 80.
Node* halfPicture(const char* name, bool right) {
    const std::string file = FIT_STR2X(name, "png");
    if (Texture2D* texture = addTexture2DCache(file)) {
        const Size size = texture->getContentSize();
        const Rect half(right ? size.width / 2 : 0, 0, size.width / 2, size.height);
        if (Sprite* sprite = Sprite::createWithTexture(texture, half))
            return sprite;
    }
    const Size whole = placeholderSizeFor(placeholderName(file));
    return emptyOf(Size(whole.width / 2, whole.height));
}

void setHalf(Node* half, const char* name, bool right) {
    auto* sprite = dynamic_cast<Sprite*>(half);
    Texture2D* texture = sprite ? addTexture2DCache(FIT_STR2X(name, "png")) : nullptr;
    if (texture == nullptr)
        return;
    const Size size = texture->getContentSize();
    sprite->setTextureRect(Rect(right ? size.width / 2 : 0, 0, size.width / 2, size.height));
}

// Once a step finds nothing the remaining steps keep null, and an empty path returns the start
// node itself.
Node* at(Node* from, std::initializer_list<int> tags) {
    for (int tag : tags)
        from = from ? from->getChildByTag(tag) : nullptr;
    return from;
}

int tagOf(Object* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    return node ? node->getTag() : -1;
}

} // namespace copyfb_art
