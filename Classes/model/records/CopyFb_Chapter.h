#pragma once
// One campaign chapter with its sections, owned by id, and its two chest reward lists.

#include "model/records/CopyFb_Section.h"

#include "net/IntroduceStruct.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct CopyFb_Chapter {
    using Sections = std::map<std::int32_t, std::unique_ptr<CopyFb_Section>>;

    std::int32_t CID = 0;
    std::int16_t pictureNo = 0;
    std::string nickName = "nickName";
    std::int32_t effectNo = 0;
    std::int8_t valueC = 0;
    // The 16-bit value of the reply head, the same for every chapter of one reply.
    std::int16_t openLevel = 0;
    std::int8_t status = 0;
    std::int8_t star = 0;
    std::int16_t posX = 0;
    std::int16_t posY = 0;
    std::int8_t pairCount = 0;
    std::vector<std::int16_t> pairFirst;
    std::vector<std::int16_t> pairSecond;
    std::int8_t sectionCount = 0;
    Sections sectionMap;
    std::vector<std::int32_t> storyList;
    // Chest rewards claimed (1) or not.
    std::int8_t rewardState_0 = 0;
    std::int8_t rewardState_1 = 0;
    std::string rewardStr_0 = "rewardStr_0";
    // Headline, second integer (values[1]) and third integer (values[2]) per entry.
    std::vector<IntroduceStruct> rewardVec_0;
    std::string rewardStr_1 = "rewardStr_1";
    std::vector<IntroduceStruct> rewardVec_1;
};
