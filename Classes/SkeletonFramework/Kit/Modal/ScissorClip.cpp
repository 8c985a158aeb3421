/*
 * Works out a node's clip rectangle and puts the drawing of its subtree between a scissor push and
 * its matching pop.
 */
#include "SkeletonFramework/Kit/Modal/ScissorClip.h"

#include "engine/Renderer.h"

#include <cmath>

using namespace engine;

namespace scissor_clip {

Rect clipRectOf(const Node* node) {
    Point origin = node->convertToWorldSpace(Point(0, 0));
    const Size& size = node->getContentSize();
    // Cuts toward zero, not down: 10.7 becomes 10 and -3.7 becomes -3.
    return Rect(std::trunc(origin.x), std::trunc(origin.y), std::trunc(size.width), std::trunc(size.height));
}

void visitClipped(Node* node, void (*visitContent)(Node*)) {
    Renderer* renderer = Renderer::current();
    if (!renderer) {
        visitContent(node);
        return;
    }
    renderer->pushScissor(clipRectOf(node));
    visitContent(node);
    renderer->popScissor();
}

} // namespace scissor_clip
