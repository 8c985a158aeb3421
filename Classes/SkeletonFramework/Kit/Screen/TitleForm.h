#pragma once
// A screen's title form: its frame, the caption picture on it and a close button at its right end, in a
// node anchored at its bottom centre. Missing art keeps the placeholder sizes, so the close button stays
// where a player taps it.

#include "engine/Selectors.h"

namespace engine {
class Node;
class Object;
} // namespace engine

namespace screen_kit {

// The frame `frameName` of `atlas` (tag `frameTag`), the caption picture (tag `captionTag`, `captionLift`
// points above the centre) and the close button (tag `closeTag`).
engine::Node* makeTitleForm(engine::Object* target, engine::SEL_MenuHandler close, const char* frameName,
                            const char* atlas, const char* caption, float captionLift, int captionTag, int closeTag,
                            int frameTag = 0);

} // namespace screen_kit
