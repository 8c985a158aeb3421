#pragma once
// The friends and the pending friend requests, each by player id; owns both.

#include "model/records/Pal.h"

#include <cstdint>
#include <map>
#include <memory>

struct FriendsData {
    using Pals = std::map<std::int32_t, std::unique_ptr<Pal>>;

    std::int32_t playerId = 0;
    Pals friends;
    Pals applicants;
    std::int8_t giveTimes = 0;
};
