#pragma once
// One equipment suit of a troop seat: its five values (the card's life is the first and its attack the third
// while the suit is worn) and its four destinies. A plain value.

#include <array>
#include <cstdint>
#include <string>

struct TeamMemberAtt {
    static constexpr int kValues = 5;
    static constexpr int kDestinies = 4;
    static constexpr int kLifeValue = 0;
    static constexpr int kAttackValue = 2;

    struct Destiny {
        std::int8_t active = 0;
        std::string name;
    };

    TeamMemberAtt();

    std::array<std::int32_t, kValues> values{};
    std::array<Destiny, kDestinies> destinies;
};
