#pragma once
// The sign-in calendar: its counters and its reward groups in reply order, each by reward id; owns them.

#include "model/records/AttendanceBook_Reward.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct AttendanceBook {
    using Group = std::map<std::int32_t, std::unique_ptr<AttendanceBook_Reward>>;

    std::int8_t loginCur = 0;
    std::int8_t signInCur = 0;
    std::int32_t rankingCur = 0;
    std::vector<Group> groups;
};
