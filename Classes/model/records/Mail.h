#pragma once
// One mail: its sender, texts, status and attachments. A plain value.

#include "net/IntroduceStruct.h"

#include <cstdint>
#include <string>
#include <vector>

struct Mail {
    std::int32_t pID = 0;
    std::int32_t eID = 0;
    std::string nickName;
    std::string context;
    std::int16_t day = 0;
    std::int8_t iStatus = 0;
    std::vector<IntroduceStruct> attachments;
};
