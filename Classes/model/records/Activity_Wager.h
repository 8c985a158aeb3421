#pragma once
// The card-flip lottery; owns its prizes.

#include "model/records/Activity_Lottery.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Activity_Wager {
    std::vector<std::unique_ptr<Activity_Lottery>> lotteries;
    std::string costStr = "costStr";
    std::int8_t time = 0;
};
