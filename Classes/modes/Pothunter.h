#pragma once
// One arena opponent as reply 10730 delivers it; owned by the arena screen's list.

#include <cstdint>
#include <string>
#include <vector>

struct Pothunter {
    std::int32_t id = 0;
    // 1 marks the player's own row, which has no button.
    std::int8_t self = 0;
    // Non-zero: the row's button views the lineup instead of fighting.
    std::int8_t view = 0;
    std::string name = "nickName";
    std::int32_t level = 0;
    std::int32_t combatValue = 0;
    // Sent by the server and kept; the client does not show it.
    std::int32_t unnamed = 0;
    std::int32_t ranking = 0;
    std::int32_t goldReward = 0;
    std::int32_t reputationReward = 0;
    std::int8_t nobility = 0;
    std::vector<std::int32_t> cardIcons;
};
