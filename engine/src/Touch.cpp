/*
 * The first report makes previous equal to current and fixes the start; each later one shifts
 * current into previous.
 */
#include "engine/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Point& view, const Point& gl) {
    m_id = id;
    m_previousView = m_started ? m_view : view;
    m_previousLocation = m_started ? m_location : gl;
    m_view = view;
    m_location = gl;
    if (!m_started) {
        m_startLocation = gl;
        m_started = true;
    }
}

} // namespace engine
