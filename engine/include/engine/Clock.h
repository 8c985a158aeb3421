#pragma once
// The one clock of the process. Virtual by default: time moves only when advance() is called
// (tests, headless runs). A host can switch it to real time. Everything reads time here.

#include <mutex>

namespace engine {

struct TimeOfDay {
    long sec = 0;
    long usec = 0;
};

class Clock {
public:
    Clock();
    bool isVirtual() const;
    // Switching keeps now() continuous.
    void setVirtual(bool isVirtual);
    // Monotonic seconds since the clock was made.
    double now() const;
    // Moves virtual time forward; ignored (with a hint) on a real clock.
    void advance(double seconds);
    // Wall-clock reading: in virtual mode a fixed base (setTimeOfDayBase) plus now().
    TimeOfDay timeOfDay() const;
    void setTimeOfDayBase(long epochSeconds);
    // Milliseconds of now(), for tap guards and similar.
    long long nowMillis() const;

private:
    double realNow() const;
    mutable std::mutex m_mutex;
    bool m_virtual = true;
    double m_virtualNow = 0;
    double m_realOffset = 0;
    long m_dayBase;
};

} // namespace engine
