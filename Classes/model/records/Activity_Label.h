/*
 * A plain value: copying a tab copies its name and numbers.
 */
#pragma once
// One events tab.

#include <cstdint>
#include <string>

struct Activity_Label {
    std::int8_t id = 0;
    std::int32_t icon = 0;
    std::int8_t status = 0;
    std::int32_t value = 0;
    std::string name = "name";
};
