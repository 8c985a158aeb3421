#pragma once
// One exchange offer of the events and its lines; each owns what it lists.

#include "model/records/Item_Details.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Activity_Exchange_Item {
    std::int8_t kind = 0;
    std::int32_t id = 0;
    std::string name;
    // The required items, then the given ones.
    std::vector<std::unique_ptr<Item_Details>> goods;
    std::int32_t times = 1;
    std::int32_t maxTimes = 10;
    std::string conditionStr = "conditionStr";
};

struct Activity_Exchange {
    // The player's balances when the offer was decoded.
    std::int32_t goldCoins = 0;
    std::int32_t gameCoins = 0;
    std::int32_t reputationValue = 0;
    std::int8_t id = 0;
    std::string title = "title";
    std::string content = "content";
    std::vector<std::unique_ptr<Activity_Exchange_Item>> items;
};
