#pragma once
// One slot of the formation for the next battle; it owns its own copy of the card placed there (a default
// card when nothing is), so a change to the inventory never reaches a prepared battle.

#include "model/records/Card_Details.h"

#include <cstdint>
#include <memory>

struct Embattle {
    static constexpr std::int8_t kTakesPart = 1;

    Embattle() : card(std::make_unique<Card_Details>()) {}

    std::int8_t state = 0;
    std::int8_t position = 0;
    std::int8_t filled = 0;
    std::unique_ptr<Card_Details> card;
    std::int32_t mercenaryId = 0;
};
