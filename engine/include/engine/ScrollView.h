#pragma once
// A window onto a larger container layer that the finger drags. The container's position is
// the content offset: (0, 0) shows its bottom-left corner at the view's; minContainerOffset()
// is the other end. With bounce on, a drag may pass the limits and the content springs back
// on release; with bounce off it stays clamped. A flick keeps moving and slows down in scaled
// scheduler time. Touches: targeted, priority 0 unless set, claimed only inside the view and
// never swallowed. When a frame is drawn the children are clipped to the view rectangle.

#include "engine/Scene.h"

#include <vector>

namespace engine {

enum ScrollViewDirection {
    kScrollViewDirectionNone = -1,
    kScrollViewDirectionHorizontal = 0,
    kScrollViewDirectionVertical,
    kScrollViewDirectionBoth
};

class ScrollView;

// Not retained: the delegate normally owns the scroll view.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

class ScrollView : public Layer {
public:
    ScrollView();
    ~ScrollView() override;
    static ScrollView* create();
    // A null container gets an empty layer.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    // ---- offset ----
    // Animated: a short move; not animated with bounce off: clamped to the limits.
    void setContentOffset(const Point& offset, bool animated = false);
    void setContentOffsetInDuration(const Point& offset, float duration);
    Point getContentOffset() const;
    Point minContainerOffset() const;
    Point maxContainerOffset() const;

    // ---- zoom (between the minimum and maximum scale, 1 and 1 unless set) ----
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float duration);
    float getZoomScale() const;
    void setMinScale(float scale) { m_minScale = scale; }
    void setMaxScale(float scale) { m_maxScale = scale; }
    float getMinScale() const { return m_minScale; }
    float getMaxScale() const { return m_maxScale; }

    // ---- configuration ----
    const Size& getViewSize() const { return m_viewSize; }
    void setViewSize(const Size& size);
    Node* getContainer() const { return m_container; }
    void setContainer(Node* container);
    ScrollViewDirection getDirection() const { return m_direction; }
    virtual void setDirection(ScrollViewDirection direction) { m_direction = direction; }
    bool isBounceable() const { return m_bounceable; }
    void setBounceable(bool on) { m_bounceable = on; }
    bool isClippingToBounds() const { return m_clipping; }
    void setClippingToBounds(bool on) { m_clipping = on; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }

    // The container's size (the scroll view's own node size is its view size).
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    // Hides Layer's: turning touches off also drops a drag in progress.
    void setTouchEnabled(bool enabled);
    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }
    bool isDecelerating() const { return m_decelerating; }
    // The view rectangle in world points.
    Rect getViewRect() const;
    bool isNodeVisible(Node* node) const;

    // Children go into the container.
    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;

    void visit() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

protected:
    // Called whenever the offset changes, before the delegate hears of it.
    virtual void onScroll() {}
    void notifyScrolled();
    // Moves the container back inside the limits.
    void relocateContainer(bool animated);
    Point clampOffset(const Point& offset) const;
    void setContainerPosition(const Point& position);
    bool isOutOfBounds(const Point& offset) const;

private:
    void tick(float dt);
    void ensureTicking();
    void stopTickingIfIdle();
    void stopAnimatedScroll();
    void animatedScrollFinished();
    void decelerate(float dt);
    void stopDeceleration();
    Point touchMidpoint() const;
    float touchSpread() const;
    bool ownsTouch(Touch* touch) const;

protected:
    Node* m_container = nullptr;
    ScrollViewDelegate* m_delegate = nullptr;
    ScrollViewDirection m_direction = kScrollViewDirectionBoth;
    Size m_viewSize;
    bool m_bounceable = true;
    bool m_clipping = true;
    bool m_dragging = false;
    bool m_touchMoved = false;
    bool m_decelerating = false;
    bool m_animating = false;
    bool m_ticking = false;
    std::vector<RefPtr<Touch>> m_touches;
    Point m_touchPoint;
    Point m_pendingDelta; // moved since the last tick
    Point m_velocity;     // points per scaled second
    float m_touchLength = 0;
    float m_zoomAtPinch = 1;
    float m_minScale = 1, m_maxScale = 1;
};

} // namespace engine
