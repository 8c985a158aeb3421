#pragma once
// One countdown of the timer manager: it ticks while active, calls back its target with its node and
// the remaining time on every tick, and once more, with the time at 0, when it runs out. It keeps its
// target and node alive while it exists.

#include "engine/Node.h"
#include "engine/Object.h"

// A member function of the target; the remaining time may be changed through the pointer.
using SEL_TimerHandler = void (engine::Object::*)(engine::Node*, float*);
#define timer_selector(s) static_cast<SEL_TimerHandler>(&s)

class TimerStruct : public engine::Object {
public:
    // Autoreleased. wholeSeconds: the remaining time falls by whole seconds as they pass.
    static TimerStruct* create(int id, float time, engine::Object* target, SEL_TimerHandler callback,
                               engine::Node* node = nullptr, bool wholeSeconds = false);
    TimerStruct(int id, float time, engine::Object* target, SEL_TimerHandler callback, engine::Node* node,
                bool wholeSeconds);

    // Advances by dt; false once the time has run out (the callback has then seen 0).
    bool tick(float dt);

    bool active = true;
    int id;
    float time;
    float accumulated = 0;
    bool wholeSeconds;

    engine::Object* getTarget() const { return m_target.get(); }
    engine::Node* getNode() const { return m_node.get(); }

private:
    void call();

    engine::RefPtr<engine::Object> m_target;
    SEL_TimerHandler m_callback;
    engine::RefPtr<engine::Node> m_node;
};
