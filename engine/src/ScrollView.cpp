/*
 * Moves and scales one container node behind a fixed window, driven by touches or by code. One
 * finger drags and two pinch; a per-frame tick measures drag speed and, after release, carries the
 * flick on until it slows and the container is pulled back inside its limits. The offset is simply
 * the container's position, so content larger than the view has offsets of zero or below. Drags,
 * flicks and unanimated changes go through setContainerPosition, which also notifies; animated
 * scrolls run as an action, with notifications from a scheduled callback. The first touch stops
 * both kinds of motion.
 */
#include "engine/ScrollView.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kAnimatedScrollTag = 0x5C011;
constexpr float kAnimationDuration = 0.15f;
constexpr float kBounceDuration = 0.15f;
// A touch counts as moved past this distance, so a tap with a shaky finger is still a tap.
constexpr float kMoveThreshold = 7.0f;
// Flick: velocity decays by e^-k per second; below kStopSpeed it ends.
constexpr float kFriction = 3.0f;
// Used while the offset is past its limits: in 0.1 s speed drops to about 8% (e^-2.5), against 74%
// (e^-0.3) inside them.
constexpr float kOutOfBoundsFriction = 25.0f;
constexpr float kStopSpeed = 20.0f;
// All three jobs are scheduled with the view as target, so distinct keys let each be cancelled
// without touching the others.
const char* const kTickKey = "ScrollView.tick";
const char* const kAnimateKey = "ScrollView.animate";
const char* const kZoomKey = "ScrollView.zoom";

// Hiding a parent leaves the child's own flag set, so the whole chain up to the root has to be
// checked.
bool shownWithAncestors(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

} // namespace

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() {
    // Balances the retain in setContainer.
    if (m_container)
        m_container->release();
}

ScrollView* ScrollView::create() {
    return create(Size(200, 200), nullptr);
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::init() {
    return initWithViewSize(Size(200, 200), nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init())
        return false;
    m_touchMode = TouchMode::OneByOne;
    m_touchPriority = 0;
    setTouchEnabled(true);
    if (!container) {
        container = Layer::create();
        container->ignoreAnchorPointForPosition(false);
        container->setAnchorPoint(Point(0, 0));
    }
    // setContainer re-applies the current m_viewSize, so the requested size has to be set after
    // it.
    setContainer(container);
    setViewSize(viewSize);
    return true;
}

// ---- configuration ----

void ScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    // Called on Node by name because this class's setContentSize resizes the container, not the
    // view.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == m_container)
        return;
    if (m_container) {
        Layer::removeChild(m_container, true);
        m_container->release();
    }
    // The view keeps its own reference besides the child list's, so m_container stays valid until
    // it is replaced or the view is destroyed.
    container->retain();
    m_container = container;
    m_container->ignoreAnchorPointForPosition(false);
    // A bottom-left anchor makes the container's position equal the scroll offset, which the limit
    // calculations rely on.
    m_container->setAnchorPoint(Point(0, 0));
    Layer::addChild(m_container);
    setViewSize(m_viewSize);
}

void ScrollView::setContentSize(const Size& size) {
    if (!m_container)
        return; // Layer::init sets a size before the container exists
    m_container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    return m_container ? m_container->getContentSize() : m_contentSize;
}

void ScrollView::addChild(Node* child) {
    addChild(child, child ? child->getZOrder() : 0, child ? child->getTag() : 0);
}

void ScrollView::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->getTag() : 0);
}

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    // Ordinary children go into the container so they scroll with it; the container itself must
    // become a direct child, or it would be added to itself.
    if (child && child != m_container && m_container) {
        m_container->addChild(child, zOrder, tag);
        return;
    }
    Layer::addChild(child, zOrder, tag);
}

Rect ScrollView::getViewRect() const {
    return nodeToWorldTransform().apply(Rect(0, 0, m_viewSize.width, m_viewSize.height));
}

// Tests only whether the two world rectangles overlap; visibility flags are not looked at.
bool ScrollView::isNodeVisible(Node* node) const {
    if (!node)
        return false;
    Rect box =
        node->nodeToWorldTransform().apply(Rect(0, 0, node->getContentSize().width, node->getContentSize().height));
    return getViewRect().intersectsRect(box);
}

// ---- offset ----

Point ScrollView::getContentOffset() const {
    return m_container ? m_container->getPosition() : PointZero;
}

Point ScrollView::maxContainerOffset() const {
    return Point(0, 0);
}

// The offset at which the content's right and top edges meet the view's. A 200-wide view over
// 500-wide content gives -300 at scale 1 and -800 at scale 2. Content smaller than the view gives
// a positive value, above the maximum of 0.
Point ScrollView::minContainerOffset() const {
    if (!m_container)
        return PointZero;
    const Size& s = m_container->getContentSize();
    return Point(m_viewSize.width - s.width * m_container->getScaleX(),
                 m_viewSize.height - s.height * m_container->getScaleY());
}

// The nesting order of min and max differs per axis and decides who wins when the limits cross.
// With a 200 by 200 view and 150 by 150 content, lo is 50 and hi is 0 on both axes: x ends at 0
// (left) and y at 50 (top).
Point ScrollView::clampOffset(const Point& offset) const {
    Point lo = minContainerOffset();
    Point hi = maxContainerOffset();
    // Content smaller than the view sits at the left and at the top.
    return Point(std::min(std::max(offset.x, lo.x), hi.x), std::max(std::min(offset.y, hi.y), lo.y));
}

bool ScrollView::isOutOfBounds(const Point& offset) const {
    return !clampOffset(offset).equals(offset, 0.01f);
}

void ScrollView::setContainerPosition(const Point& position) {
    if (!m_container)
        return;
    m_container->setPosition(position);
    notifyScrolled();
}

void ScrollView::notifyScrolled() {
    onScroll();
    if (m_delegate)
        m_delegate->scrollViewDidScroll(this);
}

// An unanimated move cancels a running scroll first, or that action would overwrite the position
// on its next step. The offset is clamped only when bouncing is off.
void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (!m_container)
        return;
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    stopAnimatedScroll();
    setContainerPosition(m_bounceable ? offset : clampOffset(offset));
}

// Moves to the offset as given, without clamping. The tag lets stopAnimatedScroll find the action,
// and the closing callback clears the animating state when the move completes.
void ScrollView::setContentOffsetInDuration(const Point& offset, float duration) {
    if (!m_container)
        return;
    stopAnimatedScroll();
    auto* finish = CallFunc::create(this, callfunc_selector(ScrollView::animatedScrollFinished));
    Action* move = Sequence::create(MoveTo::create(duration, offset), finish, nullptr);
    if (!move)
        return;
    move->setTag(kAnimatedScrollTag);
    m_container->runAction(move);
    m_animating = true;
    // MoveTo changes the container directly and bypasses setContainerPosition, so scroll
    // notifications are sent from here while it runs.
    getScheduler()->scheduleFunction([this](float) { notifyScrolled(); }, this, kAnimateKey, 0, kRepeatForever, 0,
                                     !m_running);
}

void ScrollView::stopAnimatedScroll() {
    if (!m_animating)
        return;
    // Cleared first, so animatedScrollFinished does nothing if it is reached after a stop.
    m_animating = false;
    if (m_container)
        m_container->stopActionByTag(kAnimatedScrollTag);
    getScheduler()->unscheduleFunction(kAnimateKey, this);
}

void ScrollView::animatedScrollFinished() {
    if (!m_animating)
        return;
    m_animating = false;
    getScheduler()->unscheduleFunction(kAnimateKey, this);
    // One last notification, so listeners see the final position after the repeating one is gone.
    notifyScrolled();
}

// Brings an out-of-range container back to the nearest allowed offset. The 0.01 tolerance keeps
// rounding error from starting a pointless animation.
void ScrollView::relocateContainer(bool animated) {
    Point offset = getContentOffset();
    Point target = clampOffset(offset);
    if (target.equals(offset, 0.01f))
        return;
    if (animated)
        setContentOffsetInDuration(target, kBounceDuration);
    else
        setContentOffset(target, false);
}

// ---- zoom ----

float ScrollView::getZoomScale() const {
    return m_container ? m_container->getScale() : 1.0f;
}

void ScrollView::setZoomScale(float scale) {
    if (!m_container)
        return;
    // std::clamp requires its low bound not to exceed the high one, so the two limits are sorted
    // in case they were set in the wrong order.
    scale = std::clamp(scale, std::min(m_minScale, m_maxScale), std::max(m_minScale, m_maxScale));
    if (scale == m_container->getScale())
        return;
    // Keep the point under the fingers (or the view's centre) where it is.
    Point centre = m_touchLength > 0 ? m_touchPoint : Point(m_viewSize.width / 2, m_viewSize.height / 2);
    // Remembers which container point lies under the centre, rescales, then shifts by however far
    // that point moved. With offset 0 and centre (100, 100), going from scale 1 to 2 moves the
    // point to (200, 200), so the offset becomes (-100, -100).
    Point inContainer = m_container->convertToNodeSpace(convertToWorldSpace(centre));
    m_container->setScale(scale);
    Point moved = convertToNodeSpace(m_container->convertToWorldSpace(inContainer));
    if (m_delegate)
        m_delegate->scrollViewDidZoom(this);
    // Runs after the zoom callback, so the delegate hears of the new scale before the offset is
    // corrected. It also cancels any animated scroll.
    setContentOffset(getContentOffset() + (centre - moved), false);
}

void ScrollView::setZoomScale(float scale, bool animated) {
    if (animated)
        setZoomScaleInDuration(scale, kAnimationDuration);
    else
        setZoomScale(scale);
}

void ScrollView::setZoomScaleInDuration(float scale, float duration) {
    // A zero duration would be a division by zero in the step below, so the scale is set at once.
    if (!m_container || duration <= 0) {
        setZoomScale(scale);
        return;
    }
    // Each step goes through setZoomScale so the offset and the delegate follow.
    float from = getZoomScale();
    float elapsed = 0;
    getScheduler()->scheduleFunction(
        [this, from, scale, duration, elapsed](float dt) mutable {
            // The lambda is mutable because it keeps its own running time. From 1 to 2 over 0.15
            // s, the scale is 1.5 after 0.075 s; t is capped at 1 so a long frame cannot
            // overshoot.
            elapsed += dt;
            float t = std::min(elapsed / duration, 1.0f);
            setZoomScale(from + (scale - from) * t);
            if (t >= 1)
                getScheduler()->unscheduleFunction(kZoomKey, this);
        },
        this, kZoomKey, 0, kRepeatForever, 0, !m_running);
}

// ---- per-frame work: flick velocity while dragging, deceleration after ----

void ScrollView::ensureTicking() {
    if (m_ticking)
        return;
    m_ticking = true;
    getScheduler()->scheduleFunction([this](float dt) { tick(dt); }, this, kTickKey, 0, kRepeatForever, 0, !m_running);
}

// Does nothing while a drag or flick is active, so callers must clear those flags before calling
// it.
void ScrollView::stopTickingIfIdle() {
    if (!m_ticking || m_dragging || m_decelerating)
        return;
    m_ticking = false;
    getScheduler()->unscheduleFunction(kTickKey, this);
}

void ScrollView::tick(float dt) {
    // Speed is the distance dragged since the last tick over the frame time: 8 points in 0.016 s
    // is 500 points per second. A finger that rests for a frame yields zero, so lifting it then
    // causes no flick.
    if (m_dragging) {
        if (dt > 0)
            m_velocity = m_pendingDelta * (1.0f / dt);
        m_pendingDelta = PointZero;
        return;
    }
    if (m_decelerating)
        decelerate(dt);
    stopTickingIfIdle();
}

void ScrollView::decelerate(float dt) {
    if (!m_container || dt <= 0)
        return;
    Point offset = getContentOffset() + m_velocity * dt;
    // Without bouncing, only the axis that hit its limit loses its speed; a diagonal flick keeps
    // sliding along the edge.
    if (!m_bounceable) {
        Point clamped = clampOffset(offset);
        if (clamped.x != offset.x)
            m_velocity.x = 0;
        if (clamped.y != offset.y)
            m_velocity.y = 0;
        offset = clamped;
    }
    setContainerPosition(offset);
    float friction = isOutOfBounds(offset) ? kOutOfBoundsFriction : kFriction;
    m_velocity = m_velocity * std::exp(-friction * dt);
    if (m_velocity.length() >= kStopSpeed)
        return;
    // The flick must end before the pull-back starts; otherwise later ticks would move the
    // container against the animation.
    stopDeceleration();
    relocateContainer(true);
}

void ScrollView::stopDeceleration() {
    m_decelerating = false;
    m_velocity = PointZero;
}

// ---- touches ----

void ScrollView::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, false);
}

void ScrollView::onExit() {
    m_touches.clear();
    m_dragging = false;
    m_touchMoved = false;
    // The drag and flick flags have to be cleared before stopTickingIfIdle, which otherwise leaves
    // the tick scheduled.
    stopDeceleration();
    stopAnimatedScroll();
    stopTickingIfIdle();
    getScheduler()->unscheduleFunction(kZoomKey, this);
    Layer::onExit();
}

void ScrollView::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    // With touches held, disabling input drops them here and settles the container, as no later
    // end event will find them owned.
    if (enabled || m_touches.empty())
        return;
    m_touches.clear();
    m_dragging = false;
    m_touchMoved = false;
    m_touchLength = 0;
    relocateContainer(true);
    stopTickingIfIdle();
}

bool ScrollView::ownsTouch(Touch* touch) const {
    return std::any_of(m_touches.begin(), m_touches.end(),
                       [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

Point ScrollView::touchMidpoint() const {
    if (m_touches.size() < 2)
        return m_touches.empty() ? PointZero : convertTouchToNodeSpace(m_touches[0].get());
    Point a = convertTouchToNodeSpace(m_touches[0].get());
    Point b = convertTouchToNodeSpace(m_touches[1].get());
    return (a + b) * 0.5f;
}

float ScrollView::touchSpread() const {
    if (m_touches.size() < 2)
        return 0;
    return convertTouchToNodeSpace(m_touches[0].get()).distance(convertTouchToNodeSpace(m_touches[1].get()));
}

bool ScrollView::ccTouchBegan(Touch* touch, Event*) {
    if (!m_container || !m_touchEnabled || !shownWithAncestors(this))
        return false;
    // At most two fingers are tracked, and a second is refused once the first has begun to scroll.
    // After a pinch has moved, new touches wait until both fingers are up.
    if (m_touches.size() >= 2 || m_touchMoved)
        return false;
    if (!getViewRect().containsPoint(touch->getLocation()))
        return false;
    m_touches.emplace_back(touch);
    if (m_touches.size() == 1) {
        stopAnimatedScroll();
        stopDeceleration();
        m_touchPoint = convertTouchToNodeSpace(touch);
        m_touchMoved = false;
        m_dragging = true;
        m_pendingDelta = PointZero;
        m_touchLength = 0;
        ensureTicking();
    } else {
        // The second finger turns the gesture into a pinch. Midpoint, spread and scale are
        // recorded as its fixed reference, and dragging ends so the tick no longer measures speed.
        m_touchPoint = touchMidpoint();
        m_touchLength = touchSpread();
        m_zoomAtPinch = getZoomScale();
        m_dragging = false;
    }
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch, Event*) {
    if (!ownsTouch(touch))
        return;
    if (m_touches.size() == 2) {
        if (m_touchLength > 0) {
            m_touchMoved = true;
            // Computed from the scale at the pinch's start, so errors don't build up: starting at
            // scale 1, a spread going from 100 to 150 gives 1.5.
            setZoomScale(m_zoomAtPinch * touchSpread() / m_touchLength);
        }
        return;
    }
    if (!m_dragging)
        return;
    Point now = convertTouchToNodeSpace(touch);
    Point delta = now - m_touchPoint;
    // m_touchPoint stays put until the threshold is passed, so small moves add up: 5 points and
    // then 3 more in the same direction make 8 and start the scroll.
    if (!m_touchMoved && delta.length() < kMoveThreshold)
        return;
    m_touchMoved = true;
    m_touchPoint = now;
    if (m_direction == kScrollViewDirectionHorizontal)
        delta.y = 0;
    else if (m_direction == kScrollViewDirectionVertical)
        delta.x = 0;
    else if (m_direction == kScrollViewDirectionNone)
        delta = PointZero;
    Point before = getContentOffset();
    Point offset = before + delta;
    if (!m_bounceable)
        offset = clampOffset(offset);
    setContainerPosition(offset);
    // Counts the distance really travelled after clamping, so pushing against a hard edge builds
    // no flick speed.
    m_pendingDelta = m_pendingDelta + (offset - before);
}

void ScrollView::ccTouchEnded(Touch* touch, Event*) {
    if (!ownsTouch(touch))
        return;
    // Has to be read before the touch is erased, since it depends on the number of touches still
    // held.
    bool wasDragging = m_touches.size() == 1 && m_dragging;
    std::erase_if(m_touches, [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
    if (!m_touches.empty()) {
        // A zero length makes later zooms centre on the view again. The remaining finger doesn't
        // scroll, because the pinch ended dragging.
        m_touchLength = 0;
        return;
    }
    m_dragging = false;
    bool moved = m_touchMoved;
    m_touchMoved = false;
    m_touchLength = 0;
    if (wasDragging && moved && m_velocity.length() >= kStopSpeed) {
        m_decelerating = true;
        ensureTicking();
        return;
    }
    stopDeceleration();
    relocateContainer(true);
    stopTickingIfIdle();
}

// Unlike a normal end, a cancelled touch never starts a flick; the container only settles back
// within its limits.
void ScrollView::ccTouchCancelled(Touch* touch, Event*) {
    if (!ownsTouch(touch))
        return;
    std::erase_if(m_touches, [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
    if (!m_touches.empty())
        return;
    m_dragging = false;
    m_touchMoved = false;
    m_touchLength = 0;
    stopDeceleration();
    relocateContainer(true);
    stopTickingIfIdle();
}

// ---- drawing ----

void ScrollView::visit() {
    if (!m_visible)
        return;
    Renderer* renderer = Renderer::current();
    // Decided once, so the push and pop stay paired even if m_clipping changes while the children
    // are visited.
    bool clip = renderer && m_clipping;
    if (clip)
        renderer->pushScissor(getViewRect());
    Layer::visit();
    if (clip)
        renderer->popScissor();
}

} // namespace engine
