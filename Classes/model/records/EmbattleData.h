#pragma once
// The formation for the next battle: slots 0 to 5 for the troop, 6 to 8 for hired mercenaries, by slot
// number. Owns its slots.

#include "model/records/Embattle.h"

#include <cstdint>
#include <map>
#include <memory>

struct EmbattleData {
    static constexpr int kTroopSlots = 6;
    static constexpr int kMercenarySlots = 3;

    std::map<std::int32_t, std::unique_ptr<Embattle>> slots;
};
