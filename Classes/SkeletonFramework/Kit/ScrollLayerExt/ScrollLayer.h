#pragma once
// A paged scroller: equally sized page layers side by side (or stacked), one shown at a time
// through a clip of the layer's size at its home position. It follows the finger once it has
// travelled 24 points and settles on a page when the finger lifts (48 points from where it went
// down change the page by one). Touches at priority -128, not swallowing. nodeWithLayers and
// initWithLayers fail (null, false) for a null or empty page list.

#include "SkeletonFramework/Kit/ScrollLayerExt/ScrollLayerDelegate.h"

#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"

using ScrollLayerType = int;
inline constexpr ScrollLayerType kScrollLayerHorizontal = 1;
inline constexpr ScrollLayerType kScrollLayerVertical = 2;

class ScrollLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kPageMoveSeconds = 0.3f;
    static constexpr int kPageMoveActionTag = 0x5c011;

    ScrollLayer();
    ~ScrollLayer() override;

    static ScrollLayer* nodeWithLayers(engine::Array* layers, int pagesOffset, const engine::Point& homePosition,
                                       ScrollLayerType type);
    bool initWithLayers(engine::Array* layers, int pagesOffset, const engine::Point& homePosition,
                        ScrollLayerType type);

    virtual ScrollLayerDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(ScrollLayerDelegate* delegate) { m_delegate = delegate; }
    virtual float getMinimumTouchLengthToSlide() const { return m_minimumTouchLengthToSlide; }
    virtual void setMinimumTouchLengthToSlide(float length) { m_minimumTouchLengthToSlide = length; }
    virtual float getMinimumTouchLengthToChangePage() const { return m_minimumTouchLengthToChangePage; }
    virtual void setMinimumTouchLengthToChangePage(float length) { m_minimumTouchLengthToChangePage = length; }
    virtual bool getStealTouches() const { return m_stealTouches; }
    virtual void setStealTouches(bool steal) { m_stealTouches = steal; }
    virtual bool getShowPagesIndicator() const { return m_showPagesIndicator; }
    virtual void setShowPagesIndicator(bool show) { m_showPagesIndicator = show; }
    virtual engine::Point getPagesIndicatorPosition() const { return m_pagesIndicatorPosition; }
    virtual void setPagesIndicatorPosition(const engine::Point& p) { m_pagesIndicatorPosition = p; }
    virtual unsigned int getCurrentScreen() const { return m_currentScreen; }
    virtual float getPagesOffset() const { return m_pagesOffset; }
    virtual void setPagesOffset(float offset) { m_pagesOffset = offset; }
    virtual float getMarginOffset() const { return m_marginOffset; }
    virtual void setMarginOffset(float offset) { m_marginOffset = offset; }
    virtual engine::Array* getPages() const { return m_pages; }
    virtual ScrollLayerType getScrollType() const { return m_scrollType; }
    virtual void setScrollType(ScrollLayerType type) { m_scrollType = type; }
    virtual bool getScrollEnable() const { return m_scrollEnable; }
    virtual void setScrollEnable(bool enable) { m_scrollEnable = enable; }
    virtual engine::Point getOriginalPosition() const { return m_homePosition; }
    virtual void setOriginalPosition(const engine::Point& p) { m_homePosition = p; }
    virtual float getLayerItemWidth() const { return m_layerItemWidth; }
    virtual void setLayerItemWidth(float width) { m_layerItemWidth = width; }
    virtual engine::Point getParentPoint() const { return m_parentPoint; }
    virtual void setParentPoint(const engine::Point& p) { m_parentPoint = p; }
    // Ends the clip that visit began.
    virtual void postVisit();

    void updatePages();
    engine::Point positionForPageWithNumber(unsigned int page) const;
    unsigned int pageNumberForPosition(const engine::Point& position) const;
    // Indices beyond the last page are ignored.
    void moveToPage(unsigned int page);
    void moveToPageEnded();
    void selectPage(unsigned int page);

    void addPage(engine::Layer* page, unsigned int index);
    void addPage(engine::Layer* page);
    void removePage(engine::Layer* page);
    void removePageWithNumber(unsigned int page);
    // An index beyond the last page prints a line and changes nothing.
    void replacePage(engine::Layer* page, unsigned int index);
    // Null (and an assertion line in the log) without pages.
    engine::Layer* getCurrentLayer() const;
    unsigned int getTotalScreens() const;
    bool isSliding() const { return m_state == kStateSliding; }

    void visit() override;
    void draw() override;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    static constexpr int kStateIdle = 0;
    static constexpr int kStateSliding = 1;

    bool isHorizontal() const { return m_scrollType == kScrollLayerHorizontal; }
    float axisCoordinate(engine::Touch* touch) const;
    float pageStride() const;
    bool isShownWithAncestors() const;
    void followFinger(float coordinate);
    void clampCurrentScreen();
    // Forgets the finger without settling (a tap handled by a subclass).
    void releaseScrollTouch();

private:
    ScrollLayerDelegate* m_delegate = nullptr;
    float m_minimumTouchLengthToSlide = 24;
    float m_minimumTouchLengthToChangePage = 48;
    bool m_stealTouches = true;
    bool m_showPagesIndicator = true;
    engine::Point m_pagesIndicatorPosition;
    unsigned int m_currentScreen = 0;
    float m_pagesOffset = 0;
    float m_marginOffset = 0;
    engine::Array* m_pages = nullptr;
    ScrollLayerType m_scrollType = kScrollLayerHorizontal;
    bool m_scrollEnable = true;
    float m_startSwipe = 0;
    int m_state = kStateIdle;
    bool m_stealing = false;
    engine::Touch* m_scrollTouch = nullptr;
    engine::Point m_homePosition;
    float m_layerItemWidth = 0;
    engine::Point m_parentPoint;
    unsigned int m_targetPage = 0;
    // Where the finger went down: the page-change threshold counts from here.
    float m_touchDown = 0;
    bool m_clipPushed = false;
};
