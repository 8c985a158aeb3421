#pragma once
// The small builders the information panel's pages share: picture buttons and framed thumbnails, the
// packaged tables, and strings-file templates filled with numbers. Missing art keeps the layout's size.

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

// A picture by its full file name; null for an empty name or missing art.
engine::Sprite* namedPicture(const std::string& fileName);
// The standard button at `touchPriority`; keeps `fallback` as its size without art.
engine::Node* button(engine::Object* target, engine::SEL_MenuHandler handler, const char* image, const char* title,
                     int touchPriority, const engine::Size& fallback);
// The strings-file text of `key` with each "%d" replaced by the next value; a text that asks for more
// values than given keeps its extra marks, and nothing else in it is read as a conversion.
std::string fill(const char* key, std::initializer_list<int> values);
// An icon: the frame picture `frame` (tag 0) with the thumbnail "cThumbnails/cThumbnails_<id>" (tag 1, left
// out when missing) centred on it, both at `pictureScale`, in a node of the frame's size times `nodeScale`.
engine::Node* framedThumbnail(const std::string& frame, int thumbnailId, float pictureScale, float nodeScale);
// A packaged plist table (the downloaded copy first); null when missing or unreadable.
engine::Dictionary* packagedTable(const char* name);
} // namespace explain_art
