/*
 * Makes the pictures and frames of screens so that a caller gets a node to place even when the art
 * does not load. Each builder tries the real art first and otherwise returns an empty node of a
 * fitting size from emptyOf. File names go through FIT_STR2X before any lookup, so placeholder
 * sizes of pictures are looked up by the fitted name, those of frames by the plain frame name.
 */
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"

#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "model/CommonHeader.h"

#include "engine/Node.h"
#include "engine/PlaceholderArt.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace screen_kit {

namespace {

// Anchored at its middle, so a position set on it names the centre of the missing picture.
Node* emptyOf(const Size& size) {
    Node* empty = Node::create();
    empty->setAnchorPoint(Point(0.5f, 0.5f));
    empty->ignoreAnchorPointForPosition(false);
    empty->setContentSize(size);
    return empty;
}

Rect halfOf(const Size& whole, bool right) {
    return Rect(right ? whole.width / 2 : 0, 0, whole.width / 2, whole.height);
}

} // namespace

Sprite* sprite(const char* name, const char* ext) {
    return getSprite(FIT_STR2X(name, ext));
}

Sprite* frameSprite(const std::string& frameName, const char* atlas) {
    return getSprite(frameName, FIT_STR2X(atlas, "plist").c_str());
}

// A size known for the name wins over the layout's, which counts only when both its sides are
// above zero; so the default Size falls through to kPlaceholderSize.
Size placeholderSize(const std::string& name, const Size& layoutSize) {
    if (hasPlaceholderSize(name))
        return placeholderSizeFor(name);
    if (layoutSize.width > 0 && layoutSize.height > 0)
        return layoutSize;
    return kPlaceholderSize;
}

Node* pictureFile(const std::string& file, const Size& layoutSize) {
    if (Sprite* made = file.empty() ? nullptr : getSprite(file))
        return made;
    return emptyOf(placeholderSize(file, layoutSize));
}

Node* picture(const char* name, const char* ext, const Size& layoutSize) {
    return pictureFile(FIT_STR2X(name, ext), layoutSize);
}

Node* frame(const std::string& frameName, const char* atlas, const Size& layoutSize) {
    if (Sprite* made = frameSprite(frameName, atlas))
        return made;
    return emptyOf(placeholderSize(frameName, layoutSize));
}

Node* halfPicture(const char* name, bool right, const Size& layoutSize) {
    const std::string file = FIT_STR2X(name, "png");
    if (Texture2D* texture = addTexture2DCache(file)) {
        if (Sprite* made = Sprite::createWithTexture(texture, halfOf(texture->getContentSize(), right)))
            return made;
    }
    // A layout size already describes the half and is used as it is, while a placeholder size
    // describes the whole picture and is halved below: 100 by 50 becomes 50 by 50.
    if (layoutSize.width > 0 && layoutSize.height > 0 && !hasPlaceholderSize(file))
        return emptyOf(layoutSize);
    const Size whole = placeholderSize(file);
    return emptyOf(Size(whole.width / 2, whole.height));
}

void setHalf(Node* half, const char* name, bool right) {
    // An empty node standing in for the half is not a Sprite, so it is left alone. For a sprite
    // only the shown rectangle changes, not its texture, so the name must be that of the picture
    // it was made from.
    auto* made = dynamic_cast<Sprite*>(half);
    Texture2D* texture = made != nullptr ? addTexture2DCache(FIT_STR2X(name, "png")) : nullptr;
    if (texture == nullptr)
        return;
    made->setTextureRect(halfOf(texture->getContentSize(), right));
}

Node* scale9Box(const char* name, const Size& size) {
    Size box = size;
    if (Texture2D* texture = addTexture2DCache(FIT_STR2X(name, "png"))) {
        const Size t = texture->getContentSize();
        // A third of each side is passed in: a 90 by 60 picture gives 30 by 20.
        if (Node* tile = getScale9Tile(texture, Size(t.width / 3, t.height / 3), box)) {
            // Anchored at the centre like the node from emptyOf, so callers place either result
            // the same way.
            tile->ignoreAnchorPointForPosition(false);
            tile->setAnchorPoint(Point(0.5f, 0.5f));
            return tile;
        }
    }
    return emptyOf(size);
}

// The plist name is built just as in frameSprite, so both must be given the same atlas name.
void loadAtlas(const char* atlas, const char* ext) {
    addSpriteFrameCache(FIT_STR2X(atlas, ext), FIT_STR2X(atlas, "plist"));
}

} // namespace screen_kit
