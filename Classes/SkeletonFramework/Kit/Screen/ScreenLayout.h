#pragma once
// Placing nodes on a screen laid out for the 320-point design width: the window, its side margins,
// and anchoring. Nothing here fails; a null node is a programmer error and is
// logged and left alone.

#include "engine/Geometry.h"

namespace engine {
class Node;
}

namespace screen_kit {

inline constexpr float kDesignWidth = 320;

engine::Size winSize();
// Half of what the window is wider than the design width: where the design column starts.
float sideMargin();
// Anchor in the middle, counted for the position (also for layers); the position stays.
void anchorCentre(engine::Node* node);
// Anchor in the middle (counted for the position, also for layers), placed at `at`.
void centre(engine::Node* node, const engine::Point& at);
// Anchor in the middle, at the window's centre.
void centreOnWindow(engine::Node* node);
// Anchor in the middle, at the centre of the parent's content (a layer keeps ignoring its anchor).
void centreIn(engine::Node* child, const engine::Node* parent);
// Anchor at `anchor`, placed at `at` (a layer keeps ignoring its anchor).
void place(engine::Node* node, const engine::Point& anchor, const engine::Point& at);
// A form the size of its backing picture: a node anchored at `anchor` (counted for the position) with
// `back` centred in it under `tag`, also its z. A null picture gives an empty form.
engine::Node* formOn(engine::Node* back, const engine::Point& anchor, int tag);

} // namespace screen_kit
