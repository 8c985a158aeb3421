/*
 * Decodes the events reply into ActivityData and applies the small status replies that follow it.
 * The full load is built aside and replaces activityData once it has been read whole, so a short
 * body leaves the old events in place. The status handlers each change one value inside
 * activityData and have no effect before a load has succeeded. Of these, the tab status is also
 * passed on to an open ActivityView.
 */
#include "model/GameData.h"

#include "model/ModelSupport.h"

#include "net/ByteArray.h"

#include "engine/Log.h"

#include <string>
#include <utility>

using model_support::openScreen;
using model_support::readRewards;

namespace {

// Smallest wire sizes, so a count is checked against the bytes left before anything is built.
constexpr std::size_t kMinTabBytes = 12;
// The prize fields take 1 + 4 + 4 + 1 = 10 bytes and an empty nickName 2, together 12.
constexpr std::size_t kMinPrizeBytes = 12;
constexpr std::size_t kMinStringBytes = 2;
constexpr std::size_t kMinGroupBytes = 6;
constexpr std::size_t kMinExchangeBytes = 6;
// Counts kind 1, id 4, two empty strings 2 each, two empty goods lists 1 each, and times and
// maxTimes 1 each, which makes 13.
constexpr std::size_t kMinExchangeLineBytes = 13;

// Each element needs its own Item_Details before assignmentRewrd can fill it, and that call reads
// from the same stream as the list.
bool readRewardItems(GameData& model, ByteArray& in, std::vector<std::unique_ptr<Item_Details>>& out) {
    return model_support::readRewardList(in, out, [&](std::unique_ptr<Item_Details>& item) {
        item = std::make_unique<Item_Details>();
        model.assignmentRewrd(item.get(), &in);
    });
}

} // namespace

// ---- events ----

void GameData::recv_Data_ActivityData(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    auto next = std::make_unique<ActivityData>();
    // The reads sit in a lambda so that a failure at any depth can return false and still reach
    // the loading step at the end of the handler.
    auto readAll = [&]() {
        std::size_t count = in.readCount8(kMinTabBytes);
        if (in.failed())
            return false;
        for (std::size_t i = 0; i < count; ++i) {
            auto tab = std::make_unique<Activity_Label>();
            tab->id = in.read_char();
            tab->icon = in.read_int();
            tab->status = in.read_char();
            tab->value = in.read_int();
            tab->name = in.read_string();
            next->labels.push_back(std::move(tab));
        }
        next->wager = std::make_unique<Activity_Wager>();
        count = in.readCount8(kMinPrizeBytes);
        if (in.failed())
            return false;
        for (std::size_t i = 0; i < count; ++i) {
            auto prize = std::make_unique<Activity_Lottery>();
            prize->status = in.read_char();
            // The inner prize is written through at once, so constructing an Activity_Lottery has
            // to create it as well.
            prize->prize->tableId = in.read_int();
            prize->prize->S = in.read_int();
            prize->prize->nickName = in.read_string();
            prize->prize->grade = in.read_char();
            next->wager->lotteries.push_back(std::move(prize));
        }
        next->wager->costStr = in.read_string();
        next->wager->time = in.read_char();

        next->darkToken = std::make_unique<Activity_DarkToken>();
        Activity_DarkToken& board = *next->darkToken;
        board.title = in.read_string();
        count = in.readCount8(kMinStringBytes);
        if (in.failed())
            return false;
        for (std::size_t i = 0; i < count; ++i)
            board.lines.push_back(in.read_string());
        board.topLeftText = in.read_string();
        // No string is sent for this corner: the one after topLeftText belongs to middleText, and
        // reading one here would shift the rest of the reply.
        board.topRightText.clear();
        board.middleText = in.read_string();
        board.bottomLeftText = in.read_string();
        board.bottomRightText = in.read_string();

        next->sourceStatus = in.read_char();
        next->vipGiftStatus = in.read_char();
        if (!readRewards(*this, in, next->vipGiftRewards))
            return false;
        next->monthCardStatus = in.read_char();
        if (!readRewards(*this, in, next->monthCardRewards))
            return false;

        count = in.readCount8(kMinGroupBytes);
        if (in.failed())
            return false;
        for (std::size_t i = 0; i < count; ++i) {
            const std::int8_t state = in.read_char();
            const std::int32_t id = in.read_int();
            std::vector<IntroduceStruct> rewards;
            if (!readRewards(*this, in, rewards))
                return false;
            // Status and rewards go into two maps under the same id. If an id repeats, both keep
            // the first group, so they stay matched.
            next->privilegeStatus.try_emplace(id, state);
            next->privilegeRewards.try_emplace(id, std::move(rewards));
        }

        count = in.readCount8(kMinExchangeBytes);
        if (in.failed())
            return false;
        for (std::size_t i = 0; i < count; ++i) {
            auto offer = std::make_unique<Activity_Exchange>();
            // These amounts are copied at load time and do not follow later changes to hero.
            // Without a hero the fields keep their starting values.
            if (hero) {
                offer->goldCoins = hero->goldCoins;
                offer->gameCoins = hero->gameCoins;
                offer->reputationValue = hero->reputationValue;
            }
            offer->id = in.read_char();
            offer->title = in.read_string();
            offer->content = in.read_string();
            const std::size_t lines = in.readCount8(kMinExchangeLineBytes);
            if (in.failed())
                return false;
            for (std::size_t j = 0; j < lines; ++j) {
                auto line = std::make_unique<Activity_Exchange_Item>();
                line->kind = in.read_char();
                line->id = in.read_int();
                line->name = in.read_string();
                // Two lists stand on the wire before times, so both have to be read even though
                // they share one vector. The second is not tried if the first fails.
                if (!readRewardItems(*this, in, line->goods) || !readRewardItems(*this, in, line->goods))
                    return false;
                // The cast undoes the sign of the byte: 200 on the wire reads as -56 and becomes
                // 200 again, so counts above 127 stay positive.
                line->times = static_cast<std::uint8_t>(in.read_char());
                line->maxTimes = static_cast<std::uint8_t>(in.read_char());
                line->conditionStr = in.read_string();
                offer->items.push_back(std::move(line));
            }
            const std::int8_t id = offer->id;
            next->exchanges.try_emplace(id, std::move(offer));
        }
        return !in.failed();
    };
    if (readAll()) {
        clearMemory_Activity();
        activityData = std::move(next);
    } else {
        noteIncomplete(actionId);
    }
    // Counted after success and failure alike, so that a short body does not hold up the initial
    // load.
    loadingStep("Activity Data is loading over");
}

void GameData::recv_Data_Activity_Status(ByteArray* body, ActionId actionId) {
    if (body == nullptr || !activityData)
        return;
    const std::int8_t id = body->read_char();
    const std::int8_t state = body->read_char();
    if (body->failed())
        return noteIncomplete(actionId);
    // The first tab with this id is updated and ends the search; an id that is not listed changes
    // nothing.
    for (const auto& tab : activityData->labels) {
        if (tab->id != id)
            continue;
        tab->status = state;
        if (auto* screen = openScreen<ActivityView>(PToGameWorld))
            screen->setActivityLabel(tab.get());
        return;
    }
}

namespace {

// Shared by the three handlers below, which pick the target through a pointer to member. The byte
// is read even when events is null, and a failed read leaves the field as it was.
void storeEventsByte(ActivityData* events, ByteArray* body, std::int8_t ActivityData::*field) {
    if (body == nullptr)
        return;
    const std::int8_t value = body->read_char();
    if (!body->failed() && events != nullptr)
        events->*field = value;
}

} // namespace

void GameData::recv_Data_Activity_SourceStatus(ByteArray* body, ActionId) {
    storeEventsByte(activityData.get(), body, &ActivityData::sourceStatus);
}

void GameData::recv_Data_Activity_VipGiftStatus(ByteArray* body, ActionId) {
    storeEventsByte(activityData.get(), body, &ActivityData::vipGiftStatus);
}

void GameData::recv_Data_Activity_MonthCardStatus(ByteArray* body, ActionId) {
    storeEventsByte(activityData.get(), body, &ActivityData::monthCardStatus);
}

// The body is read before activityData is tested, so a short one is reported even when no events
// are loaded.
void GameData::recv_Data_Activity_PrivilegeStatus(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    const std::int8_t level = body->read_char();
    const std::int8_t state = body->read_char();
    if (body->failed())
        return noteIncomplete(actionId);
    if (!activityData)
        return;
    // Looked up with find rather than operator[], so a level the load did not list is ignored
    // instead of added without rewards.
    auto it = activityData->privilegeStatus.find(level);
    if (it != activityData->privilegeStatus.end())
        it->second = state;
}
