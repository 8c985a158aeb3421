/*
 * Draws a layer's subtree through the shared scissor helper, or plainly when clipping is off, and
 * decides which touches the layer claims. Visibility gates both drawing and touches.
 */
#include "SkeletonFramework/Kit/Modal/ClipLayer.h"

#include "SkeletonFramework/Kit/Modal/ScissorClip.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

using namespace engine;

ClipLayer* ClipLayer::ClipLayerWithFrame(const Rect& rect) {
    auto* layer = new ClipLayer(rect);
    layer->autorelease();
    return layer;
}

ClipLayer::ClipLayer(const Rect& rect) {
    // The factory only calls the constructor, so the base initialisation has to happen here,
    // before the setters.
    Layer::init();
    m_clipsToBounds = true;
    setTouchEnabled(false);
    setContentSize(rect.size);
    setPosition(rect.origin);
}

ClipLayer::~ClipLayer() {
    removeAllChildrenWithCleanup(true);
}

void ClipLayer::visit() {
    if (!isVisible())
        return;
    if (!m_clipsToBounds) {
        Layer::visit();
        return;
    }
    // Naming Layer::visit avoids the virtual call, which would enter this override again without
    // end.
    scissor_clip::visitClipped(this, [](Node* node) { static_cast<ClipLayer*>(node)->Layer::visit(); });
}

void ClipLayer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool ClipLayer::isShownWithAncestors() const {
    // A node keeps its own visible flag when a parent is hidden, so the whole chain up to the root
    // is checked.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

bool ClipLayer::ccTouchBegan(Touch*, Event*) {
    return isShownWithAncestors() && !m_touchDispatch;
}
void ClipLayer::ccTouchMoved(Touch*, Event*) {}
void ClipLayer::ccTouchEnded(Touch*, Event*) {}
void ClipLayer::ccTouchCancelled(Touch*, Event*) {}
