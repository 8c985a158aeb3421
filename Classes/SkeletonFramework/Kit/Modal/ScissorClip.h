#pragma once
// The clipping rectangle shared by the clipping containers: a node's world origin and content
// size, each cut to whole points. No failure results.

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace scissor_clip {

engine::Rect clipRectOf(const engine::Node* node);
// Visits the node's subtree inside its clip; nested clips intersect and the enclosing one is
// back in force afterwards. Without a frame being drawn it just visits.
void visitClipped(engine::Node* node, void (*visitContent)(engine::Node*));

} // namespace scissor_clip
