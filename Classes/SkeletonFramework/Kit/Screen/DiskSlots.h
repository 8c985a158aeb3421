#pragma once
// The places of the slots around a round disk (the plunder's fragments, the forge's crafting materials):
// one to three slots in a triangle, then a square, a pentagon and a hexagon. Nothing here fails.

#include "engine/Geometry.h"

#include <optional>

namespace screen_kit {

inline constexpr int kDiskSlots = 6;

// Where slot `index` of a disk showing `count` slots sits in a slot node of `size`; empty for a slot the
// layout does not use. A count above six is laid out as six.
std::optional<engine::Point> diskSlotPlace(int count, int index, const engine::Size& size);

} // namespace screen_kit
