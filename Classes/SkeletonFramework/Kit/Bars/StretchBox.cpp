/*
 * Cuts an image into a left cap, a middle and a right cap, and reaches a given width by scaling
 * the middle alone. initWithFile makes the three sprites once and calls resizeToWidth for the
 * first layout. Later resizes reuse those sprites: they move the right cap and scale or hide the
 * middle.
 */
#include "SkeletonFramework/Kit/Bars/StretchBox.h"

#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <algorithm>

using namespace engine;

StretchBox* StretchBox::stretchBoxWithFile(const char* file, float width) {
    auto* box = new StretchBox();
    if (!box->initWithFile(file, width)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool StretchBox::initWithFile(const char* file, float width) {
    if (!file || width < 0 || !Node::init())
        return false;
    Sprite* image = getSprite(file);
    if (!image || !image->getTexture())
        return false;
    Texture2D* texture = image->getTexture();
    texture->setAntiAliasTexParameters();
    setAnchorPoint(Point(0.5f, 0.5f));
    const Rect& source = image->getTextureRect();
    m_imageWidth = source.size.width;
    m_imageHeight = source.size.height;
    m_capWidth = m_imageWidth / 3;
    const float h = m_imageHeight;
    setContentSize(Size(std::max(width, 2 * m_capWidth), h));
    // The image may be a region of a larger texture, so each cut is offset by the origin of that
    // region.
    const Point o = source.origin;
    m_left = Sprite::createWithTexture(texture, Rect(o.x, o.y, m_capWidth, h));
    m_middle = Sprite::createWithTexture(texture, Rect(o.x + m_capWidth, o.y, m_imageWidth - 2 * m_capWidth, h));
    m_right = Sprite::createWithTexture(texture, Rect(o.x + m_imageWidth - m_capWidth, o.y, m_capWidth, h));
    if (!m_left || !m_middle || !m_right)
        return false;
    for (Sprite* piece : {m_left, m_middle, m_right}) {
        // With the anchor at the bottom left, the x positions below are simply the left edges of
        // the pieces.
        piece->setAnchorPoint(PointZero);
        addChild(piece);
    }
    m_left->setPosition(PointZero);
    m_middle->setPosition(Point(m_capWidth, 0));
    resizeToWidth(width);
    return true;
}

void StretchBox::resizeToWidth(float width) {
    if (!m_middle)
        return;
    // For an image 30 wide the caps are 10 each. A width of 15 is raised to 20 with the middle
    // hidden, while a width of 50 scales the middle by (50 - 20) / 10 = 3 and puts the right cap
    // at 40.
    if (width < 2 * m_capWidth) {
        setContentSize(Size(2 * m_capWidth, m_imageHeight));
        m_middle->setVisible(false);
        m_right->setPosition(Point(m_capWidth, 0));
        return;
    }
    setContentSize(Size(width, m_imageHeight));
    const float middleWidth = m_middle->getContentSize().width;
    // An image too narrow to have a middle piece cannot stretch it.
    m_middle->setScaleX(middleWidth > 0 ? (width - 2 * m_capWidth) / middleWidth : 0);
    m_middle->setVisible(middleWidth > 0);
    m_right->setPosition(Point(width - m_capWidth, 0));
}
