/*
 * Shows an image as a nine-slice frame through one Scale9Sprite child. create() runs init, which
 * settles the insets, builds the sprite and ends with resize. After that resize keeps the node and
 * its sprite at the same size. resize and setBoxOpracty use the sprite directly, so they need an
 * init that succeeded.
 */
#include "SkeletonFramework/Kit/Bars/DecoratedBoxNode.h"

#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "engine/Scale9Sprite.h"
#include "engine/Texture2D.h"

using namespace engine;

DecoratedBoxNode* DecoratedBoxNode::create(const char* file, float width, float height, float insetX, float insetY) {
    auto* node = new DecoratedBoxNode();
    if (!node->init(file, width, height, insetX, insetY)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool DecoratedBoxNode::init(const char* file, float width, float height, float insetX, float insetY) {
    if (!file || !Node::init())
        return false;
    Texture2D* texture = addTexture2DCache(file);
    if (!texture)
        return false;
    setContentSize(Size(width, height));
    setAnchorPoint(Point(0.5f, 0.5f));
    const Size image = texture->getContentSize();
    // The cast drops any fraction of a pixel before the division: a width of 50 gives an inset of
    // about 16.67.
    m_insetX = insetX == 0 ? static_cast<int>(image.width) / 3.0f : insetX;
    m_insetY = insetY == 0 ? static_cast<int>(image.height) / 3.0f : insetY;
    // The centre slice lies inset x from the left and right and inset y from the top and bottom.
    const Rect centre(m_insetX, m_insetY, image.width - 2 * m_insetX, image.height - 2 * m_insetY);
    // The texture loaded above serves only to measure the image. For a width of 60 and the default
    // inset of 20, the centre slice is 60 - 40 = 20 wide.
    m_sprite = Scale9Sprite::create(getFile(file), Rect(0, 0, image.width, image.height), centre);
    if (!m_sprite)
        return false;
    addChild(m_sprite, 0);
    resize(width, height);
    return true;
}

void DecoratedBoxNode::resize(float width, float height) {
    m_boxWidth = width;
    m_boxHeight = height;
    setContentSize(Size(width, height));
    m_sprite->setContentSize(Size(width, height));
    m_sprite->setPosition(Point(width / 2, height / 2));
}

void DecoratedBoxNode::setBoxOpracty(std::uint8_t opacity) {
    m_sprite->setOpacity(opacity);
}
