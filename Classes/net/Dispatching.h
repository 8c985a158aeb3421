#pragma once
// One request waiting for the send thread: its action ID, its body (owned from the moment it is
// queued) and the time-outs its builder asked for.

#include "net/ByteArray.h"

#include <cstdint>
#include <memory>

struct Dispatching {
    std::int32_t actionId = 0;
    std::unique_ptr<ByteArray> body;
    std::int32_t connectTimeout = 60;
    std::int32_t readTimeout = 60;
};
