#pragma once
// Finding nodes of a screen by their tags. A missing step gives null (or -1 for a tag), never a crash:
// screens look up nodes that a reply or the tutorial may already have removed.

#include <initializer_list>

namespace engine {
class Node;
class Object;
} // namespace engine

namespace screen_kit {

// The node's child with that tag; null for a null node.
engine::Node* child(engine::Node* node, int tag);
// The node at the path of tags; null when a step is missing.
engine::Node* at(engine::Node* from, std::initializer_list<int> tags);
// The tag of a node that is an engine object (a button's sender); -1 when none.
int tagOf(engine::Object* sender);

} // namespace screen_kit
