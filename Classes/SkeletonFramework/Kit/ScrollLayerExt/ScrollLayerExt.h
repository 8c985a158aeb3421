#pragma once
// The game's clipped scrolling area: a fixed-size layer whose content layer the player drags,
// flicks and drags past an edge (it springs back), with optional thin scroll indicators and
// per-axis locks. A touch-began is refused (left to lower-priority handlers) when the layer or an
// ancestor is hidden, when touch dispatch is set, while another touch is down on it, or when it lands
// outside the layer.

#include "SkeletonFramework/Kit/ScrollLayerExt/ScrollLayerExtDelegate.h"

#include "engine/Geometry.h"
#include "engine/Scene.h"

class ScrollLayerExt : public engine::Layer {
public:
    static constexpr float kFlickSpeed = 0.5f; // points per millisecond
    static constexpr float kSettleSeconds = 0.3f;
    static constexpr float kEaseRate = 3.0f;
    static constexpr float kIndicatorThickness = 4;

    ScrollLayerExt(const engine::Rect& rect, int defaultTouchPriority);
    ~ScrollLayerExt() override;

    virtual bool getIsTouch() const { return m_isTouch; }
    virtual void setIsTouch(bool on) { m_isTouch = on; }
    virtual bool getIsScrolling() const { return m_isScrolling; }
    virtual void setIsScrolling(bool on) { m_isScrolling = on; }
    virtual engine::LayerColor* getVerticalScrollIndicator() const { return m_verticalScrollIndicator; }
    virtual void setVerticalScrollIndicator(engine::LayerColor* layer) { m_verticalScrollIndicator = layer; }
    virtual engine::LayerColor* getHorizontalScrollIndicator() const { return m_horizontalScrollIndicator; }
    virtual void setHorizontalScrollIndicator(engine::LayerColor* layer) { m_horizontalScrollIndicator = layer; }
    virtual ScrollLayerExtDelegate* getScrollDelegate() const { return m_scrollDelegate; }
    virtual void setScrollDelegate(ScrollLayerExtDelegate* delegate) { m_scrollDelegate = delegate; }
    virtual engine::LayerColor* getContentLayer() const { return m_contentLayer; }
    virtual void setContentLayer(engine::LayerColor* layer) { m_contentLayer = layer; }
    virtual bool getClipsToBounds() const { return m_clipsToBounds; }
    virtual void setClipsToBounds(bool on) { m_clipsToBounds = on; }
    virtual bool getShowsHorizontalScrollIndicator() const { return m_showsHorizontalScrollIndicator; }
    virtual void setShowsHorizontalScrollIndicator(bool on) { m_showsHorizontalScrollIndicator = on; }
    virtual bool getShowsVerticalScrollIndicator() const { return m_showsVerticalScrollIndicator; }
    virtual void setShowsVerticalScrollIndicator(bool on) { m_showsVerticalScrollIndicator = on; }
    virtual bool getLockHorizontal() const { return m_lockHorizontal; }
    virtual void setLockHorizontal(bool on) { m_lockHorizontal = on; }
    virtual bool getLockVertical() const { return m_lockVertical; }
    virtual void setLockVertical(bool on) { m_lockVertical = on; }
    // When set the layer refuses every touch.
    virtual bool getTouchDispatch() const { return m_touchDispatch; }
    virtual void setTouchDispatch(bool on) { m_touchDispatch = on; }
    // The swallow flag used when the layer registers.
    virtual bool getTouchPass() const { return m_touchPass; }
    virtual void setTouchPass(bool on) { m_touchPass = on; }
    virtual int getDefaultTouchPriority() const { return m_defaultTouchPriority; }
    virtual void setDefaultTouchPriority(int priority) { m_defaultTouchPriority = priority; }

    void setContentLayerSize(const engine::Size& size);
    // `point` is the content layer's position (its top-centre anchor), not an offset.
    void setContentOffset(const engine::Point& point, bool animated);
    void addToContentLayer(engine::Node* node);
    void scrollingEnd();
    // Brings the content back inside the frame (animated when it was outside).
    void constraintContent();
    void updateIndicators(float dt);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void registerWithTouchDispatcher() override;
    void onExit() override;
    void draw() override;
    void visit() override;

protected:
    bool isShownWithAncestors() const;
    engine::Point lockedDelta(engine::Point delta) const;

private:
    engine::Touch* m_trackedTouch = nullptr; // compared only, never dereferenced
    engine::Point m_lastPoint;
    engine::Point m_beginPoint;
    long long m_beginMillis = 0;
    bool m_isTouch = false;
    bool m_isScrolling = false;
    engine::LayerColor* m_verticalScrollIndicator = nullptr;
    engine::LayerColor* m_horizontalScrollIndicator = nullptr;
    ScrollLayerExtDelegate* m_scrollDelegate = nullptr;
    engine::LayerColor* m_contentLayer = nullptr;
    bool m_clipsToBounds = true;
    bool m_showsHorizontalScrollIndicator = false;
    bool m_showsVerticalScrollIndicator = false;
    bool m_lockHorizontal = false;
    bool m_lockVertical = false;
    bool m_touchDispatch = false;
    bool m_touchPass = true;
    int m_defaultTouchPriority = 0;
};
