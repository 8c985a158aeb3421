#pragma once
// The round disk the plunder and the crafting screen share: its background, the six slots around it and
// the centre. The caller makes each slot (a plain frame or a button) and fills slots and centre; the disk
// only places them. Missing art keeps the placeholder sizes; nothing here fails.

#include "SkeletonFramework/Kit/Screen/DiskSlots.h"

#include "engine/Node.h"

#include <functional>

namespace screen_kit {

// In a disk.
inline constexpr int kDiskBackTag = 0;
inline constexpr int kDiskSlotsTag = 1;
inline constexpr int kDiskCentreTag = 2;

// A clear layer as wide as the window around the background, the slots node with the slots `makeSlot`
// returns (tagged by index; a null one is left out), the first three in a triangle, and the centre frame.
engine::Node* makeDisk(const char* atlas, const char* background, const char* centre,
                       const std::function<engine::Node*(int index)>& makeSlot);

// Lays the disk out for `count` slots: the background that suits the count, the disk's height, the slots
// shown and placed, the centre. A count above six is laid out as six.
void layOutDisk(engine::Node* disk, const char* atlas, int count);

} // namespace screen_kit
