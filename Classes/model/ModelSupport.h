#pragma once
// What the model's decoders share: the reward lists and the screens the hub has open. Counts are read with
// ByteArray::readCount*, which fail the buffer when they cannot fit, so a decoder has one failure to check.

#include "model/HubView.h"
#include "net/ByteArray.h"

#include "model/records/FriendsData.h"

#include <cstddef>
#include <memory>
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

// One player of the friends lists (with the request id first when `applicant`); null when it does not read whole.
std::unique_ptr<Pal> readPal(ByteArray& in, bool applicant);
// A one-byte count of such players into `out` by id; false (and the buffer failed) when they do not fit.
bool readPals(ByteArray& in, FriendsData::Pals& out, bool applicant);

// Reward entries as GameData::assignmentRewrd reads them.
bool readRewards(GameData& model, ByteArray& in, std::vector<IntroduceStruct>& out);

// The open screen that is a View, or null without a hub or with that screen closed.
template <class View> View* openScreen(HubView* hub) {
    return hub != nullptr ? hub->openScreen<View>() : nullptr;
}

} // namespace model_support
