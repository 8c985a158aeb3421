#pragma once
// What the battle-mode screens share: the value form (an icon with its number right of it) and its refill,
// the explanation panel over a mode screen, and the popups' touch priority. Missing art keeps the
// placeholder sizes; nothing here fails.

#include "engine/Geometry.h"

#include <string>

namespace engine {
class Node;
} // namespace engine

namespace modes_kit {

// What opens over a mode screen (popups, panels) swallows at the screen's button priority: opened later,
// it is asked before the screen under it.
inline constexpr int kPopupTouchPriority = -129;

// The icon centred (tag 0; scaled 0.6 when small) and the value in `digitImage` right of it (tag 1).
engine::Node* makeValueForm(const char* icon, const char* digitImage, int value, bool small);
// Replaces a value form's number; nothing for a null node.
void setNorValueForm(engine::Node* form, int value);
// The explanation panel over a mode screen on the hub's panel layer: `count` paragraphs from the keys
// made of `keyFormat` (one %d), the title text and its picture; bottom bar only while it is up.
void showExplainPanel(const char* keyFormat, int count, const char* titleKey, const char* titlePicture);

} // namespace modes_kit
