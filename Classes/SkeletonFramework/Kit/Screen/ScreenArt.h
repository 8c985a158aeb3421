#pragma once
// Pictures for screens. picture, frame and halfPicture never fail and never give a zero-size node: without
// the art they give an empty node, anchored at its centre, of the picture's placeholder size: the size the
// placeholder table lists for the name; for a name it does not list, `layoutSize` when the screen gives the
// size its layout is built for, else the placeholder art's 64 x 64. sprite and frameSprite are the plain
// lookups, null without the art, for decorations a screen leaves out.

#include "engine/Geometry.h"

#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace screen_kit {

// The high-resolution picture "name.ext", or an empty node of its placeholder size.
engine::Node* picture(const char* name, const char* ext = "png", const engine::Size& layoutSize = {});
// The picture by its full file name (a downloaded or built name), or an empty node of its placeholder size.
engine::Node* pictureFile(const std::string& file, const engine::Size& layoutSize = {});
// A frame of the atlas "atlas" (its high-resolution plist), or an empty node of the frame's placeholder size.
engine::Node* frame(const std::string& frameName, const char* atlas, const engine::Size& layoutSize = {});
// The left or right half of a two-state picture, or an empty node of half its placeholder size.
engine::Node* halfPicture(const char* name, bool right, const engine::Size& layoutSize = {});
// The size a missing picture's node gets (see above); `name` as the game asks for it.
engine::Size placeholderSize(const std::string& name, const engine::Size& layoutSize = {});
// Shows the other half of a two-state picture on a half made by halfPicture; nothing without the art.
void setHalf(engine::Node* half, const char* name, bool right);
// The high-resolution picture "name.ext"; null without it.
engine::Sprite* sprite(const char* name, const char* ext = "png");
// A frame of the atlas "atlas"; null without it.
engine::Sprite* frameSprite(const std::string& frameName, const char* atlas);
// A framed box of `size` tiled from the picture's 3 x 3 cells (a third of the picture each), anchored at
// its centre; an empty node of that size without the picture.
engine::Node* scale9Box(const char* picture, const engine::Size& size);
// The atlas "atlas" (high-resolution `ext` picture and plist) into the sprite-frame cache.
void loadAtlas(const char* atlas, const char* ext = "png");

} // namespace screen_kit
