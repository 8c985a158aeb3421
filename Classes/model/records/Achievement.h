#pragma once
// The achievements by category, and the finished and total counts; owns its categories and nodes.

#include "net/IntroduceStruct.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Achievement_Node {
    std::int32_t id = 0;
    std::int32_t schedule = 0;
    std::int32_t target = 0;
    std::int8_t state = 0;
    std::string content = "Achievement_Node-contentStr";
    // One entry whose second integer carries the points.
    std::vector<IntroduceStruct> rewards;
};

struct Achievement_Label {
    std::int8_t id = 0;
    std::string signStr = "signStr";
    std::map<std::int32_t, std::unique_ptr<Achievement_Node>> nodes;
};

struct Achievement {
    std::map<std::int8_t, std::unique_ptr<Achievement_Label>> labels;
    std::int32_t finished = 0;
    std::int32_t total = 0;
};
