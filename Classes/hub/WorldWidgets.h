#pragma once
// The small builders the hub's bars and pop-menus share. Missing art never fails: a missing picture or
// frame gives an empty node of its placeholder size, so the layout and the buttons keep working.

#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Selectors.h"

#include <string>

class Button;
namespace engine {
class Node;
}

namespace world_widgets {

// The high-resolution name of a packaged file.
std::string hiRes(const char* name, const char* extension = "png");
// An atlas frame, or an empty node of its placeholder size.
engine::Node* frameOr(const std::string& frame, const std::string& plist);
// A packaged picture (high-resolution name), or an empty node of its placeholder size.
engine::Node* picture(const char* name);
void centreIn(engine::Node* child, engine::Node* parent);
// A button whose normal image is `face`, at the hub's control priority unless told otherwise.
Button* frameButton(engine::Object* target, engine::SEL_MenuHandler handler, engine::Node* face, int priority);
Button* frameButton(engine::Object* target, engine::SEL_MenuHandler handler, engine::Node* face);
void place(engine::Node* child, engine::Point anchor, engine::Point at);

} // namespace world_widgets
