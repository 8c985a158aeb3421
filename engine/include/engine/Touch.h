#pragma once
// One finger on the screen: its id and its locations in window pixels (y down) and in design
// space (y up, what game code uses).

#include "engine/Geometry.h"
#include "engine/Object.h"

#include <vector>

namespace engine {

class Touch : public Object {
public:
    int getID() const { return m_id; }
    Point getLocation() const { return m_location; }
    Point getPreviousLocation() const { return m_previousLocation; }
    Point getStartLocation() const { return m_startLocation; }
    Point getDelta() const { return m_location - m_previousLocation; }
    Point getLocationInView() const { return m_view; }
    Point getPreviousLocationInView() const { return m_previousView; }

    // Called by the director as the finger moves.
    void setTouchInfo(int id, const Point& view, const Point& gl);

private:
    int m_id = 0;
    bool m_started = false;
    Point m_view, m_previousView;
    Point m_location, m_previousLocation, m_startLocation;
};

class Event {};

// A delegate gets either single touches (targeted) or sets of touches (standard).
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    // Return true to claim the touch: only claimers get its moved, ended and cancelled.
    virtual bool ccTouchBegan(Touch*, Event*) { return false; }
    virtual void ccTouchMoved(Touch*, Event*) {}
    virtual void ccTouchEnded(Touch*, Event*) {}
    virtual void ccTouchCancelled(Touch*, Event*) {}
    virtual void ccTouchesBegan(const std::vector<Touch*>&, Event*) {}
    virtual void ccTouchesMoved(const std::vector<Touch*>&, Event*) {}
    virtual void ccTouchesEnded(const std::vector<Touch*>&, Event*) {}
    virtual void ccTouchesCancelled(const std::vector<Touch*>&, Event*) {}
};

} // namespace engine
