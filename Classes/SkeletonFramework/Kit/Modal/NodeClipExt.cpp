/*
 * Routes the node's drawing through the shared scissor helper; naming Node::visit keeps the call
 * from entering this override again.
 */
#include "SkeletonFramework/Kit/Modal/NodeClipExt.h"

#include "SkeletonFramework/Kit/Modal/ScissorClip.h"

using namespace engine;

NodeClipExt* NodeClipExt::create() {
    return createAutoreleased<NodeClipExt>();
}

bool NodeClipExt::init() {
    return true;
}

void NodeClipExt::visit() {
    if (!isVisible())
        return;
    scissor_clip::visitClipped(this, [](Node* node) { node->Node::visit(); });
}
