#pragma once
// A screen's two base layers: a transparent full-window layer (tag 0) under everything, and the content
// layer the screen builds on. Never fails for a live screen node.

#include "engine/Geometry.h"

namespace engine {
class Node;
}

namespace screen_kit {

// Adds both layers to `screen`: the content layer, under `contentTag` (also its z), is `heightCut` points
// lower than the window and its centre `lift` points above the window's centre. Returns the content layer.
engine::Node* addBaseLayers(engine::Node* screen, float heightCut, float lift, const engine::Color4B& colour,
                            int contentTag);

} // namespace screen_kit
