#pragma once
// The mercenaries offered for the next stage, by mercenary id; owns them with their cards.

#include "model/records/Lansquenet.h"

#include <cstdint>
#include <map>
#include <memory>

struct LansquenetData {
    std::int8_t count = 0;
    std::map<std::int32_t, std::unique_ptr<Lansquenet>> lansquenets;
};
