/*
 * Counts one timer down and reports each step to its target through a member function pointer. The
 * owner calls tick with the frame time and drops the timer when it returns false.
 */
#include "app/TimerStruct.h"

#include <cmath>

TimerStruct* TimerStruct::create(int id, float time, engine::Object* target, SEL_TimerHandler callback,
                                 engine::Node* node, bool wholeSeconds) {
    auto* timer = new TimerStruct(id, time, target, callback, node, wholeSeconds);
    timer->autorelease();
    return timer;
}

TimerStruct::TimerStruct(int id, float time, engine::Object* target, SEL_TimerHandler callback, engine::Node* node,
                         bool wholeSeconds)
    : id(id), time(time), wholeSeconds(wholeSeconds), m_target(target), m_callback(callback), m_node(node) {}

bool TimerStruct::tick(float dt) {
    accumulated += dt;
    if (wholeSeconds) {
        // Below a full second the callback is not called either.
        if (accumulated < 1.0f)
            return true;
        // Every second that a long frame held counts, not only the first.
        const float seconds = std::floor(accumulated);
        // With 2.3 accumulated and 10 left, time becomes 8 and 0.3 carries over to later ticks.
        accumulated -= seconds;
        time -= seconds;
    } else {
        time -= dt;
    }
    if (time > 0) {
        call();
        return true;
    }
    // An overshoot such as -0.2 is reported as exactly 0.
    time = 0;
    call();
    return false;
}

void TimerStruct::call() {
    if (m_target && m_callback)
        (m_target.get()->*m_callback)(m_node.get(), &time);
}
