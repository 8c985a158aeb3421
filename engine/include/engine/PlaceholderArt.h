#pragma once
// Stand-in art for images the package does not contain: a framed rectangle tinted from a hash
// of the name, with the name written in a tiny built-in 5×7 bitmap font, so screens stay
// readable without the original art. Only used when the director's placeholder art is on.

#include "engine/Geometry.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

inline constexpr Size kPlaceholderSize{64, 64};

// Placeholder sizes in points by picture name, for art whose size the layout depends on. Names are
// as the game asks for them with the "@2x" mark taken out ("logo/cover.jpg" stands for
// "logo/cover@2x.jpg" too). A name not in the table gets kPlaceholderSize.
using PlaceholderSizes = std::map<std::string, Size>;

// Lines of "NAME WIDTHxHEIGHT" (points, 1 to 2048 each); blank lines and "#" comments are skipped.
// False with "LINE: what is wrong" in `error` at the first bad line or a name given twice.
bool parsePlaceholderSizes(const std::string& text, PlaceholderSizes& sizes, std::string& error);
// Reads and parses the table file; false with `error` set when it cannot be read or is broken.
bool loadPlaceholderSizes(const std::string& path, PlaceholderSizes& sizes, std::string& error);
// Replaces the table in use; an empty table puts every placeholder back to kPlaceholderSize.
void setPlaceholderSizes(PlaceholderSizes sizes);
// The size a placeholder for `name` gets.
Size placeholderSizeFor(const std::string& name);
// Whether the table in use lists `name` (so its size is not the default).
bool hasPlaceholderSize(const std::string& name);

// Autoreleased, marked as a placeholder and named `name`; `points` at the current content scale.
// Null only when the size is not positive. Callers that stand in for missing art pass
// placeholderSizeFor(name).
Texture2D* makePlaceholderTexture(const std::string& name, Size points = kPlaceholderSize);

// The tint a name gets (opaque).
Color4B placeholderTint(const std::string& name);

// Writes text into RGBA pixels (row 0 at the top) with its top-left at (x, y); each font pixel
// becomes scale × scale pixels, glyph cells are 6 × 8 font pixels. Printable ASCII has glyphs;
// every other character (one UTF-8 sequence) is drawn as a box. Clipped to the image.
void drawTinyText(std::vector<unsigned char>& rgba, int width, int height, int x, int y, const std::string& text,
                  int scale, const Color4B& color);

} // namespace engine
