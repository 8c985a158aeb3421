#pragma once
// Splits the body of a status-200 reply into its messages: i8 and i32 (ignored), an i16 count, then per
// message a u16 action ID, a u32 length and the body. The whole envelope is checked before anything is
// handed out: split() returns false, with no message, when a count or a length does not fit the body.

#include "net/ByteArray.h"

#include <cstdint>
#include <vector>

struct ReplyMessage {
    std::uint16_t action = 0;
    // Points into the body that was split.
    const char* body = nullptr;
    std::uint32_t length = 0;
};

class ReplyEnvelope {
public:
    // Reads from body's read position to the end of its storage, so the storage must hold the reply and
    // nothing else. A count of 0 or less fits and yields no message; bytes after the last message are
    // ignored.
    static bool split(ByteArray& body, std::vector<ReplyMessage>& messages);
};
