#pragma once
// One card, as the inventories, the troop, the formation and the mercenary offer hold it. A value type:
// copying copies every field and list (attributeExtVec too), which is how the model overwrites a held
// record in place and how a formation slot takes its own copy.

#include "net/IntroduceStruct.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Card_Details {
    std::int32_t cid = 0;
    std::int32_t tableId = 0;
    std::int8_t ihave = 0;
    std::int8_t flag = 0;
    std::string nickName = " ";
    std::int32_t S = 0;
    std::int32_t M = 0;
    std::int32_t L = 0;
    std::int32_t level = 0;
    std::int8_t career = 0;
    std::int8_t grade = 0;
    std::int8_t evolve = 0;
    std::int32_t exp = 0;
    std::int32_t expNext = 0;
    std::int8_t flag2 = 0;
    std::array<std::int8_t, 5> EDU{};
    std::int32_t value1 = 0;
    std::int32_t life = 0;
    std::int32_t attack = 0;
    std::string talent = " ";
    std::int32_t value2 = 0;
    std::vector<IntroduceStruct> destinyVec;
    std::vector<IntroduceStruct> skillVec;
    std::vector<IntroduceStruct> attributeVec;
    std::string resumeStr = " ";
    // Filled on the client from the worn equipment; the server never sends it.
    std::vector<IntroduceStruct> attributeExtVec;

    // A bag holds these by the thousand: they come from a pool of equal blocks, not one allocation each.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // The line the card reader logs in debug mode.
    std::string debugLine() const;
};
