#pragma once
// One entry of the hub's dungeon or arena pop-menu: what the menu shows and the id it asks the server about.
// A plain value.

#include <cstdint>
#include <string>

struct DownLine_Kid {
    static constexpr std::int8_t kOpen = 1;

    std::int32_t id = 0;
    std::int8_t state = 0;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::string name = "暂未开放";

    bool isOpen() const { return state == kOpen; }
};
