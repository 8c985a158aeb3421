#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>

namespace engine {

namespace {
// A removed action is stopped so it can restore what it changed and cut short a sequence
// that is running the callback which removed it.
void stopAndRelease(Action* action) {
    if (action->getTarget())
        action->stop();
    action->release();
}
} // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::find(Node* target) {
    for (auto& e : m_entries)
        if (e.target == target)
            return &e;
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(Node* target) const {
    return const_cast<ActionManager*>(this)->find(target);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("engine: ActionManager::addAction needs an action and a target");
        return;
    }
    Entry* e = find(target);
    if (!e) {
        target->retain();
        m_entries.push_back(Entry{target, {}, paused});
        e = &m_entries.back();
    }
    if (std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end()) {
        log("engine: ActionManager::addAction: action already running; hint: clone() it to run it twice");
        return;
    }
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::dropEntry(std::size_t index) {
    Node* target = m_entries[index].target;
    std::vector<Action*> actions = std::move(m_entries[index].actions);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    for (Action* a : actions)
        if (a)
            a->release();
    target->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    for (auto& e : m_entries) {
        auto it = std::find(e.actions.begin(), e.actions.end(), action);
        if (it == e.actions.end())
            continue;
        *it = nullptr;
        stopAndRelease(action);
        break;
    }
    if (!m_updating)
        update(-1);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e)
        return;
    for (auto& a : e->actions)
        if (a && a->getTag() == tag) {
            Action* victim = a;
            a = nullptr;
            stopAndRelease(victim);
            break;
        }
    if (!m_updating)
        update(-1);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (!e)
        return;
    std::vector<Action*> actions;
    for (auto& a : e->actions) {
        if (a)
            actions.push_back(a);
        a = nullptr;
    }
    for (Action* a : actions)
        stopAndRelease(a);
    if (!m_updating)
        update(-1);
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (auto& e : m_entries)
        targets.push_back(e.target);
    for (Node* t : targets)
        removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    const Entry* e = find(target);
    if (!e)
        return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag)
            return a;
    return nullptr;
}

unsigned int ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    const Entry* e = find(target);
    if (!e)
        return 0;
    return static_cast<unsigned int>(std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target))
        e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target))
        e->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
    const Entry* e = find(target);
    return e && e->paused;
}

void ActionManager::stepAction(std::size_t entry, std::size_t slot, float dt) {
    Action* a = m_entries[entry].actions[slot];
    if (!a)
        return;
    a->retain();
    a->step(dt);
    // The step may have stopped it, or put another action in its slot.
    if (m_entries[entry].actions[slot] == a && a->isDone()) {
        a->stop();
        if (m_entries[entry].actions[slot] == a) {
            m_entries[entry].actions[slot] = nullptr;
            a->release();
        }
    }
    a->release();
}

// dt < 0 only compacts (used after removals outside a frame).
void ActionManager::update(float dt) {
    if (dt >= 0 && !m_updating) {
        m_updating = true;
        // While stepping, entries and action lists only grow (compaction waits for the end), so
        // indices stay valid even when the vectors move; what is added now starts next frame.
        std::size_t entryCount = m_entries.size();
        for (std::size_t t = 0; t < entryCount; ++t) {
            if (m_entries[t].paused)
                continue;
            std::size_t count = m_entries[t].actions.size();
            for (std::size_t i = 0; i < count; ++i)
                stepAction(t, i, dt);
        }
        m_updating = false;
    }
    if (m_updating)
        return;
    // Compact: drop finished slots and targets with nothing left. Releasing a target may run its
    // destructor, which calls back into here; dropEntry works on a fresh index each time.
    for (auto& e : m_entries)
        std::erase(e.actions, nullptr);
    for (;;) {
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.actions.empty(); });
        if (it == m_entries.end())
            break;
        dropEntry(static_cast<std::size_t>(it - m_entries.begin()));
    }
}

} // namespace engine
