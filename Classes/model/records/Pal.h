#pragma once
// One player of the friends lists. A plain value.

#include <cstdint>
#include <string>

struct Pal {
    // Set only for pending friend requests.
    std::int32_t applyId = 0;
    std::int32_t id = 0;
    std::string name = "pal";
    std::int16_t level = 0;
    std::int32_t combat = 0;
    std::int32_t iconId = 0;
    std::int32_t quality = 1;
    std::int8_t extra1 = 0;
    std::int8_t extra2 = 0;
    std::int8_t getState = 0;
};
