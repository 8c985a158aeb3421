#pragma once
// One shop offer. A plain value.

#include <cstdint>
#include <string>

struct Commodity {
    std::int32_t id = 0;
    std::int8_t costType = 0;
    std::int32_t price = 0;
    std::int8_t discount = 0;
    std::int16_t limit = 0;
    std::int8_t ilimit = 0;
    std::int32_t iconId = 0;
    std::string name;
    std::string description;
    // Set only when the whole shop is decoded.
    std::int8_t frame = 0;
    std::int8_t buyTag = 0;
};
