#pragma once
// The shop's offers by shelf and id; the inner maps own their offers.

#include "model/records/Commodity.h"

#include <cstdint>
#include <map>
#include <memory>

struct MarketData {
    using Offers = std::map<std::int32_t, std::unique_ptr<Commodity>>;

    std::map<std::int8_t, Offers> shelves;
};
