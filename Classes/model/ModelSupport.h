#pragma once
// What the model's decoders share: bounded counts over the wire buffer and the screens the hub has open.
// A count that cannot fit the bytes left marks the buffer failed, so a decoder has one failure to check.

#include "model/HubView.h"
#include "net/ByteArray.h"

#include <cstddef>
#include <utility>
#include <vector>

class GameData;
struct IntroduceStruct;

namespace model_support {

inline std::size_t bytesLeft(const ByteArray& in) {
    if (in.failed() || in.rd_ptr() > in.end())
        return 0;
    return static_cast<std::size_t>(in.end() - in.rd_ptr());
}

inline void markFailed(ByteArray& in) {
    in.rd_skip(-1);
}

// Whether count entries of at least minBytes each can still be in the buffer; marks it failed if not.
inline bool countFits(ByteArray& in, std::size_t count, std::size_t minBytes) {
    if (in.failed())
        return false;
    if (minBytes > 0 && count > bytesLeft(in) / minBytes) {
        markFailed(in);
        return false;
    }
    return true;
}

// Counts are unsigned on the wire.
inline std::size_t readCount8(ByteArray& in) {
    return in.read_uchar();
}

inline std::size_t readCount16(ByteArray& in) {
    return in.read_ushort();
}

// A 32-bit count; a negative one counts nothing.
inline std::size_t readCount32(ByteArray& in) {
    const std::int32_t count = in.read_int();
    return count < 0 ? 0 : static_cast<std::size_t>(count);
}

// A one-byte count of reward entries, each read by GameData::assignmentRewrd; false (and the buffer failed)
// when they do not fit.
bool readRewards(GameData& model, ByteArray& in, std::vector<IntroduceStruct>& out);

// The screen the hub has open through `get`, or null without a hub or with that screen closed.
template <class View> View* openScreen(HubView* hub, View* (HubView::*get)()) {
    return hub != nullptr ? (hub->*get)() : nullptr;
}

} // namespace model_support
