#pragma once
// One item or piece of equipment, as the bag, the inventories and reward lists hold it. A value type: copying
// copies every field and list, which is how the model overwrites a held record in place.

#include "net/IntroduceStruct.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Item_Details {
    std::int32_t gid = 0;
    std::int32_t tableId = 0;
    std::int8_t ihave = 0;
    std::int8_t type = 0;
    std::int16_t miniType = 0;
    std::int8_t flag = 0;
    std::int8_t iSuperposition = 0;
    std::int8_t iUsed = 0;
    std::string nickName = "nickName";
    std::int32_t S = 40000;
    std::int32_t L = 50005;
    std::int32_t level = 1;
    std::int8_t grade = 2;
    std::int8_t number = 1;
    std::int8_t quality = 0;
    std::int8_t attribute = 0;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::int32_t sums = 0;
    std::int8_t authenticate = 0;
    std::int8_t useStatus = 0;
    std::array<std::int8_t, 3> EDU{};
    std::vector<IntroduceStruct> attributeVec;
    std::vector<IntroduceStruct> suitVec;
    std::vector<IntroduceStruct> destinyVec;
    std::vector<IntroduceStruct> attHideVec;
    std::vector<IntroduceStruct> combinationVec;
    std::string resumeStr = "resumeStr";

    // A bag holds these by the thousand: they come from a pool of equal blocks, not one allocation each.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // The two lines the item reader logs in debug mode.
    std::string debugLine() const;
    std::string debugCountsLine() const;
};
