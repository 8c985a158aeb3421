/*
 * Supplies engine time from a steady clock or from a virtual one that moves only through
 * advance(). A mutex guards the mode, the offset and the virtual time.
 */
#include "engine/Clock.h"

#include "engine/Log.h"

#include <chrono>
#include <cmath>
#include <sys/time.h>

namespace engine {

namespace {
// 2026-01-01 00:00:00 UTC: a fixed wall-clock start keeps virtual runs repeatable.
constexpr long kDefaultDayBase = 1767225600;
} // namespace

Clock::Clock() : m_dayBase(kDefaultDayBase) {}

double Clock::realNow() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool Clock::isVirtual() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_virtual;
}

void Clock::setVirtual(bool isVirtual) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (isVirtual == m_virtual)
        return;
    // Either switch keeps now() continuous. Going virtual at 500 and advancing by 10 gives 510;
    // going real when realNow() is 530 sets the offset to 20, so now() is still 510.
    if (isVirtual) {
        m_virtualNow = realNow() - m_realOffset;
    } else {
        m_realOffset = realNow() - m_virtualNow;
    }
    m_virtual = isVirtual;
}

double Clock::now() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_virtual ? m_virtualNow : realNow() - m_realOffset;
}

void Clock::advance(double seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_virtual) {
        log("engine: Clock::advance on a real clock ignored; hint: call setVirtual(true) first");
        return;
    }
    // Zero, negative and NaN steps are dropped, so virtual time cannot run backwards.
    if (seconds > 0)
        m_virtualNow += seconds;
}

TimeOfDay Clock::timeOfDay() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Real mode reports the system's wall clock and ignores m_dayBase.
    if (!m_virtual) {
        timeval tv{};
        gettimeofday(&tv, nullptr);
        return {static_cast<long>(tv.tv_sec), static_cast<long>(tv.tv_usec)};
    }
    // A virtual time of 12.25 gives m_dayBase + 12 seconds and 250000 microseconds.
    double whole = std::floor(m_virtualNow);
    return {m_dayBase + static_cast<long>(whole), static_cast<long>((m_virtualNow - whole) * 1e6)};
}

void Clock::setTimeOfDayBase(long epochSeconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dayBase = epochSeconds;
}

long long Clock::nowMillis() const {
    // Takes no lock itself: now() locks m_mutex, and std::mutex is not recursive.
    return static_cast<long long>(std::llround(now() * 1000.0));
}

} // namespace engine
