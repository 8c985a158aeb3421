#pragma once
// One floor of the underground palace as the floor lists deliver it; owned by the palace's floor map.

#include "net/IntroduceStruct.h"

#include <cstdint>
#include <string>
#include <vector>

struct UndergroundPalaceData {
    std::int32_t id = 0;
    std::string name;
    std::string condition;
    std::int8_t fightTimes = 0;
    // The floor's possible drops; the first eight are shown.
    std::vector<IntroduceStruct> rewards;
    std::int32_t guardianIcon = 0;
};
