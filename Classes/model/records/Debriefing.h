/*
 * Ownership runs from the top map through the labels to the nodes, so erasing a label frees its
 * tasks and invalidates pointers to them.
 */
#pragma once
// The daily tasks by group; owns its groups and tasks.

#include "net/IntroduceStruct.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Debriefing_Node {
    std::int32_t id = 0;
    std::int32_t value = 0;
    std::int32_t schedule = 0;
    std::int32_t target = 0;
    std::int8_t state = 0;
    std::string content = "Debriefing_Node-contentStr";
    std::vector<IntroduceStruct> rewards;
};

struct Debriefing_Label {
    std::int8_t type = 0;
    std::string signStr = "signStr";
    // Iterates in ascending id order, whatever order the tasks were inserted in.
    std::map<std::int32_t, std::unique_ptr<Debriefing_Node>> nodes;
};

struct Debriefing {
    std::map<std::int8_t, std::unique_ptr<Debriefing_Label>> labels;
};
