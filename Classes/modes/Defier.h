#pragma once
// One plunder opponent as the holders and refresh replies deliver it; owned by the plunder screen's list.

#include <cstdint>
#include <string>
#include <vector>

struct Defier {
    std::int32_t id = 0;
    std::string name;
    std::vector<std::int32_t> cardIcons;
    // 0 to 3: how likely the plunder is to win the fragment.
    std::int8_t probability = 0;
};
