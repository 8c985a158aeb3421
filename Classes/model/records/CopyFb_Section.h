#pragma once
// One section (stage) of a campaign chapter. Fields without a use in the model are kept as sent.

#include "net/IntroduceStruct.h"

#include <cstdint>
#include <string>
#include <vector>

struct CopyFb_Section {
    std::int32_t sID = 0;
    std::string nickName = "nickName";
    std::int8_t costPhy = 0;
    // Attempts of the section.
    std::int8_t times = 0;
    std::int32_t pictureNo = 0;
    // The section's own line: headline, kind (type) and second integer (values[1]).
    IntroduceStruct introduction;
    std::int8_t rewardCount = 0;
    // Headline, second integer (values[1]) and third integer (values[2]) per entry.
    std::vector<IntroduceStruct> rewardVec;
    std::int8_t status = 0;
    std::int8_t star = 0;
    std::int16_t dialogueID = 0;
    std::int8_t plot = 0;
    std::int8_t boss = 0;
    // Kept by the client only; no reply sets them.
    std::int8_t unfold = 0;
    std::int8_t hire = 0;
};
