#pragma once
// One entry of a second-level popup: what its button's command carries (a kind byte, the action id it
// is sent and waited on, an id, a text or complete typed command, and one more byte). A plain value.

#include <cstdint>
#include <string>

struct SecondVariate {
    std::int8_t first = 0;
    std::int8_t kind = 0;
    std::int16_t actionId = 0;
    std::int32_t id = 0;
    std::string text;
    std::int8_t extra = 0;
};
