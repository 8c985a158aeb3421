#pragma once
// The player's own numbers as the status bar shows them. A plain value; every 32-bit number starts at 1 so a
// bar drawn before the first full reply divides by a non-zero maximum.

#include <cstdint>
#include <string>

struct Hero {
    std::int32_t id = 0;
    std::string name = "name";
    std::int8_t sex = 1;
    std::int32_t level = 1;
    std::int32_t combatValue = 1;
    std::int32_t goldCoins = 1;
    std::int32_t gameCoins = 1;
    std::int32_t reputationValue = 1;
    std::int32_t phy = 1;
    std::int32_t phyMax = 1;
    std::int32_t exp = 1;
    std::int32_t expNext = 1;
    std::int32_t prePhy = 1;
    std::int32_t prePhyMax = 1;
    std::int32_t preExp = 1;
    std::int32_t preExpNext = 1;
    std::int32_t vipLevel = 1;
    std::int32_t vipExp = 1;
    std::int32_t vipExpNext = 1;
    std::int32_t phyTime = 1;
    std::int8_t rob = 0;
    std::int8_t competitive = 0;

    // The status bar animates its balls from the remembered pair to the current one.
    void rememberPhy();
    void rememberExp();
};
