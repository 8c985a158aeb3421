#pragma once
// Stand-in art for images the package does not contain: a framed rectangle tinted from a hash
// of the name, with the name written in a tiny built-in 5×7 bitmap font, so screens stay
// readable without the original art. Only used when the director's placeholder art is on.

#include "engine/Geometry.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;

inline constexpr Size kPlaceholderSize{64, 64};

// Autoreleased, marked as a placeholder and named `name`; `points` at the current content scale.
// Null only when the size is not positive.
Texture2D* makePlaceholderTexture(const std::string& name, Size points = kPlaceholderSize);

// The tint a name gets (opaque).
Color4B placeholderTint(const std::string& name);

// Writes text into RGBA pixels (row 0 at the top) with its top-left at (x, y); each font pixel
// becomes scale × scale pixels, glyph cells are 6 × 8 font pixels. Printable ASCII has glyphs;
// every other character (one UTF-8 sequence) is drawn as a box. Clipped to the image.
void drawTinyText(std::vector<unsigned char>& rgba, int width, int height, int x, int y, const std::string& text,
                  int scale, const Color4B& color);

} // namespace engine
