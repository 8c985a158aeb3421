#pragma once
// Named notifications: observers register a target and a member function for a name (and
// optionally a sender); posting calls every matching observer. Targets are not retained:
// an observer removes itself before it goes away. Changes during a post apply at once but
// never call an observer removed earlier in the same post.

#include "engine/Selectors.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
public:
    static NotificationCenter* getInstance();
    static void purge();

    void addObserver(Object* target, SEL_CallFuncO selector, const std::string& name, Object* sender);
    void removeObserver(Object* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(Object* target);
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Object* sender);
    unsigned int observerCount() const { return static_cast<unsigned int>(m_observers.size()); }

private:
    struct Observer {
        Object* target;
        SEL_CallFuncO selector;
        std::string name;
        Object* sender;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Observer>> m_observers;
};

} // namespace engine
