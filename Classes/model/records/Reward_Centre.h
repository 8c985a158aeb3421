#pragma once
// The reward centre's waiting rewards, claimable ones first; owns them.

#include "model/records/AttendanceBook_Reward.h"

#include <memory>
#include <vector>

struct Reward_Centre {
    std::vector<std::unique_ptr<AttendanceBook_Reward>> reward_CentreVec;
};
