#pragma once
// One equipment slot of a suit: whether an item is worn there and which. A plain value.

#include <cstdint>
#include <string>

struct TeamMemberDresseing {
    static constexpr std::int8_t kWorn = 1;

    TeamMemberDresseing() = default;
    explicit TeamMemberDresseing(std::int8_t slotIndex) : slot(slotIndex) {}

    std::int8_t someting = 0;
    std::int32_t eID = 0;
    std::string name = "equipName";
    std::int8_t slot = 0;
    std::int32_t sIcon = 0;
    std::int32_t value = 0;

    bool isWorn() const { return someting == kWorn; }
};
