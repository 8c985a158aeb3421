#pragma once
// One run of a sweep; a value type, held by value only for the popup that shows it.

#include "net/IntroduceStruct.h"

#include <cstdint>
#include <string>
#include <vector>

struct WipeOutData {
    std::int8_t difficulty = 0;
    std::int32_t chapterID = 0;
    std::int32_t sectionID = 0;
    // The run's heading.
    std::string title;
    std::int32_t exp = 0;
    std::int32_t money = 0;
    std::vector<IntroduceStruct> rewardVec;
};
