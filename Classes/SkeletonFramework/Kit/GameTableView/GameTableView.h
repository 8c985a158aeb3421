#pragma once
// The game's list and grid node: its children are the rows, tagged by index and laid out by the
// owner. Touches become reports to a GameTableViewDelegate: taps select a row, drags in shifty
// mode lift a row and swap it with the one it is dropped on, roll mode reports raw presses, moves
// and releases. A touch-began is refused (left to lower-priority handlers) within the interval
// time (400 ms) of the previous one that reached the view, while a lifted row glides home, when
// the view is hidden, disabled, empty, already tracking, or the touch lies outside it.

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Touch.h"

#include <vector>

using GameTableViewSlideDir = int;

class GameTableView : public engine::Node, public engine::TouchDelegate {
public:
    static constexpr float kTapSlop = 4;
    static constexpr float kDefaultIntervalMillis = 400;
    static constexpr int kDraggedZOrder = 10000;
    static constexpr int kGlideActionTag = 0;
    static constexpr float kGlideSeconds = 0.3f;

    // A zero-sized rectangle covers the whole window. invalidTouchPriority is the swallow flag.
    GameTableView(const engine::Rect& rect, int defaultTouchPriority, bool invalidTouchPriority);
    ~GameTableView() override;

    virtual GameTableViewDelegate* getTableViewdDelegate() const { return m_tableViewDelegate; }
    virtual void setTableViewdDelegate(GameTableViewDelegate* delegate) { m_tableViewDelegate = delegate; }
    virtual bool getInvalidTouchPriority() const { return m_invalidTouchPriority; }
    virtual void setInvalidTouchPriority(bool swallow) { m_invalidTouchPriority = swallow; }
    // World rectangle outside which touches are ignored.
    virtual engine::Rect getViewRect() const { return m_viewRect; }
    virtual void setViewRect(const engine::Rect& rect) { m_viewRect = rect; }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    virtual bool getCorrectTouch() const { return m_correctTouch; }
    virtual void setCorrectTouch(bool on) { m_correctTouch = on; }
    // Location in view (window pixels) of the last touch-began.
    virtual engine::Point getTouchPoint() const { return m_touchPoint; }
    virtual void setTouchPoint(const engine::Point& p) { m_touchPoint = p; }
    virtual int getDefaultTouchPriority() const { return m_defaultTouchPriority; }
    virtual void setDefaultTouchPriority(int priority) { m_defaultTouchPriority = priority; }
    virtual bool getIsEnabled() const { return m_isEnabled; }
    virtual void setIsEnabled(bool enabled) { m_isEnabled = enabled; }
    virtual bool getIsOnTouch() const { return m_isOnTouch; }
    virtual void setIsOnTouch(bool on) { m_isOnTouch = on; }
    virtual bool getSlipping() const { return m_slipping; }
    virtual void setSlipping(bool on) { m_slipping = on; }
    virtual GameTableViewSlideDir getSlideDir() const { return m_slideDir; }
    virtual void setSlideDir(GameTableViewSlideDir dir) { m_slideDir = dir; }
    virtual int getCurrentIndex() const { return m_currentIndex; }
    virtual void setCurrentIndex(int index) { m_currentIndex = index; }
    virtual int getPreviousIndex() const { return m_previousIndex; }
    virtual void setPreviousIndex(int index) { m_previousIndex = index; }
    virtual bool getShifty() const { return m_shifty; }
    virtual void setShifty(bool on) { m_shifty = on; }
    virtual engine::Point getInitalPosition() const { return m_initalPosition; }
    virtual void setInitalPosition(const engine::Point& p) { m_initalPosition = p; }
    virtual float getIntervalTime() const { return m_intervalTime; }
    virtual void setIntervalTime(float millis) { m_intervalTime = millis; }
    virtual bool getRoll() const { return m_roll; }
    virtual void setRoll(bool on) { m_roll = on; }
    virtual bool getRuning() const { return m_runing; }
    virtual void setRuning(bool on) { m_runing = on; }

    // Tag of the first child (in child order) under the touch; hidden children count only when
    // includeHidden is set. -1 when none.
    int rowForTouch(engine::Touch* touch, bool includeHidden) const;
    bool isTouchInside(engine::Touch* touch) const;
    static bool isDisabledTag(int tag, const std::vector<int>& list);
    // Tags of rows treated as disabled; the owner edits the list directly.
    std::vector<int>& getDisabledTags() { return m_disabledTags; }
    // Ends a lifted row's glide: it lands on its home position and is forgotten.
    void onReleaseLayerCallback(engine::Node* sender);
    // The row lifted in shifty mode, null otherwise.
    engine::Node* getDraggedRow() const { return m_draggedRow; }

    void onEnter() override;
    void onExit() override;
    void draw() override {}

private:
    bool passesIntervalGuard();
    bool acceptsTouchBegan(engine::Touch* touch) const;
    void liftRow(int row);
    void sendDraggedRowHome();
    void dropDraggedRow(engine::Touch* touch);
    bool swapDraggedRowWith(int source, int target);
    void handleTap(engine::Touch* touch);
    void forgetDraggedRow();
    void forgetRowRemovedByOwner();
    engine::Point fingerInNodeSpace(engine::Touch* touch) const;

    GameTableViewDelegate* m_tableViewDelegate = nullptr;
    bool m_invalidTouchPriority = false;
    engine::Rect m_viewRect;
    bool m_correctTouch = true;
    engine::Point m_touchPoint;
    int m_defaultTouchPriority = 0;
    bool m_isEnabled = true;
    bool m_isOnTouch = false;
    bool m_slipping = false;
    GameTableViewSlideDir m_slideDir = 0;
    int m_currentIndex = -1;
    int m_previousIndex = -1;
    bool m_shifty = false;
    engine::Point m_initalPosition;
    // Retained so that a row the owner removes mid-drag stays valid until it is forgotten.
    engine::Node* m_draggedRow = nullptr;
    int m_draggedRowZOrder = 0;
    bool m_hasLastTouchTime = false;
    long long m_lastTouchMillis = 0;
    float m_intervalTime = kDefaultIntervalMillis;
    bool m_roll = false;
    std::vector<int> m_disabledTags;
    bool m_runing = false;
    // Design-space start of the tracked touch: the tap slop is measured in points, not pixels.
    engine::Point m_touchStart;
};
