#include "net/ReplyEnvelope.h"

#include <algorithm>
#include <cstddef>

namespace {

// Action ID and length in front of every message.
constexpr std::size_t kMessageHeaderBytes = 6;

} // namespace

bool ReplyEnvelope::split(ByteArray& body, std::vector<ReplyMessage>& messages) {
    messages.clear();
    body.read_char();
    body.read_int();
    const std::int16_t count = body.read_short();
    if (body.failed())
        return false;
    if (count <= 0)
        return true;
    // The count comes from the server: never reserve more than the body could hold.
    const std::size_t room = body.remaining() / kMessageHeaderBytes;
    messages.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), room));
    for (std::int16_t i = 0; i < count; ++i) {
        ReplyMessage message;
        message.action = body.read_ushort();
        message.length = body.read_uint();
        message.body = body.rd_ptr();
        // A length past INT_MAX turns negative here, and the skip refuses it like any other overrun.
        body.rd_skip(static_cast<int>(message.length));
        if (body.failed()) {
            messages.clear();
            return false;
        }
        messages.push_back(message);
    }
    return true;
}
