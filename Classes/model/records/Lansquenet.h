#pragma once
// One mercenary offered before a stage; it owns its card.

#include "model/records/Card_Details.h"

#include <cstdint>
#include <memory>
#include <string>

struct Lansquenet {
    std::int32_t id = 0;
    std::unique_ptr<Card_Details> card = std::make_unique<Card_Details>();
    std::int32_t combatValue = 0;
    std::int32_t cost = 0;
    std::int8_t badge = 0;
    std::string caption;
    // Kept by the client (the hire screen's choice).
    std::int8_t select = 0;
};
