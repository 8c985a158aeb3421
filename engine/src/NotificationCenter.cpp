/*
 * Keeps a list of observer records and calls those whose name and sender match when a notification
 * is posted. Posting walks a copy of the list, while removal clears an alive flag that the copy
 * shares, so a callback can add or remove observers in the middle of a post. One instance is
 * created on first use and lasts until it is purged.
 */
#include "engine/NotificationCenter.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

namespace {
NotificationCenter* g_center = nullptr;
}

NotificationCenter* NotificationCenter::getInstance() {
    if (!g_center)
        g_center = new NotificationCenter();
    return g_center;
}

void NotificationCenter::purge() {
    delete g_center;
    g_center = nullptr;
}

void NotificationCenter::addObserver(Object* target, SEL_CallFuncO selector, const std::string& name, Object* sender) {
    if (!target || !selector) {
        log("engine: NotificationCenter::addObserver needs a target and a selector");
        return;
    }
    for (auto& o : m_observers)
        if (o->alive && o->target == target && o->name == name)
            return; // one registration per target and name
    m_observers.push_back(std::make_shared<Observer>(Observer{target, selector, name, sender}));
}

void NotificationCenter::removeObserver(Object* target, const std::string& name) {
    for (auto& o : m_observers)
        if (o->target == target && o->name == name)
            o->alive = false;
    std::erase_if(m_observers, [](const std::shared_ptr<Observer>& o) { return !o->alive; });
}

int NotificationCenter::removeAllObservers(Object* target) {
    int removed = 0;
    for (auto& o : m_observers)
        if (o->target == target && o->alive) {
            o->alive = false;
            ++removed;
        }
    std::erase_if(m_observers, [](const std::shared_ptr<Observer>& o) { return !o->alive; });
    return removed;
}

void NotificationCenter::postNotification(const std::string& name) {
    postNotification(name, nullptr);
}

void NotificationCenter::postNotification(const std::string& name, Object* sender) {
    // The shared pointers keep each record valid after a callback erases it from m_observers. An
    // observer added by a callback is first called on the next post.
    std::vector<std::shared_ptr<Observer>> snapshot = m_observers;
    for (auto& o : snapshot) {
        if (!o->alive || o->name != name)
            continue;
        // An observer registered without a sender accepts posts from any sender.
        if (o->sender && o->sender != sender)
            continue;
        (o->target->*(o->selector))(sender);
    }
}

} // namespace engine
