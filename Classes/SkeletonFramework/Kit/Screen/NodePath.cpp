/*
 * Steps down the tree by tag; the null check in child carries a missing step through to the end of
 * at, and an empty path returns the start.
 */
#include "SkeletonFramework/Kit/Screen/NodePath.h"

#include "engine/Node.h"

using namespace engine;

namespace screen_kit {

Node* child(Node* node, int tag) {
    return node != nullptr ? node->getChildByTag(tag) : nullptr;
}

Node* at(Node* from, std::initializer_list<int> tags) {
    for (int tag : tags)
        from = child(from, tag);
    return from;
}

int tagOf(Object* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    return node != nullptr ? node->getTag() : -1;
}

} // namespace screen_kit
