#pragma once
// One card of the card-flip lottery; owns its prize.

#include "model/records/Item_Details.h"

#include <cstdint>
#include <memory>

struct Activity_Lottery {
    std::int8_t status = 0;
    std::unique_ptr<Item_Details> prize = std::make_unique<Item_Details>();
};
