#pragma once
// One entry of a reward list, an attribute list or an information line, as replies fill it and screens
// show it. A plain value: copied freely; what type and each value mean is up to the code that fills it.

#include <array>
#include <cstdint>
#include <string>

struct IntroduceStruct {
    std::string headline = "headline";
    std::string content = "content";
    std::string contentExt = "contentExt";
    std::int8_t type = 0;
    std::array<std::int32_t, 6> values{};
};
