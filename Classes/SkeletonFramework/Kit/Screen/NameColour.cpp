/*
 * Turns a star or quality into an index of one shared table, clamped to its ends; the table must
 * hold an entry, since std::clamp needs 0 <= last.
 */
#include "SkeletonFramework/Kit/Screen/NameColour.h"

#include "model/CommonHeader.h"

#include <algorithm>

using namespace engine;

namespace screen_kit {

namespace {

Color3B sharedColour(int index) {
    const int last = static_cast<int>(colours.size()) - 1;
    return colours[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

} // namespace

Color3B starColour(int star) {
    return sharedColour(10 + star);
}

Color3B qualityColour(int quality) {
    return sharedColour(17 + quality);
}

} // namespace screen_kit
