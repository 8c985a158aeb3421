#pragma once
// The shared colours of names: a card's or an item's name by its star, a quality word by its quality.
// A star or quality off the table (a byte from the server) takes the nearest end of it; nothing fails.

#include "engine/Geometry.h"

namespace screen_kit {

// The shared colour 10 + star.
engine::Color3B starColour(int star);
// The shared colour 17 + quality.
engine::Color3B qualityColour(int quality);

} // namespace screen_kit
