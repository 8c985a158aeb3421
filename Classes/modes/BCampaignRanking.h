#pragma once
// One row of a world-boss damage ranking; a plain value kept by the boss screen.

#include <cstdint>
#include <string>

struct BCampaignRanking {
    std::int32_t ranking = 0;
    std::string niackName;
    std::int32_t harmValue = 0;
    // Sent as nothing and never read.
    std::int32_t spare0 = 0;
    std::int32_t spare1 = 0;
};
