#pragma once
// One reward of the sign-in calendar or the reward centre.

#include "net/IntroduceStruct.h"

#include <cstdint>
#include <string>
#include <vector>

struct AttendanceBook_Reward {
    std::int32_t rid = 0;
    std::string title;
    std::string text;
    std::vector<IntroduceStruct> rewards;
    // 1 claimable, 2 claimed.
    std::int8_t istaus = 0;
};
