#pragma once
// One lineup position of the battle being fought. A value type: copying copies every field, which is how
// the battle record takes its second copy of each lineup.

#include <cstdint>
#include <string>

struct Combatant {
    std::int32_t aID = 0;
    // 0 an empty position.
    std::int8_t status = 0;
    std::int32_t cID = 0;
    std::int8_t cAmplification = 0;
    std::int32_t mIcon = 0;
    std::string nickName;
    std::int8_t hp = 0;
    std::int8_t career = 0;
    std::int8_t star = 1;
    std::int32_t level = 0;
    // 1 an entry of the opponent's lineup, 0 of the player's.
    std::int8_t camp = 0;
    std::int32_t reserved = 0;
};
