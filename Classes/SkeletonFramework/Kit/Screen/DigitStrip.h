#pragma once
// Numbers drawn from a digit-strip picture: `glyphs` equal cells side by side from "0" (an eleventh cell is
// ':'). Without the picture the text is a plain UI-font label of `fallbackSize`, so it still reads; null
// only when the engine cannot make a label.

#include <string>

namespace engine {
class Node;
}

namespace screen_kit {

engine::Node* digitStrip(const std::string& text, const char* image, int glyphs, float fallbackSize);

} // namespace screen_kit
