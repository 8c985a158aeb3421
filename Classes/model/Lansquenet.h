#pragma once
// One mercenary offered before a stage; it owns its card. The remaining fields come with the mercenary
// decoders.

#include "model/Card_Details.h"

#include <cstdint>
#include <memory>

struct Lansquenet {
    std::int32_t id = 0;
    std::unique_ptr<Card_Details> card = std::make_unique<Card_Details>();
};
