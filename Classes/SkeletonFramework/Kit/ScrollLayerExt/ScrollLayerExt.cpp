/*
 * Dragging, flicking and settling all come down to moving one child, the content layer, whose
 * position is its top centre. A touch moves it freely, even past an edge; the release either
 * glides it on or goes straight to constraintContent, which reports that it is in range or starts
 * an eased move back that ends in scrollingEnd. Moves run as actions on the content layer, so a
 * new touch stops them before taking over. Indicators are recomputed from the content's size and
 * position by a scheduled update, and drawing is clipped to the layer's rectangle.
 */
#include "SkeletonFramework/Kit/ScrollLayerExt/ScrollLayerExt.h"

#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Renderer.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

using namespace engine;

ScrollLayerExt::ScrollLayerExt(const Rect& rect, int defaultTouchPriority)
    : m_defaultTouchPriority(defaultTouchPriority) {
    Layer::init();
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    setContentSize(rect.size);
    setPosition(rect.origin);
    const float width = rect.size.width;
    const float height = rect.size.height;

    m_contentLayer = LayerColor::create(Color4B{128, 128, 128, 0}, width, height);
    m_contentLayer->setAnchorPoint(Point(0.5f, 1.0f));
    // With this off, setPosition places the anchor, here the top centre. The limits in
    // constraintContent and the indicator formulas count on that.
    m_contentLayer->ignoreAnchorPointForPosition(false);
    m_contentLayer->setPosition(Point(width * 0.5f, height));
    addChild(m_contentLayer);

    const Color4B indicatorColour{50, 50, 50, 180};
    // The content starts as large as the frame, so the bar starts at full length. The test keeps a
    // zero height from dividing by zero.
    const float verticalLength = height > 0 ? height * height / height : 0;
    m_verticalScrollIndicator = LayerColor::create(indicatorColour, kIndicatorThickness, verticalLength);
    m_verticalScrollIndicator->setTouchEnabled(false);
    m_verticalScrollIndicator->setPosition(Point(width - 2, height - verticalLength * 0.5f));
    m_verticalScrollIndicator->setVisible(false);
    addChild(m_verticalScrollIndicator);
    const float horizontalLength = width > 0 ? width * width / width : 0;
    m_horizontalScrollIndicator = LayerColor::create(indicatorColour, horizontalLength, kIndicatorThickness);
    m_horizontalScrollIndicator->setTouchEnabled(false);
    m_horizontalScrollIndicator->setPosition(Point(horizontalLength * 0.5f, 2));
    m_horizontalScrollIndicator->setVisible(false);
    addChild(m_horizontalScrollIndicator);

    schedule(schedule_selector(ScrollLayerExt::updateIndicators));
}

ScrollLayerExt::~ScrollLayerExt() {
    // The content's running sequences call back into this layer. A subclass may already have
    // removed (and freed) its children, so the pointer is only trusted while it is still a child.
    if (std::find(m_children.begin(), m_children.end(), m_contentLayer) != m_children.end())
        m_contentLayer->stopAllActions();
}

void ScrollLayerExt::registerWithTouchDispatcher() {
    // Priority and swallow flag are read here, at registration; their setters only change the
    // fields.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_defaultTouchPriority, m_touchPass);
}

void ScrollLayerExt::onExit() {
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    // A layer that leaves the scene in mid-drag gets no further touch calls, so the tracking is
    // dropped here. Otherwise ccTouchBegan would refuse every touch after the layer came back.
    m_trackedTouch = nullptr;
    m_isTouch = false;
    Layer::onExit();
}

void ScrollLayerExt::setContentLayerSize(const Size& size) {
    // The position stays put, so the content grows or shrinks at its bottom and equally at both
    // sides. Nothing is clamped here.
    m_contentLayer->setContentSize(size);
}

void ScrollLayerExt::setContentOffset(const Point& point, bool animated) {
    if (!animated) {
        m_contentLayer->setPosition(point);
        // A point out of range is therefore shown first and then eased back to the nearest limit.
        constraintContent();
        return;
    }
    m_contentLayer->runAction(
        Sequence::create(EaseOut::create(MoveTo::create(kSettleSeconds, point), kEaseRate),
                         CallFunc::create(this, callfunc_selector(ScrollLayerExt::constraintContent)), nullptr));
}

void ScrollLayerExt::addToContentLayer(Node* node) {
    if (!node)
        return;
    const float contentHeight = m_contentLayer->getContentSize().height;
    // The node's y is read as a distance down from the content's top: in content 400 high, y 100
    // becomes 300. A negative gap means the node lies below the bottom, and the content has to
    // grow.
    const float gap = contentHeight - node->getPositionY();
    if (gap >= 0) {
        node->setPosition(Point(node->getPositionX(), gap));
        m_contentLayer->addChild(node);
        return;
    }
    node->setPosition(Point(node->getPositionX(), node->getContentSize().height * 0.5f));
    const float grown = contentHeight - gap;
    m_contentLayer->setContentSize(Size(m_contentLayer->getContentSize().width, grown - gap));
    float y = grown;
    bool first = true;
    // Children already present are restacked in child order, each lowered by its own height from
    // the one before, which overwrites their former y. The new node is added after the loop so
    // that it keeps the position set above.
    for (Node* child : m_contentLayer->getChildren()) {
        y = first ? grown - child->getContentSize().height : y - child->getContentSize().height;
        first = false;
        child->setPosition(Point(child->getPositionX(), y));
    }
    m_contentLayer->addChild(node);
}

void ScrollLayerExt::scrollingEnd() {
    // Also ends a sequence that is still running when this is called directly, so no later
    // callback follows the report below.
    m_contentLayer->stopAllActions();
    m_isScrolling = false;
    if (m_scrollDelegate)
        m_scrollDelegate->scrollViewDidEndDecelerating(this);
}

bool ScrollLayerExt::isShownWithAncestors() const {
    // A hidden parent leaves its children's own flags set, so the whole chain up to the root must
    // be checked.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

Point ScrollLayerExt::lockedDelta(Point delta) const {
    if (m_lockVertical)
        delta.y = 0;
    if (m_lockHorizontal)
        delta.x = 0;
    return delta;
}

bool ScrollLayerExt::ccTouchBegan(Touch* touch, Event*) {
    if (!isShownWithAncestors() || m_touchDispatch)
        return false;
    // A second finger would take over the tracking and jerk the content.
    if (m_trackedTouch && m_isTouch)
        return false;
    m_trackedTouch = touch;
    m_lastPoint = touch->getLocation();
    m_beginPoint = m_lastPoint;
    const Point local = convertToNodeSpace(m_beginPoint);
    const Size size = getContentSize();
    if (!Rect(0, 0, size.width * getScaleX(), size.height * getScaleY()).containsPoint(local))
        return false;
    // Catches content that is still gliding or settling. The stopped sequence never reaches its
    // callback; the release of this touch does the clamping instead.
    m_contentLayer->stopAllActions();
    m_beginMillis = Director::getInstance()->getClock().nowMillis();
    m_isTouch = true;
    return true;
}

void ScrollLayerExt::ccTouchMoved(Touch* touch, Event*) {
    m_isTouch = true;
    if (touch != m_trackedTouch)
        return;
    const Point location = touch->getLocation();
    // The step is taken from the previous point, not from the start, and no limit applies, so the
    // content can follow the finger past an edge until release.
    const Point delta = lockedDelta(location - m_lastPoint);
    m_contentLayer->setPosition(m_contentLayer->getPosition() + delta);
    m_isScrolling = true;
    m_lastPoint = location;
    if (m_scrollDelegate)
        m_scrollDelegate->scrollViewTouchMoving(this);
}

void ScrollLayerExt::ccTouchEnded(Touch* touch, Event*) {
    if (touch != m_trackedTouch)
        return;
    m_isTouch = false;
    m_lastPoint = Point(0, 0);
    m_trackedTouch = nullptr;
    const Point end = touch->getLocation();
    // At least one millisecond: a release in the same instant must not divide by zero.
    const long long elapsed = Director::getInstance()->getClock().nowMillis() - m_beginMillis;
    // Average speed over the whole gesture, in a straight line and with locked axes included: 120
    // points in 200 ms give 0.6, above kFlickSpeed, while the same distance in 400 ms gives 0.3
    // and only settles.
    const float speed = end.distance(m_beginPoint) / static_cast<float>(elapsed > 0 ? elapsed : 1);
    if (speed < kFlickSpeed) {
        constraintContent();
        return;
    }
    m_contentLayer->stopAllActions();
    const Point delta = lockedDelta(end - m_beginPoint);
    if (m_scrollDelegate)
        m_scrollDelegate->scrllViewWillBeginDecelerating(this);
    // The glide repeats the drag's full distance along the unlocked axes, so a 120 point flick
    // travels about 120 more. It may overshoot an edge, hence the constraintContent call at its
    // end.
    m_contentLayer->runAction(
        Sequence::create(EaseOut::create(MoveBy::create(kSettleSeconds, delta), kEaseRate),
                         CallFunc::create(this, callfunc_selector(ScrollLayerExt::constraintContent)), nullptr));
    m_isScrolling = true;
}

void ScrollLayerExt::ccTouchCancelled(Touch* touch, Event*) {
    if (touch == m_trackedTouch)
        m_trackedTouch = nullptr;
    m_isTouch = false;
    // A cancelled touch never glides, whatever its speed; the content only returns to its limits.
    constraintContent();
    m_lastPoint = Point(0, 0);
}

void ScrollLayerExt::constraintContent() {
    const Point position = m_contentLayer->getPosition();
    const Size content = m_contentLayer->getContentSize();
    const float anchorY = m_contentLayer->getAnchorPoint().y;
    const Size frame = getContentSize();
    Point target = position;
    // The x limits keep both sides covered: content 600 wide in a frame of 400 may have its centre
    // from 100 to 300.
    if (target.x > content.width * 0.5f)
        target.x = content.width * 0.5f;
    else if (target.x < frame.width - content.width * 0.5f)
        target.x = frame.width - content.width * 0.5f;
    // The y limits work on the top edge: content 1000 high in a frame of 400 may have it from 400
    // (top showing) to 1000 (bottom showing).
    if (target.y > content.height * anchorY)
        target.y = content.height * anchorY;
    else if (target.y < frame.height)
        target.y = frame.height;

    if (target == position) {
        m_contentLayer->setPosition(target);
        if (m_scrollDelegate)
            m_scrollDelegate->scrollViewDidEndMoving(this);
        return;
    }
    // The earlier move must stop first, or two actions would set the position at once.
    m_contentLayer->stopAllActions();
    if (m_scrollDelegate)
        m_scrollDelegate->scrllViewWillBeginDecelerating(this);
    m_contentLayer->runAction(Sequence::create(EaseOut::create(MoveTo::create(kSettleSeconds, target), kEaseRate),
                                               CallFunc::create(this, callfunc_selector(ScrollLayerExt::scrollingEnd)),
                                               nullptr));
}

void ScrollLayerExt::updateIndicators(float) {
    m_verticalScrollIndicator->setVisible(m_showsVerticalScrollIndicator);
    m_horizontalScrollIndicator->setVisible(m_showsHorizontalScrollIndicator);
    const Size frame = getContentSize();
    const Size content = m_contentLayer->getContentSize();
    const Point offset = m_contentLayer->getPosition();
    // An empty content layer has no meaningful indicator length.
    if (m_showsVerticalScrollIndicator && content.height > 0 && frame.height > 0) {
        // The bar is to the frame as the frame is to the content: 400 and 1000 give 160. With that
        // length y runs from 320 at the content's top to 80 at its bottom, half a bar from either
        // edge.
        const float length = frame.height * frame.height / content.height;
        m_verticalScrollIndicator->setContentSize(Size(kIndicatorThickness, length));
        const float y = frame.height - (offset.y - frame.height) * length / frame.height - length * 0.5f;
        m_verticalScrollIndicator->setPositionY(y);
    }
    if (m_showsHorizontalScrollIndicator && content.width > 0 && frame.width > 0) {
        const float length = frame.width * frame.width / content.width;
        m_horizontalScrollIndicator->setContentSize(Size(length, kIndicatorThickness));
        // With a frame of 400 and content 800 wide the length is 200, and x goes from 100 (offset
        // 400, left side showing) to 300 (offset 0, right side showing).
        const float x = -(offset.x - frame.width) * length / frame.width + frame.width * 0.5f - length * 0.5f;
        m_horizontalScrollIndicator->setPositionX(x);
    }
}

void ScrollLayerExt::draw() {
    Renderer* renderer = Renderer::current();
    if (!renderer)
        return;
    const Size size = getContentSize();
    const Color4B red{255, 0, 0, 255};
    // Four strips one point thick outline the layer just inside its own rectangle.
    renderer->drawSolidRect(Rect(0, 0, size.width, 1), red);
    renderer->drawSolidRect(Rect(0, size.height - 1, size.width, 1), red);
    renderer->drawSolidRect(Rect(0, 0, 1, size.height), red);
    renderer->drawSolidRect(Rect(size.width - 1, 0, 1, size.height), red);
}

void ScrollLayerExt::visit() {
    if (!isVisible())
        return;
    Renderer* renderer = Renderer::current();
    // Without clipping or a renderer nothing is pushed, so this path must return before the pop
    // below.
    if (!m_clipsToBounds || !renderer) {
        Layer::visit();
        return;
    }
    const Point origin = convertToWorldSpace(Point(0, 0));
    const Size size = getContentSize();
    // Pushed, not set raw: an enclosing clip (a modal layer, another list) stays in force.
    renderer->pushScissor(
        Rect(std::trunc(origin.x), std::trunc(origin.y), std::trunc(size.width), std::trunc(size.height)));
    Layer::visit();
    renderer->popScissor();
}
