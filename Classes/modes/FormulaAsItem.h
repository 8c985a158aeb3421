#pragma once
// One treasure of the plunder screen as reply 10720 delivers it: its item record, its protection and the
// fragments it is put together from. Owned by the plunder screen's list.

#include "model/records/Item_Details.h"
#include "net/IntroduceStruct.h"

#include <cstdint>
#include <memory>
#include <vector>

struct FormulaAsItem {
    std::int32_t id = 0;
    std::unique_ptr<Item_Details> item = std::make_unique<Item_Details>();
    // Seconds of protection as the last reply gave them.
    std::int32_t protection = 0;
    // The screen's seconds count at which the protection ends, fixed when the reply arrives.
    std::int32_t protectionEnd = 0;
    // Fragment fields: headline the name, type the kind (0: the player lacks it), values 0..3 the id,
    // the thumbnail and the two numbers of the count.
    std::vector<IntroduceStruct> fragments;
    std::int8_t typeIndex = 0;
};
