/*
 * Looks a slot's place up in a table row chosen by the count, then scales it to the given size. In
 * each row slot 0 is the top one and the others follow clockwise; unused places at the end hold
 * kHidden.
 */
#include "SkeletonFramework/Kit/Screen/DiskSlots.h"

#include <array>

namespace screen_kit {

namespace {

// Fractions of the size plus fixed offsets. Slot 1 of the hexagon in a 640 by 240 node: x = 640 *
// 0.75 + 4 = 484, y = 3 * 60 - 25 = 155.
struct SlotSpot {
    // x = w * wx + dx, y = h * hy + u * uy + dy with u = h / 4.
    float wx, dx, hy, uy, dy;
};
// The negative wx is the mark diskSlotPlace tests for, so a real spot must keep wx at 0 or above.
constexpr SlotSpot kHidden{-1, 0, 0, 0, 0};
using SlotRow = std::array<SlotSpot, kDiskSlots>;

constexpr SlotRow kTriangle{
    {{0.5f, 0, 1, 0, -30}, {0.75f, -8, 0, 1, -6}, {0.25f, 8, 0, 1, -6}, kHidden, kHidden, kHidden}};
constexpr SlotRow kSquare{
    {{0.5f, 0, 1, 0, -30}, {1, -80, 0.5f, 0, 0}, {0.5f, 0, 0, 0, 30}, {0, 80, 0.5f, 0, 0}, kHidden, kHidden}};
constexpr SlotRow kPentagon{{{0.5f, 0, 1, 0, -30},
                             {0.75f, 8, 0, 3, -30},
                             {0.75f, -8, 0, 1, -6},
                             {0.25f, 8, 0, 1, -6},
                             {0.25f, -8, 0, 3, -30},
                             kHidden}};
constexpr SlotRow kHexagon{{{0.5f, 0, 1, 0, -30},
                            {0.75f, 4, 0, 3, -25},
                            {0.75f, 4, 0, 1, 25},
                            {0.5f, 0, 0, 0, 30},
                            {0.25f, -4, 0, 1, 25},
                            {0.25f, -4, 0, 3, -25}}};

const SlotRow& slotRow(int count) {
    if (count >= 6)
        return kHexagon;
    if (count == 5)
        return kPentagon;
    if (count == 4)
        return kSquare;
    // Zero and negative counts land here too.
    return kTriangle;
}

} // namespace

std::optional<engine::Point> diskSlotPlace(int count, int index, const engine::Size& size) {
    if (index < 0 || index >= kDiskSlots)
        return std::nullopt;
    const SlotSpot& spot = slotRow(count)[static_cast<std::size_t>(index)];
    if (spot.wx < 0)
        return std::nullopt;
    const float u = size.height / 4;
    return engine::Point(size.width * spot.wx + spot.dx, size.height * spot.hy + u * spot.uy + spot.dy);
}

} // namespace screen_kit
