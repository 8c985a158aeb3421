#pragma once
// The home page's jar: cool-down, kicks and rewards.

#include "net/IntroduceStruct.h"

#include <cstdint>
#include <vector>

struct HomePageData {
    std::int32_t jarCD = 0;
    std::int8_t kickTime = 0;
    std::vector<IntroduceStruct> rewardVec;
};
