#pragma once
// What the battle-mode screens share: digits drawn from a digit-strip picture, the value form (an icon
// with its number right of it) and its refill. Missing art gives a plain label or an empty node of the
// placeholder size; nothing here fails.

#include <string>

namespace engine {
class Node;
}

namespace modes_kit {

// `text` drawn with the digit strip `image` (glyph width = image width / glyphs, first glyph "0"), or a
// plain label without the picture.
engine::Node* digits(const std::string& text, const char* image, int glyphs);
// The icon centred (tag 0; scaled 0.6 when small) and the value in `digitImage` right of it (tag 1).
engine::Node* makeValueForm(const char* icon, const char* digitImage, int value, bool small);
// Replaces a value form's number; nothing for a null node.
void setNorValueForm(engine::Node* form, int value);
// Hours, minutes and seconds as the countdowns show them; hours take as many digits as they need, a
// negative time shows as 00:00:00.
std::string clockText(int seconds);

} // namespace modes_kit
