#pragma once
// The scene-graph node: a transform, children ordered by z then insertion, and the life cycle
// (onEnter parent first, onExit children first). Tree changes made while the tree is being
// visited or entered are safe. While a node's children are being visited, a child added to it
// or moved in z takes its place when the walk ends (it is not visited in that walk, and
// getChildren() shows it after the walk; getChildByTag finds it at once); a removed child leaves
// at once and is not visited if its turn had not come.

#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Selectors.h"

#include <string>
#include <vector>

namespace engine {

class Action;
class Touch;
class Scheduler;
class ActionManager;

inline constexpr int kNodeTagInvalid = -1;

class Node : public Object {
public:
    Node();
    ~Node() override;
    static Node* create();
    virtual bool init();

    // ---- children ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    unsigned int getChildrenCount() const { return static_cast<unsigned int>(m_children.size()); }
    Node* getParent() const { return m_parent; }
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void reorderChild(Node* child, int zOrder);

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int getZOrder() const { return m_zOrder; }
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    Object* getUserObject() const { return m_userObject; }
    void setUserObject(Object* object);

    // ---- geometry ----
    virtual void setPosition(const Point& p);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }
    virtual void setAnchorPoint(const Point& p);
    const Point& getAnchorPoint() const { return m_anchorPoint; }
    Point getAnchorPointInPoints() const;
    // When true the node's origin, not its anchor point, sits at its position (layers, scenes).
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setScale(float s);
    void setScale(float sx, float sy);
    float getScale() const;
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    // Order among siblings of the same z: set by addChild and reorderChild.
    std::uint64_t getOrderOfArrival() const { return m_orderOfArrival; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Point convertToNodeSpace(const Point& world) const;
    Point convertToWorldSpace(const Point& local) const;
    // Relative to the anchor point.
    Point convertToNodeSpaceAR(const Point& world) const;
    Point convertToWorldSpaceAR(const Point& local) const;
    Point convertTouchToNodeSpace(Touch* touch) const;
    Point convertTouchToNodeSpaceAR(Touch* touch) const;
    // In the parent's space.
    Rect boundingBox() const;

    // ---- life cycle ----
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and scheduled callbacks, here and in every descendant.
    virtual void cleanup();
    virtual void visit();
    virtual void draw();
    bool isRunning() const { return m_running; }

    // ---- actions ----
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned int numberOfRunningActions() const;

    // ---- scheduling ----
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;
    void unscheduleAllSelectors();
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

protected:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    // Children snapshot (those waiting for a walk to end included), retained for the duration
    // of an iteration. For rare walks (enter, exit, cleanup); visits use visitChildrenAndDraw.
    std::vector<Node*> retainedChildren() const;
    static void releaseAll(const std::vector<Node*>& nodes);
    // Visits the children with z < 0, draws, then visits the rest: the part of visit() inside
    // the node's transform. Copies nothing, so an unchanging frame allocates nothing.
    void visitChildrenAndDraw();

    std::vector<Node*> m_children;
    Node* m_parent = nullptr;
    int m_tag = kNodeTagInvalid;
    int m_zOrder = 0;
    std::uint64_t m_orderOfArrival = 0;
    void* m_userData = nullptr;
    Object* m_userObject = nullptr;

    Point m_position;
    Point m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    float m_skewX = 0, m_skewY = 0;
    bool m_visible = true;
    bool m_ignoreAnchorPointForPosition = false;
    bool m_running = false;

private:
    // One walk over m_children in progress (walks nest when a visit re-enters the node).
    struct ChildWalk {
        std::size_t next = 0;
        ChildWalk* outer = nullptr;
    };
    // A child added, or moved in z, while a walk was in progress: placed when the walks end.
    struct PendingChild {
        Node* child = nullptr;
        int zOrder = 0;
        bool added = false; // else a reorder of a child already in m_children
    };
    void visitNextChild(ChildWalk& walk);
    void placePendingChildren();
    bool isPendingAdd(const Node* child) const;
    void forgetChild(Node* child);

    ChildWalk* m_walk = nullptr;
    std::vector<PendingChild> m_pendingChildren;
};

// Colour and opacity, implemented by nodes that draw (sprites, labels, colour layers).
class RGBAProtocol {
public:
    virtual ~RGBAProtocol() = default;
    virtual void setColor(const Color3B& color) = 0;
    virtual const Color3B& getColor() const = 0;
    virtual void setOpacity(std::uint8_t opacity) = 0;
    virtual std::uint8_t getOpacity() const = 0;
    virtual void setOpacityModifyRGB(bool) {}
    virtual bool isOpacityModifyRGB() const { return false; }
};

// A node with colour and opacity that, when cascading is on, multiply into its children's.
class NodeRGBA : public Node, public RGBAProtocol {
public:
    static NodeRGBA* create();
    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override { return m_color; }
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override { return m_opacity; }
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    void setCascadeColorEnabled(bool on) { m_cascadeColor = on; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    // Colour and opacity after the cascading ancestors'.
    Color3B getDisplayedColor() const;
    std::uint8_t getDisplayedOpacity() const;

protected:
    Color3B m_color = Color3White;
    std::uint8_t m_opacity = 255;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
};

} // namespace engine
