/*
 * Implements the scene tree: ownership and order of children, transforms, life-cycle calls,
 * drawing, and access to actions and timers. A parent holds one reference on each child and keeps
 * m_children sorted by z order. Drawing walks that list by index, so additions and reorders made
 * meanwhile wait in m_pendingChildren until the outermost walk ends, while removals act at once
 * and correct the open walks. Life-cycle calls loop over a retained copy instead. m_running tells
 * whether a new child is entered at once.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// One counter for all nodes, so a later insertion gets a higher number whichever parent it is in.
std::uint64_t g_arrival = 0;
}

Node::Node() = default;

Node::~Node() {
    if (m_userObject)
        m_userObject->release();
    for (Node* child : m_children) {
        // A child that someone else still holds outlives its parent, so its back pointer is
        // cleared before the reference is given up.
        child->m_parent = nullptr;
        child->release();
    }
    for (const PendingChild& p : m_pendingChildren) {
        // An entry that is not an addition is a reorder of a child already in m_children. Its
        // reference was released above, and the child may be gone, so only the flag is read.
        if (!p.added)
            continue;
        p.child->m_parent = nullptr;
        p.child->release();
    }
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

// ---- children ----

void Node::addChild(Node* child) {
    addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : 0);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->m_tag : 0);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("engine: Node::addChild(null) ignored");
        return;
    }
    if (child->m_parent) {
        log("engine: Node::addChild: child already has a parent; hint: removeFromParent first");
        return;
    }
    if (child == this) {
        log("engine: Node::addChild: a node cannot be its own child");
        return;
    }
    // The parent's reference, given back by detachChild or the destructor. It is taken before
    // onEnter, which may drop other references.
    child->retain();
    child->m_tag = tag;
    // Inserting during a walk would shift the indices it counts by, so the child waits. It already
    // counts as a child and has its z order, but is first drawn by a later walk.
    if (m_walk) {
        child->m_zOrder = zOrder;
        m_pendingChildren.push_back({child, zOrder, true});
    } else {
        insertChild(child, zOrder);
    }
    // Set before onEnter, so the child can reach its parent from there.
    child->m_parent = this;
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = ++g_arrival;
    // Finds the place after all children of equal z order, so equals keep their order of arrival:
    // adding z 0 to children with 0, 0 and 5 puts it third.
    auto pos = std::upper_bound(m_children.begin(), m_children.end(), zOrder,
                                [](int z, const Node* n) { return z < n->m_zOrder; });
    m_children.insert(pos, child);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag)
            return child;
    for (const PendingChild& p : m_pendingChildren)
        if (p.added && p.child->m_tag == tag)
            return p.child;
    return nullptr;
}

bool Node::isPendingAdd(const Node* child) const {
    return std::any_of(m_pendingChildren.begin(), m_pendingChildren.end(),
                       [child](const PendingChild& p) { return p.added && p.child == child; });
}

// Takes the child out of the list (or the pending additions); walks in progress skip nothing.
void Node::forgetChild(Node* child) {
    // Drops a waiting reorder too; placePendingChildren would otherwise look for a child that is
    // no longer in the list.
    std::erase_if(m_pendingChildren, [child](const PendingChild& p) { return p.child == child; });
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    std::size_t index = static_cast<std::size_t>(it - m_children.begin());
    m_children.erase(it);
    // Closes the gap for each open walk of this node, nested ones included. If next is 3 and index
    // 1 goes, next becomes 2 and still names the same child; removing index 3 or later needs no
    // change.
    for (ChildWalk* walk = m_walk; walk; walk = walk->outer)
        if (index < walk->next)
            --walk->next;
}

// Common path for removals; a node that is not a child here is ignored. The exit calls and cleanup
// run while the child is still attached, so they can use its parent.
void Node::detachChild(Node* child, bool cleanup) {
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end() && !isPendingAdd(child))
        return;
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // The child may have been moved by its own onExit; look for it again.
    forgetChild(child);
    child->m_parent = nullptr;
    // Comes last, because it may destroy the child.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child)
        return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        log("engine: Node::removeChildByTag(%d): no such child", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children = retainedChildren();
    // Exit code of one child may remove its siblings, so each is checked again before it is
    // detached; the retained copy keeps the pointers valid.
    for (Node* child : children)
        if (child->m_parent == this)
            detachChild(child, cleanup);
    releaseAll(children);
}

void Node::reorderChild(Node* child, int zOrder) {
    // Updating the waiting entry keeps one entry per child, with the latest order winning.
    for (PendingChild& p : m_pendingChildren)
        if (p.child == child) {
            p.zOrder = zOrder;
            // Children already in the list keep their old z order until they are placed, because
            // the walk relies on the list being sorted. An added child is not in it yet, so its
            // value can change now.
            if (p.added)
                child->m_zOrder = zOrder;
            return;
        }
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) {
        log("engine: Node::reorderChild: not a child of this node");
        return;
    }
    if (m_walk) {
        m_pendingChildren.push_back({child, zOrder, false});
        return;
    }
    // Taken out before inserting again, as insertChild searches a sorted list and would otherwise
    // leave the child in it twice.
    m_children.erase(it);
    insertChild(child, zOrder);
}

void Node::placePendingChildren() {
    // Placing runs no game code, so nothing is added while this loop runs.
    for (const PendingChild& p : m_pendingChildren) {
        if (!p.added)
            m_children.erase(std::find(m_children.begin(), m_children.end(), p.child));
        insertChild(p.child, p.zOrder);
    }
    m_pendingChildren.clear();
}

void Node::setUserObject(Object* object) {
    // Retaining first matters when the same object is set again: releasing first could destroy it.
    if (object)
        object->retain();
    if (m_userObject)
        m_userObject->release();
    m_userObject = object;
}

// Copies the children, waiting additions included, and retains each, so callbacks may add or
// remove nodes freely while a caller loops. Each call must be paired with releaseAll on the same
// vector.
std::vector<Node*> Node::retainedChildren() const {
    std::vector<Node*> copy = m_children;
    for (const PendingChild& p : m_pendingChildren)
        if (p.added)
            copy.push_back(p.child);
    for (Node* n : copy)
        n->retain();
    return copy;
}

void Node::releaseAll(const std::vector<Node*>& nodes) {
    for (Node* n : nodes)
        n->release();
}

// ---- geometry ----

void Node::setPosition(const Point& p) {
    m_position = p;
}
void Node::setAnchorPoint(const Point& p) {
    m_anchorPoint = p;
}
Point Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}
void Node::ignoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorPointForPosition = ignore;
}
void Node::setContentSize(const Size& s) {
    m_contentSize = s;
}
void Node::setScale(float s) {
    m_scaleX = m_scaleY = s;
}
void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}
float Node::getScale() const {
    // With unequal scales the x value is still returned, along with a log line.
    if (m_scaleX != m_scaleY)
        log("engine: Node::getScale: scale x and y differ; hint: use getScaleX/getScaleY");
    return m_scaleX;
}
void Node::setScaleX(float s) {
    m_scaleX = s;
}
void Node::setScaleY(float s) {
    m_scaleY = s;
}
void Node::setRotation(float degrees) {
    m_rotation = degrees;
}
void Node::setSkewX(float degrees) {
    m_skewX = degrees;
}
void Node::setSkewY(float degrees) {
    m_skewY = degrees;
}
void Node::setVisible(bool visible) {
    m_visible = visible;
}

// Maps the node's own space to its parent's. The anchor point is moved to the origin first, then
// scale, skew and rotation act around it, and the position is applied last.
AffineTransform Node::nodeToParentTransform() const {
    constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
    Point ap = getAnchorPointInPoints();
    Point pos = m_position;
    // Adding the anchor offset cancels the shift by -ap for an unrotated, unscaled node. With size
    // 100 by 50, a centred anchor and position (10, 10), the corner lands at (10, 10) instead of
    // (-40, -15).
    if (m_ignoreAnchorPointForPosition)
        pos = pos + ap;
    float c = 1, s = 0;
    if (m_rotation != 0) {
        float r = -m_rotation * kRad; // clockwise
        c = std::cos(r);
        s = std::sin(r);
    }
    // T(pos) * R * K * S * T(-ap)
    AffineTransform scale{m_scaleX, 0, 0, m_scaleY, 0, 0};
    AffineTransform skew{1, std::tan(m_skewY * kRad), std::tan(m_skewX * kRad), 1, 0, 0};
    AffineTransform rot{c, s, -s, c, 0, 0};
    AffineTransform m = AffineTransform::translation(pos.x, pos.y)
                            .concat(rot)
                            .concat(skew)
                            .concat(scale)
                            .concat(AffineTransform::translation(-ap.x, -ap.y));
    return m;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each parent's transform goes on the outside, so a point passes through the node's own
    // transform first and the root's last.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->nodeToParentTransform().concat(t);
    return t;
}

Point Node::convertToNodeSpace(const Point& world) const {
    return worldToNodeTransform().apply(world);
}
Point Node::convertToWorldSpace(const Point& local) const {
    return nodeToWorldTransform().apply(local);
}
// Measures from the anchor point instead of the corner: with size 100 by 50 and a centred anchor,
// local (60, 25) becomes (10, 0).
Point Node::convertToNodeSpaceAR(const Point& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}
Point Node::convertToWorldSpaceAR(const Point& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}
Point Node::convertTouchToNodeSpace(Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}
Point Node::convertTouchToNodeSpaceAR(Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Point();
}
// The result is in the parent's space, with rotation, skew and scale applied.
Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// ---- life cycle ----

void Node::onEnter() {
    // Set before the children are entered, so a child added from one of their callbacks is entered
    // by addChild itself.
    m_running = true;
    resumeSchedulerAndActions();
    std::vector<Node*> children = retainedChildren();
    // Skips a child that was removed by an earlier callback, or removed and added again, which has
    // already entered it.
    for (Node* child : children)
        if (child->m_parent == this && !child->m_running)
            child->onEnter();
    releaseAll(children);
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children)
        if (child->m_parent == this)
            child->onEnterTransitionDidFinish();
    releaseAll(children);
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children)
        if (child->m_parent == this)
            child->onExitTransitionDidStart();
    releaseAll(children);
}

// Leaves in the reverse order of onEnter: children first, then this node's timers and actions.
// Those are paused, not removed, so a node that enters again carries on with them.
void Node::onExit() {
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children)
        if (child->m_parent == this && child->m_running)
            child->onExit();
    releaseAll(children);
    pauseSchedulerAndActions();
    m_running = false;
}

// Removes actions and timers for good throughout the subtree, where onExit only pauses them. A
// node meant to be put back with its actions should be removed with cleanup false.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children)
        child->cleanup();
    releaseAll(children);
}

void Node::visit() {
    // A hidden node hides its whole subtree, as its children are reached only through this call.
    if (!m_visible)
        return;
    Renderer* renderer = Renderer::current();
    if (renderer)
        renderer->pushTransform(nodeToParentTransform());
    visitChildrenAndDraw();
    if (renderer)
        renderer->popTransform();
}

void Node::visitChildrenAndDraw() {
    // The walk lives on the stack and links to an outer walk of the same node, if there is one. A
    // non-null m_walk is what makes addChild and reorderChild wait.
    ChildWalk walk{0, m_walk};
    m_walk = &walk;
    // Children with negative z order are drawn behind the node's own content and the rest in
    // front: orders -1, 0 and 3 give -1, the node itself, 0, 3. The size is read anew each time,
    // because a visit may remove children.
    while (walk.next < m_children.size() && m_children[walk.next]->m_zOrder < 0)
        visitNextChild(walk);
    draw();
    while (walk.next < m_children.size())
        visitNextChild(walk);
    m_walk = walk.outer;
    // An inner walk leaves the waiting children alone, since the outer one still counts by index.
    if (!m_walk && !m_pendingChildren.empty())
        placePendingChildren();
}

// The child is kept alive through its visit: it may remove itself, or its parent may drop it.
void Node::visitNextChild(ChildWalk& walk) {
    // Advancing before the visit lets a child remove itself: at index 2, next is already 3,
    // forgetChild takes it back to 2, and the following sibling is visited next.
    Node* child = m_children[walk.next++];
    child->retain();
    child->visit();
    child->release();
}

void Node::draw() {}

// ---- actions ----

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}
ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}

Action* Node::runAction(Action* action) {
    if (!action) {
        log("engine: Node::runAction(null) ignored");
        return nullptr;
    }
    // On a node that is not running the action is added paused, and the resume in onEnter starts
    // it.
    getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    getActionManager()->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, const_cast<Node*>(this));
}
unsigned int Node::numberOfRunningActions() const {
    return getActionManager()->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// ---- scheduling ----

void Node::schedule(SEL_SCHEDULE selector) {
    schedule(selector, 0);
}
void Node::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, kRepeatForever, 0);
}
void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    // Timers follow the same rule as actions and wait for onEnter if the node is not running.
    getScheduler()->scheduleSelector(selector, this, interval, repeat, delay, !m_running);
}
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    // Zero repeats means a single call after the delay.
    schedule(selector, 0, 0, delay);
}
void Node::unschedule(SEL_SCHEDULE selector) {
    getScheduler()->unscheduleSelector(selector, this);
}
bool Node::isScheduled(SEL_SCHEDULE selector) const {
    return getScheduler()->isScheduled(selector, const_cast<Node*>(this));
}
void Node::unscheduleAllSelectors() {
    getScheduler()->unscheduleAllForTarget(this);
}
void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}
void Node::scheduleUpdateWithPriority(int priority) {
    getScheduler()->scheduleUpdate(this, priority, !m_running, [this](float dt) { update(dt); });
}
void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}
void Node::update(float) {}
void Node::pauseSchedulerAndActions() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}
void Node::resumeSchedulerAndActions() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

// ---- NodeRGBA ----

NodeRGBA* NodeRGBA::create() {
    return createAutoreleased<NodeRGBA>();
}
void NodeRGBA::setColor(const Color3B& color) {
    m_color = color;
}
void NodeRGBA::setOpacity(std::uint8_t opacity) {
    m_opacity = opacity;
}

// Multiplies the colour by those of its ancestors, as far as the cascade reaches. The node's own
// flag decides whether the parent counts at all, and each ancestor's flag whether the one above it
// does; a parent that is not a NodeRGBA ends the chain. A channel of 200 under a parent's 128
// gives 25600 / 255, so 100.
Color3B NodeRGBA::getDisplayedColor() const {
    Color3B c = m_color;
    if (!m_cascadeColor)
        return c;
    for (Node* p = m_parent; p; p = p->getParent()) {
        auto* rgba = dynamic_cast<NodeRGBA*>(p);
        if (!rgba)
            break;
        Color3B pc = rgba->getColor();
        c = {static_cast<std::uint8_t>(c.r * pc.r / 255), static_cast<std::uint8_t>(c.g * pc.g / 255),
             static_cast<std::uint8_t>(c.b * pc.b / 255)};
        if (!rgba->isCascadeColorEnabled())
            break;
    }
    return c;
}

std::uint8_t NodeRGBA::getDisplayedOpacity() const {
    // Held in a wider type, because a product can reach 255 * 255 before the division. Opacity 128
    // under a parent's 128 gives 16384 / 255, so 64, with the cascade rules of getDisplayedColor.
    unsigned int o = m_opacity;
    if (!m_cascadeOpacity)
        return static_cast<std::uint8_t>(o);
    for (Node* p = m_parent; p; p = p->getParent()) {
        auto* rgba = dynamic_cast<NodeRGBA*>(p);
        if (!rgba)
            break;
        o = o * rgba->getOpacity() / 255;
        if (!rgba->isCascadeOpacityEnabled())
            break;
    }
    return static_cast<std::uint8_t>(o);
}

} // namespace engine
