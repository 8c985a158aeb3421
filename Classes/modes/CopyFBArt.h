#pragma once
// The small builders the campaign screens share: pictures and atlas frames that keep the layout's size
// without their art (the host's placeholder size for the name), halves of two-state pictures, and placing.

#include "engine/Geometry.h"

#include <initializer_list>
#include <string>

namespace engine {
class Node;
class Object;
class Sprite;
} // namespace engine

namespace copyfb_art {

engine::Size winSize();
// Half of what the window is wider than the 320-point design.
float sideMargin();
// Anchor in the middle (also for layers), placed at `at`.
void centre(engine::Node* node, const engine::Point& at);
// The atlas "name" (high-resolution `extension` picture and plist) into the sprite-frame cache.
void loadAtlas(const char* name, const char* extension);
// A frame of an atlas; null when missing.
engine::Sprite* atlasFrame(const std::string& frame, const char* atlas);
// The frame, or an empty node of the frame's placeholder size.
engine::Node* frameOr(const std::string& frame, const char* atlas);
// The high-resolution png "name", or an empty node of its placeholder size.
engine::Node* pictureOr(const char* name, const char* extension = "png");
// The right or left half of the high-resolution png "name" (an empty node of half its size without art).
engine::Node* halfPicture(const char* name, bool right);
// Shows the half of a two-state picture on an existing half (made by halfPicture).
void setHalf(engine::Node* half, const char* name, bool right);
// The node at the path of tags; null when a step is missing.
engine::Node* at(engine::Node* from, std::initializer_list<int> tags);
// The tag of a node that is an engine object (a button's sender); -1 when none.
int tagOf(engine::Object* sender);

} // namespace copyfb_art
