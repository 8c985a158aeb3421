#pragma once
// Steps every running action once per frame. Targets and actions are retained while running;
// an action that finishes is removed after its last step, so its final callback still finds it
// by tag. Adding or stopping actions from inside a step is safe.

#include "engine/Object.h"

#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager : public Object {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    unsigned int numberOfRunningActionsInTarget(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<Action*> actions;
        bool paused = false;
    };
    Entry* find(Node* target);
    const Entry* find(Node* target) const;
    void dropEntry(std::size_t index);
    void stepAction(std::size_t entry, std::size_t slot, float dt);
    std::vector<Entry> m_entries;
    bool m_updating = false;
};

} // namespace engine
