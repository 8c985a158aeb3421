#pragma once
// What the battle-mode screens share: digits drawn from a digit-strip picture, the value form (an icon
// with its number right of it) and its refill. Missing art gives a plain label or an empty node of the
// placeholder size; nothing here fails.

#include "engine/Geometry.h"
#include "engine/Selectors.h"

#include <string>

namespace engine {
class Node;
class Object;
} // namespace engine

namespace modes_kit {

// What opens over a mode screen (popups, panels) swallows at the screen's button priority: opened later,
// it is asked before the screen under it.
inline constexpr int kPopupTouchPriority = -129;

// `text` drawn with the digit strip `image` (glyph width = image width / glyphs, first glyph "0"), or a
// plain label without the picture.
engine::Node* digits(const std::string& text, const char* image, int glyphs);
// The icon centred (tag 0; scaled 0.6 when small) and the value in `digitImage` right of it (tag 1).
engine::Node* makeValueForm(const char* icon, const char* digitImage, int value, bool small);
// Replaces a value form's number; nothing for a null node.
void setNorValueForm(engine::Node* form, int value);
// The explanation panel over a mode screen on the hub's panel layer: `count` paragraphs from the keys
// made of `keyFormat` (one %d), the title text and its picture; bottom bar only while it is up.
void showExplainPanel(const char* keyFormat, int count, const char* titleKey, const char* titlePicture);
// A mode screen's title form anchored at its bottom centre: the frame (tag `frameTag`), its caption picture
// (tag `captionTag`, `captionLift` points above the centre) and a close button at its right end (tag `closeTag`).
engine::Node* makeTitleForm(engine::Object* target, engine::SEL_MenuHandler close, const char* frameName,
                            const char* atlas, const char* caption, float captionLift, int captionTag, int closeTag,
                            int frameTag = 0);
// Texture and plist of an atlas, under their high-resolution names.
void loadAtlas(const char* atlas);
// A framed box of `size` tiled from the picture's 3 x 3 cells (a third of the picture each), anchored at
// its centre; an empty node of that size without the picture.
engine::Node* scale9Box(const char* picture, const engine::Size& size);

} // namespace modes_kit
