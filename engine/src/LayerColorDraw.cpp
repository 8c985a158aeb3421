/*
 * Draws a colour layer as one solid rectangle of its content size, and draws nothing without a
 * current renderer.
 */
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace engine {

void LayerColor::draw() {
    Renderer* renderer = Renderer::current();
    if (!renderer)
        return;
    Color4B color{m_color.r, m_color.g, m_color.b, m_opacity};
    renderer->drawSolidRect(Rect(PointZero, m_contentSize), color, kBlendNonPremultiplied, "LayerColor", m_tag);
}

} // namespace engine
