#pragma once
// The small builders the information panel's pages share: pictures placed by their centre, pictures and
// buttons that keep a layout size without art, number labels from a digit atlas, plain and outlined labels,
// and strings-file templates filled with numbers. Missing art gives the fallback (or null where stated).

#include "engine/Geometry.h"
#include "engine/Selectors.h"

#include <initializer_list>
#include <string>

namespace engine {
class Dictionary;
class Node;
class Object;
class Sprite;
} // namespace engine

namespace explain_art {

// What the layout assumes when a frame is missing.
inline const engine::Size kPageFallback{300, 420};
inline const engine::Size kAwardFallback{300, 340};
inline const engine::Size kAwardContentFallback{260, 200};
inline const engine::Size kHeadlineFallback{160, 36};
inline const engine::Size kCloseFallback{40, 40};
inline const engine::Size kButtonFallback{120, 40};
inline const engine::Size kIconFallback{64, 64};
inline const engine::Size kSignFallback{32, 20};

// Anchor in the middle, placed at `at`.
void centre(engine::Node* node, const engine::Point& at);
// Anchor in the middle (counted for the position), at the window's centre.
void centreOnWindow(engine::Node* node);
// The picture FIT_STR(name, "png"), or an empty node of `fallback` size.
engine::Node* pictureOr(const char* name, const engine::Size& fallback);
// The picture FIT_STR(name, "png"); null when missing.
engine::Sprite* picture(const char* name);
// A picture by its full file name; null for an empty name or missing art.
engine::Sprite* namedPicture(const std::string& fileName);
// A frame of an atlas ("forGui/himr" gives the atlas files); null when missing.
engine::Sprite* atlasPicture(const std::string& frame, const char* atlas);
// The standard button at `touchPriority`; keeps `fallback` as its size without art.
engine::Node* button(engine::Object* target, engine::SEL_MenuHandler handler, const char* image, const char* title,
                     int touchPriority, const engine::Size& fallback);
// A button whose face is an atlas frame (or `fallback`).
engine::Node* atlasButton(engine::Object* target, engine::SEL_MenuHandler handler, const char* frame, const char* atlas,
                          int touchPriority, const engine::Size& fallback);
// Digits from the atlas image `name` (ten glyphs from "0"); a plain label when the image is missing.
engine::Node* digits(int value, const char* name);
engine::Node* label(const std::string& text, float size, const engine::Color3B& colour);
// Outlined in black.
engine::Node* outlined(const std::string& text, float size, const engine::Color3B& colour);
// The strings-file text of `key` with each "%d" replaced by the next value; a text that asks for more
// values than given keeps its extra marks, and nothing else in it is read as a conversion.
std::string fill(const char* key, std::initializer_list<int> values);
// An icon: the frame picture `frame` (tag 0) with the thumbnail "cThumbnails/cThumbnails_<id>" (tag 1, left
// out when missing) centred on it, both at `pictureScale`, in a node of the frame's size times `nodeScale`.
engine::Node* framedThumbnail(const std::string& frame, int thumbnailId, float pictureScale, float nodeScale);
// A packaged plist table (the downloaded copy first); null when missing or unreadable.
engine::Dictionary* packagedTable(const char* name);
// Outside text as rich text that shows it as it is: no markup can start in it.
std::string escaped(const std::string& text);

} // namespace explain_art
