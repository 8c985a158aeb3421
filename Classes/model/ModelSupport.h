#pragma once
// What the model's decoders share: the reward lists and calls through the model's hooks. Counts are read with
// ByteArray::readCount*, which fail the buffer when they cannot fit, so a decoder has one failure to check.

#include "model/ModelHooks.h"
#include "net/ByteArray.h"

#include <cstddef>
#include <utility>
#include <vector>

class GameData;
struct IntroduceStruct;

namespace model_support {

// The smallest reward entry: kind, an empty name, the count and two bytes.
inline constexpr std::size_t kMinRewardBytes = 9;

// A one-byte count of reward entries, each read into a fresh Entry by readEntry(entry); false (and the buffer
// failed) when they do not fit.
template <class Entry, class ReadEntry>
bool readRewardList(ByteArray& in, std::vector<Entry>& out, ReadEntry readEntry) {
    const std::size_t count = in.readCount8(kMinRewardBytes);
    for (std::size_t i = 0; i < count && !in.failed(); ++i) {
        Entry entry{};
        readEntry(entry);
        out.push_back(std::move(entry));
    }
    return !in.failed();
}

// Reward entries as GameData::assignmentRewrd reads them.
bool readRewards(GameData& model, ByteArray& in, std::vector<IntroduceStruct>& out);

// Calls a hook through a copy, so a hook may replace the hooks while it runs.
template <class Hook, class... Args> void callHook(Hook ModelHooks::*hook, Args&&... args) {
    Hook copy = ModelHooks::instance().*hook;
    if (copy)
        copy(std::forward<Args>(args)...);
}

template <class Hook, class... Args> bool askHook(Hook ModelHooks::*hook, Args&&... args) {
    Hook copy = ModelHooks::instance().*hook;
    return copy && copy(std::forward<Args>(args)...);
}

} // namespace model_support
