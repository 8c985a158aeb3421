/*
 * Routes touches and key presses to registered delegates. A touch is offered to the targeted
 * handlers in list order, and whatever no swallowing handler claimed then goes as one batch to the
 * standard handlers. The claim made at the began phase decides who receives the later phases of
 * that touch, unless stealTouch moves it. Both dispatchers lock their list while they call
 * delegates, queue the changes made meanwhile in m_pending, and replay them in order after
 * unlocking, so the loops never see the list change under them.
 */
#include "engine/TouchDispatcher.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

struct TouchDispatcher::Handler {
    TouchDelegate* delegate = nullptr;
    Object* object = nullptr; // retained when the delegate is an engine object
    int priority = 0;
    bool targeted = true;
    bool swallows = false;
    // Set when a removal arrives during a lock: the entry stays in the list until the queue is
    // replayed, but is passed over from then on.
    bool removed = false;
    // Touches accepted at the began phase and not yet ended, cancelled or stolen. They are matched
    // by address and not retained, so a touch must keep the same object through its phases.
    std::vector<Touch*> claimed;
};

// One registration change, applied at once or queued. Callers fill it by position in braces, so
// the order of the fields matters.
struct TouchDispatcher::Change {
    enum Kind { Add, Remove, RemoveAll, SetPriority } kind;
    TouchDelegate* delegate = nullptr;
    int priority = 0;
    bool targeted = true;
    bool swallows = false;
};

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() {
    // Unlocked with an empty queue, removeAllDelegates applies at once and gives back the retained
    // delegates.
    m_locked = false;
    m_pending.clear();
    removeAllDelegates();
}

std::vector<std::unique_ptr<TouchDispatcher::Handler>>::iterator TouchDispatcher::findHandler(TouchDelegate* d) {
    return std::find_if(m_handlers.begin(), m_handlers.end(),
                        [d](const std::unique_ptr<Handler>& h) { return h->delegate == d; });
}

std::vector<std::unique_ptr<TouchDispatcher::Handler>>::const_iterator
TouchDispatcher::findHandler(TouchDelegate* d) const {
    return std::find_if(m_handlers.begin(), m_handlers.end(),
                        [d](const std::unique_ptr<Handler>& h) { return h->delegate == d; });
}

void TouchDispatcher::insertHandler(std::unique_ptr<Handler> h) {
    // Targeted before standard; within each, by priority, and the latest registration first among equals:
    // a layer registers before its children, so what it holds is asked before it at its own priority.
    auto pos = std::find_if(m_handlers.begin(), m_handlers.end(), [&](const std::unique_ptr<Handler>& x) {
        // A new standard handler gets false here and so passes over the whole targeted block.
        if (x->targeted != h->targeted)
            return h->targeted; // a targeted one goes before the first standard one
        // Lower numbers are asked first. With priorities 0 and 5 listed, a new 0 lands before the
        // old 0, and a new 3 lands between them.
        return x->priority >= h->priority;
    });
    m_handlers.insert(pos, std::move(h));
}

void TouchDispatcher::apply(const Change& c) {
    switch (c.kind) {
    case Change::Add: {
        if (findHandler(c.delegate) != m_handlers.end()) {
            log("engine: TouchDispatcher: delegate already registered; hint: removeDelegate first");
            return;
        }
        auto h = std::make_unique<Handler>();
        h->delegate = c.delegate;
        // A delegate that is not an Object leaves this null: nothing keeps it alive, so it must be
        // removed before it is destroyed.
        h->object = dynamic_cast<Object*>(c.delegate);
        if (h->object)
            h->object->retain();
        h->priority = c.priority;
        h->targeted = c.targeted;
        h->swallows = c.swallows;
        insertHandler(std::move(h));
        return;
    }
    case Change::Remove: {
        auto it = findHandler(c.delegate);
        if (it == m_handlers.end())
            return;
        // Taken out of the list before the release, which may destroy the delegate and run code
        // that calls back into this dispatcher.
        std::unique_ptr<Handler> h = std::move(*it);
        m_handlers.erase(it);
        if (h->object)
            h->object->release();
        return;
    }
    case Change::RemoveAll: {
        std::vector<std::unique_ptr<Handler>> all;
        // The list is already empty when the releases run, so a destructor that unregisters its
        // delegate cannot disturb the loop.
        all.swap(m_handlers);
        for (auto& h : all)
            if (h->object)
                h->object->release();
        return;
    }
    case Change::SetPriority: {
        auto it = findHandler(c.delegate);
        if (it == m_handlers.end()) {
            log("engine: TouchDispatcher::setPriority: delegate not registered");
            return;
        }
        // The same Handler is reinserted, so its claims, its retain and its swallow flag survive
        // the move. It becomes the first among equals at the new priority.
        std::unique_ptr<Handler> h = std::move(*it);
        m_handlers.erase(it);
        h->priority = c.priority;
        insertHandler(std::move(h));
        return;
    }
    }
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate)
        return;
    // A queued change holds a bare pointer; the retain comes only when it is applied, so the
    // delegate must live until then.
    Change c{Change::Add, delegate, priority, true, swallowsTouches};
    if (m_locked)
        m_pending.push_back(c);
    else
        apply(c);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    if (!delegate)
        return;
    Change c{Change::Add, delegate, priority, false, false};
    if (m_locked)
        m_pending.push_back(c);
    else
        apply(c);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate)
        return;
    Change c{Change::Remove, delegate};
    if (!m_locked) {
        apply(c);
        return;
    }
    // Marked now so that the running dispatch stops calling it, while the handler and its retain
    // stay until the replay.
    auto it = findHandler(delegate);
    if (it != m_handlers.end())
        (*it)->removed = true;
    // Queued even when no handler is found, since an add queued earlier in the same dispatch has
    // to be undone by it.
    m_pending.push_back(c);
}

void TouchDispatcher::removeAllDelegates() {
    Change c{Change::RemoveAll};
    if (!m_locked) {
        apply(c);
        return;
    }
    for (auto& h : m_handlers)
        h->removed = true;
    m_pending.push_back(c);
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    Change c{Change::SetPriority, delegate, priority};
    if (m_locked)
        m_pending.push_back(c);
    else
        apply(c);
}

// A delegate whose add is still queued counts as unregistered, and one marked for removal does
// too.
bool TouchDispatcher::isRegistered(TouchDelegate* delegate) const {
    auto it = findHandler(delegate);
    return it != m_handlers.end() && !(*it)->removed;
}

// Returns 0 for an unknown delegate, which is also a valid priority; isRegistered tells them
// apart. A queued setPriority does not show yet.
int TouchDispatcher::getPriority(TouchDelegate* delegate) const {
    auto it = findHandler(delegate);
    if (it == m_handlers.end()) {
        log("engine: TouchDispatcher::getPriority: delegate not registered");
        return 0;
    }
    return (*it)->priority;
}

// Moves a touch to the thief and cancels it for the other targeted handlers that had claimed it. A
// thief without a targeted handler still makes the others lose it.
void TouchDispatcher::stealTouch(Touch* touch, TouchDelegate* thief) {
    if (!touch || !thief)
        return;
    Event event;
    touch->retain();
    // Collected first: a cancelled delegate may unregister (deferred) or act on others.
    std::vector<TouchDelegate*> losers;
    for (auto& h : m_handlers) {
        if (!h->targeted || h->delegate == thief)
            continue;
        auto it = std::find(h->claimed.begin(), h->claimed.end(), touch);
        if (it == h->claimed.end())
            continue;
        h->claimed.erase(it);
        if (!h->removed)
            losers.push_back(h->delegate);
    }
    auto mine = findHandler(thief);
    // The claim is added only if missing, so a touch stays listed once per handler and a single
    // erase ends it.
    if (mine != m_handlers.end() && (*mine)->targeted &&
        std::find((*mine)->claimed.begin(), (*mine)->claimed.end(), touch) == (*mine)->claimed.end())
        (*mine)->claimed.push_back(touch);
    // Inside a dispatch the lock was already held and is left so, and the outer dispatch replays
    // the queue. Outside one, this call locks and replays itself.
    bool wasLocked = m_locked;
    m_locked = true;
    for (TouchDelegate* d : losers)
        d->ccTouchCancelled(touch, &event);
    m_locked = wasLocked;
    if (!m_locked) {
        std::vector<Change> pending;
        pending.swap(m_pending);
        for (const Change& c : pending)
            apply(c);
    }
    touch->release();
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& t) {
    dispatch(t, Phase::Began);
}
void TouchDispatcher::touchesMoved(const std::vector<Touch*>& t) {
    dispatch(t, Phase::Moved);
}
void TouchDispatcher::touchesEnded(const std::vector<Touch*>& t) {
    dispatch(t, Phase::Ended);
}
void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& t) {
    dispatch(t, Phase::Cancelled);
}

void TouchDispatcher::dispatch(const std::vector<Touch*>& touches, Phase phase) {
    // Touches that arrive while a delegate is being called are dropped, not queued.
    if (!m_dispatchEvents || touches.empty() || m_locked)
        return;
    m_locked = true;
    Event event;
    // A member buffer: dispatches never nest (see m_locked), and a touch allocates nothing.
    std::vector<Touch*>& unswallowed = m_unswallowed;
    unswallowed.assign(touches.begin(), touches.end());
    for (Touch* touch : touches) {
        touch->retain();
        for (std::size_t i = 0; i < m_handlers.size(); ++i) {
            Handler& h = *m_handlers[i];
            // Targeted handlers come first in the list, so the first standard one ends the search.
            if (!h.targeted)
                break;
            if (h.removed)
                continue;
            bool claimed = false;
            if (phase == Phase::Began) {
                claimed = h.delegate->ccTouchBegan(touch, &event);
                // A delegate that unregistered itself inside the call gets no claim, though its
                // answer still counts for swallowing below.
                if (claimed && !h.removed)
                    h.claimed.push_back(touch);
            } else {
                auto it = std::find(h.claimed.begin(), h.claimed.end(), touch);
                if (it != h.claimed.end()) {
                    claimed = true;
                    // Erased before the callback, because the delegate may call stealTouch, which
                    // changes this vector and would invalidate the iterator.
                    if (phase != Phase::Moved)
                        h.claimed.erase(it);
                    if (phase == Phase::Moved)
                        h.delegate->ccTouchMoved(touch, &event);
                    else if (phase == Phase::Ended)
                        h.delegate->ccTouchEnded(touch, &event);
                    else
                        h.delegate->ccTouchCancelled(touch, &event);
                }
            }
            if (claimed && h.swallows) {
                // With touches A and B, if a swallowing handler claims A, later handlers are not
                // asked about A and the standard ones receive only B.
                std::erase(unswallowed, touch);
                break;
            }
        }
        touch->release();
    }
    if (!unswallowed.empty()) {
        for (std::size_t i = 0; i < m_handlers.size(); ++i) {
            Handler& h = *m_handlers[i];
            if (h.targeted || h.removed)
                continue;
            switch (phase) {
            case Phase::Began:
                h.delegate->ccTouchesBegan(unswallowed, &event);
                break;
            case Phase::Moved:
                h.delegate->ccTouchesMoved(unswallowed, &event);
                break;
            case Phase::Ended:
                h.delegate->ccTouchesEnded(unswallowed, &event);
                break;
            case Phase::Cancelled:
                h.delegate->ccTouchesCancelled(unswallowed, &event);
                break;
            }
        }
    }
    m_locked = false;
    std::vector<Change> pending;
    // Swapped out first, since applying a change can release a delegate whose destructor calls
    // back and alters the list again.
    pending.swap(m_pending);
    for (const Change& c : pending)
        apply(c);
}

// ---- keypad ----

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate)
        return;
    if (m_locked) {
        m_pending.emplace_back(delegate, true);
        return;
    }
    // Duplicates are checked when the add takes effect, so queued adds pass through here too.
    // Delegates are not retained.
    if (std::find(m_delegates.begin(), m_delegates.end(), delegate) == m_delegates.end())
        m_delegates.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    if (m_locked) {
        m_pending.emplace_back(delegate, false);
        return;
    }
    std::erase(m_delegates, delegate);
}

void KeypadDispatcher::removeAllDelegates() {
    if (m_locked) {
        // One removal is queued for each listed delegate, so an add queued after this call
        // survives the replay.
        for (KeypadDelegate* d : m_delegates)
            m_pending.emplace_back(d, false);
        return;
    }
    m_delegates.clear();
}

bool KeypadDispatcher::dispatchKeypad(Key key) {
    if (m_locked)
        return false;
    m_locked = true;
    // Changes wait in m_pending while locked, so the list holds still without a copy.
    for (KeypadDelegate* d : m_delegates) {
        bool removed =
            std::any_of(m_pending.begin(), m_pending.end(), [d](const auto& p) { return p.first == d && !p.second; });
        if (removed)
            continue;
        if (key == Key::Back)
            d->keyBackClicked();
        else
            d->keyMenuClicked();
    }
    m_locked = false;
    // Read before the replay, so a sole delegate that removes itself on the key still makes this
    // return true.
    bool delivered = !m_delegates.empty();
    auto pending = std::move(m_pending);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new
    // changes can be queued.
    m_pending.clear();
    for (auto& [d, add] : pending) {
        if (add)
            addDelegate(d);
        else
            removeDelegate(d);
    }
    return delivered;
}

} // namespace engine
