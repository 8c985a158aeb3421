#pragma once
// The world box of the widget a tutorial step points at, as the guide slots hold it: centred on a button's
// origin, where the kit button draws its pictures and takes its taps, and on any other node's content, which
// starts at its bottom-left. Empty for a null node.

#include "engine/Geometry.h"

namespace engine {
class Node;
} // namespace engine

namespace screen_kit {

engine::Rect guideBox(engine::Node* node);
// The node's box as it lies once the screen's pop-in has ended, whatever scale the pop-in has reached: a
// box stored mid-animation must still lie over the settled widget. A null screen gives guideBox.
engine::Rect settledGuideBox(engine::Node* node, engine::Node* screen);

} // namespace screen_kit
