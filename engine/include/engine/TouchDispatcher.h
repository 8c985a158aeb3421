#pragma once
// Routes touches to delegates. Targeted delegates are asked in priority order (lower first; among
// equal priorities the latest registered first, and a changed priority counts as a new
// registration); a claim by a swallowing delegate hides the touch
// from every later one. Standard delegates come after and get the touches nobody swallowed.
// Registrations made during a dispatch take effect after it; delegates that are engine
// objects are retained while registered.

#include "engine/Touch.h"

#include <memory>
#include <vector>

namespace engine {

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();

    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool isRegistered(TouchDelegate* delegate) const;
    // Priority of a registered delegate; 0 and a hint when it is not registered.
    int getPriority(TouchDelegate* delegate) const;
    void setDispatchEvents(bool on) { m_dispatchEvents = on; }
    bool isDispatchEvents() const { return m_dispatchEvents; }

    // Takes a touch away from every other targeted delegate that claimed it: each gets
    // ccTouchCancelled now, and `thief` becomes a claimer if it was not. Safe during a dispatch.
    void stealTouch(Touch* touch, TouchDelegate* thief);

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler;
    struct Change;
    void dispatch(const std::vector<Touch*>& touches, Phase phase);
    void apply(const Change& change);
    void insertHandler(std::unique_ptr<Handler> handler);
    std::vector<std::unique_ptr<Handler>>::iterator findHandler(TouchDelegate* delegate);
    std::vector<std::unique_ptr<Handler>>::const_iterator findHandler(TouchDelegate* delegate) const;

    std::vector<std::unique_ptr<Handler>> m_handlers; // targeted first, then standard; each by priority
    std::vector<Change> m_pending;
    std::vector<Touch*> m_unswallowed;
    bool m_locked = false;
    bool m_dispatchEvents = true;
};

// Back and menu keys, delivered to every registered delegate.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    enum class Key { Back, Menu };
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool dispatchKeypad(Key key);

private:
    std::vector<KeypadDelegate*> m_delegates;
    std::vector<std::pair<KeypadDelegate*, bool>> m_pending; // (delegate, add)
    bool m_locked = false;
};

} // namespace engine
