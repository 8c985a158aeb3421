#pragma once
// Text labels for screens in the UI font: plain in a colour, or outlined in black, and the refill of a
// plain label's text. Null only when the engine cannot make a label.

#include "engine/Geometry.h"
#include "engine/LabelTTF.h"

#include <string>

namespace screen_kit {

engine::LabelTTF* label(const std::string& text, float size, const engine::Color3B& colour);
// Sets a plain label's text; nothing for a null node or one that is not a plain label.
void setText(engine::Node* node, const std::string& text);
// Outlined in black; a plain label if the outlined one cannot be made.
engine::Node* outlined(const std::string& text, float size, const engine::Color3B& colour);

} // namespace screen_kit
