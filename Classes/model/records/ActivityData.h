/*
 * Gathers the state of the separate event pages in one move-only record: the owning pointers rule
 * out copying, and destroying it frees every tab, board and offer.
 */
#pragma once
// The events: tabs, lottery, code-word board, page states, reward lists and exchange offers; owns them all.

#include "model/records/Activity_DarkToken.h"
#include "model/records/Activity_Exchange.h"
#include "model/records/Activity_Label.h"
#include "model/records/Activity_Wager.h"

#include "net/IntroduceStruct.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct ActivityData {
    std::vector<std::unique_ptr<Activity_Label>> labels;
    // Null until assigned, like darkToken below, so test both before use.
    std::unique_ptr<Activity_Wager> wager;
    std::unique_ptr<Activity_DarkToken> darkToken;
    std::int8_t sourceStatus = 0;
    std::int8_t vipGiftStatus = 0;
    std::vector<IntroduceStruct> vipGiftRewards;
    std::int8_t monthCardStatus = 0;
    std::vector<IntroduceStruct> monthCardRewards;
    std::map<std::int8_t, std::unique_ptr<Activity_Exchange>> exchanges;
    // Separate from privilegeStatus: nothing here keeps the keys of the two maps in step.
    std::map<std::int32_t, std::vector<IntroduceStruct>> privilegeRewards;
    std::map<std::int32_t, std::int8_t> privilegeStatus;
};
