#pragma once
// What the card screens share: pictures and atlas frames that keep their layout size when the art is
// missing, outside text made safe for rich text, the shared name colours, index checks for bytes that
// come from the server, and the equipment attribute list a card shows while its lineup member wears
// items. Nothing here fails: missing art gives an empty node of the fallback size.

#include "engine/Geometry.h"
#include "engine/Selectors.h"

#include <string>

namespace engine {
class LabelTTF;
class Node;
class Object;
} // namespace engine
class Button;
struct TeamMember;

namespace cards_kit {

// Buttons of a screen sit one step above the hub's swallowing -128.
constexpr int kControlTouchPriority = -129;
constexpr float kDesignWidth = 320;

// A sprite of FIT_STR(name, ext), or an empty node of `fallback` (anchor at the centre).
engine::Node* picture(const char* name, const char* ext, const engine::Size& fallback);
// A sprite of the atlas frame, or an empty node of `fallback`.
engine::Node* frame(const std::string& frameName, const char* atlas, const engine::Size& fallback);
// A button whose face is `face` (never null); stays tappable without art.
Button* faceButton(engine::Object* target, engine::SEL_MenuHandler handler, engine::Node* face, int touchPriority);
// A UI-font label in that colour, or null.
engine::LabelTTF* label(const std::string& text, float size, const engine::Color3B& colour);
// The node's child with that tag; null for a null node.
engine::Node* child(engine::Node* node, int tag);
// A value with its bonus, as the lineups' sign forms show it (rich text).
std::string signText(int value, int bonus);
// A screen's two base layers: a transparent full-window layer (tag 0) and, under `contentTag`, the content
// layer `heightCut` points lower than the window, its centre `lift` points above the window's centre.
engine::Node* addBaseLayers(engine::Node* screen, float heightCut, float lift, const engine::Color4B& colour,
                            int contentTag);
// The hub's three standing bars at once, when the hub is up.
void setHubBars(bool horn, bool headline, bool operation);
// The left or right half of a picture (a two-state strip), or null without the art.
engine::Node* halfPicture(const char* name, bool right);
// A rich-text block "<html><t>text<t/><c>r,g,b<c/><html/>" with the text escaped.
std::string richBlock(const std::string& text, const engine::Color3B& colour);
// Outside text with the markup's opening bracket replaced, so it reads as plain text.
std::string escapeRichText(const std::string& text);
// Names take the shared colour 10 + star, quality words 17 + quality; out-of-range values are clamped.
engine::Color3B starColour(int star);
engine::Color3B qualityColour(int quality);
int clampIndex(int value, int low, int high);
// Bonds and skills: green when active, grey otherwise.
engine::Color3B activeColour(bool active);
// Digits (and ':', the eleventh glyph) drawn with an eleven-glyph digit atlas picture, anchored at the
// centre; a plain UI-font label of `fallbackSize` without the art.
engine::Node* atlasDigits(const std::string& text, const char* atlas, float fallbackSize);
// A black-outlined label in that colour, its centre on its position; a plain label if it cannot render.
engine::Node* outlined(const std::string& text, float size, const engine::Color3B& colour);

// Rebuilds the card's equipment attribute list from the worn items of the member's active suit:
// each worn item's hidden attributes, then its main attributes whose kind byte is not 0.
void rebuildEquipmentAttributes(TeamMember& member);

} // namespace cards_kit
