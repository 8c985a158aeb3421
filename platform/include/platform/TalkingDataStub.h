#pragma once
// Record of the analytics stand-in (TalkingData.h), for tests and the host. Calls are named
// as the operations; account calls carry the account id as their target, charges the target
// "TDCCVirtualCurrency", missions "TDCCMission".

#include "platform/CallRecord.h"

#include <string>
#include <vector>

namespace platform {

class TalkingDataStub {
public:
    static std::vector<Call> calls();
    static std::vector<Call> calls(const std::string& name);
    static std::size_t count(const std::string& name);
    static std::vector<std::string> callNames();
    // Clears the record and the registered Java VM; account handles stay valid.
    static void reset();
};

} // namespace platform
