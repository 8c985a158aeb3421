#pragma once
// An invisible node that claims every touch at a chosen priority while it is on stage, so that
// nothing registered after it (a higher number) reacts; with swallowing off, later handlers still
// see the touch. The view rect is kept for the owner and not consulted. No failure results.

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Touch.h"

class GameCustom : public engine::Node, public engine::TouchDelegate {
public:
    // A zero-sized rectangle covers the whole window from (0, 0).
    GameCustom(const engine::Rect& rect, int defaultTouchPriority, bool invalidTouchPriority);
    ~GameCustom() override;

    // The swallow flag given to the touch dispatcher.
    virtual bool getInvalidTouchPriority() const { return m_invalidTouchPriority; }
    virtual void setInvalidTouchPriority(bool swallow);
    virtual int getDefaultTouchPriority() const { return m_defaultTouchPriority; }
    virtual void setDefaultTouchPriority(int priority);
    virtual engine::Rect getViewRect() const { return m_viewRect; }
    virtual void setViewRect(const engine::Rect& rect) { m_viewRect = rect; }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void onEnter() override;
    void onExit() override;

private:
    void reregister();

    engine::Rect m_viewRect;
    int m_defaultTouchPriority = 0;
    bool m_invalidTouchPriority = false;
};
