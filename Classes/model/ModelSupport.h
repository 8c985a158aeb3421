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

// A one-byte count of reward entries, each read by GameData::assignmentRewrd; false (and the buffer failed)
// when they do not fit.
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
