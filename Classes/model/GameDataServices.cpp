/*
 * Applies the server's replies for mail, shop, friends, events, achievements, tasks, the sign-in
 * calendar and the reward centre. A bulk reply is parsed into a new object that replaces the held
 * one only once it has been read completely; until then the old data stays in use. Smaller replies
 * change single records in the held data and mostly do nothing if that data has not been loaded.
 * Counts are checked with countFits before their records are read, and the helpers below report
 * failure by false or null. Screens are reached through ModelHooks, first asking whether the
 * screen is open.
 */
#include "model/GameData.h"

#include "model/ModelSupport.h"

#include "net/ByteArray.h"

#include "engine/Log.h"

#include <string>
#include <utility>

using model_support::askHook;
using model_support::callHook;
using model_support::countFits;
using model_support::readCount16;
using model_support::readCount8;

namespace {

// Smallest wire sizes, so a count is checked against the bytes left before anything is built.
constexpr std::size_t kMinMailBytes = 15;
// A string's two-byte length, an int and a byte: 2 + 4 + 1.
constexpr std::size_t kMinAttachmentBytes = 7;
// The shelf byte and a 16-bit offer count.
constexpr std::size_t kMinShelfBytes = 3;
// Two ints, two shorts, four single bytes and two empty strings: 8 + 4 + 4 + 4. Must follow
// readOfferFields if a field is added there.
constexpr std::size_t kMinOfferBytes = 20;
constexpr std::size_t kMinPalBytes = 20;
// A pal record plus the leading four-byte applyId, hence 20 + 4.
constexpr std::size_t kMinApplicantBytes = 24;
constexpr std::size_t kMinRewardBytes = 9;
constexpr std::size_t kMinTabBytes = 12;
constexpr std::size_t kMinPrizeBytes = 12;
constexpr std::size_t kMinStringBytes = 2;
// A state byte, an int id and the one-byte count of an empty reward list.
constexpr std::size_t kMinGroupBytes = 6;
constexpr std::size_t kMinExchangeBytes = 6;
// Kind, id, an empty name, two empty reward lists, two counters and an empty condition: 1 + 4 + 2
// + 2 + 2 + 2.
constexpr std::size_t kMinExchangeLineBytes = 13;
constexpr std::size_t kMinLabelBytes = 5;
constexpr std::size_t kMinAchievementNodeBytes = 19;
// Two bytes and three ints, the fixed size of a NodeUpdate on the wire.
constexpr std::size_t kMinNodeUpdateBytes = 14;
constexpr std::size_t kMinTaskBytes = 20;
// One byte more than a listed task, because an added task also names its label.
constexpr std::size_t kMinAddedTaskBytes = 21;
constexpr std::size_t kMinCalendarGroupBytes = 2;
constexpr std::size_t kMinCalendarRewardBytes = 10;
// Compared with the kind byte sent for a calendar group; rewards of this kind are followed by two
// more ints.
constexpr std::int8_t kCalendarKindWithMoney = 2;
// Compared with a group's position in the calendar update, not with the kind byte.
constexpr int kGroupWithoutCounters = 2;
constexpr std::int32_t kGoldIcon = 42000;
constexpr std::int32_t kExpIcon = 42001;
constexpr std::int8_t kClaimable = 1;
// Serves as the divisor that turns an offer's icon id into its frame, giving 0 to 6 for ids that
// are not negative.
constexpr int kDaysOfWeek = 7;

// Without an installed lookup the key itself is returned, so the caller always gets some text to
// show.
std::string localized(const char* key) {
    const auto& lookup = ModelHooks::instance().localizedText;
    return lookup ? lookup(key) : std::string(key);
}

// Appends one entry per reward and leaves their layout to assignmentRewrd. If it returns false,
// out may already hold some entries and must be discarded with its owner.
bool readRewards(GameData& model, ByteArray& in, std::vector<IntroduceStruct>& out) {
    const std::size_t count = readCount8(in);
    if (!countFits(in, count, kMinRewardBytes))
        return false;
    // The count check covers only minimum sizes; longer entries can still run out of bytes, so the
    // loop also stops on a failed read.
    for (std::size_t i = 0; i < count && !in.failed(); ++i) {
        IntroduceStruct entry;
        model.assignmentRewrd(entry, &in);
        out.push_back(std::move(entry));
    }
    return !in.failed();
}

// The same wire list as readRewards, but filling owned Item_Details objects. It adds to out
// without clearing it, which the exchange lines rely on.
bool readRewardItems(GameData& model, ByteArray& in, std::vector<std::unique_ptr<Item_Details>>& out) {
    const std::size_t count = readCount8(in);
    if (!countFits(in, count, kMinRewardBytes))
        return false;
    for (std::size_t i = 0; i < count && !in.failed(); ++i) {
        auto item = std::make_unique<Item_Details>();
        model.assignmentRewrd(item.get(), &in);
        out.push_back(std::move(item));
    }
    return !in.failed();
}

// Gives null for an attachment count that cannot fit as well as for a short read, so callers need
// a single test.
std::unique_ptr<Mail> readMail(ByteArray& in) {
    auto mail = std::make_unique<Mail>();
    mail->eID = in.read_int();
    mail->pID = in.read_int();
    mail->nickName = in.read_string();
    mail->context = in.read_string();
    // Taken as unsigned, so a byte of 200 means day 200 and not -56.
    mail->day = static_cast<std::uint8_t>(in.read_char());
    mail->iStatus = in.read_char();
    const std::size_t count = readCount8(in);
    if (!countFits(in, count, kMinAttachmentBytes))
        return nullptr;
    for (std::size_t i = 0; i < count && !in.failed(); ++i) {
        // Slot 1 takes the int and slot 2 the byte, the same two slots that the calendar fills
        // with icon and amount.
        IntroduceStruct entry;
        entry.headline = in.read_string();
        entry.values[1] = in.read_int();
        entry.values[2] = in.read_char();
        mail->attachments.push_back(std::move(entry));
    }
    // The explicit move is needed: the conditional expression would otherwise try to copy the
    // unique_ptr, which does not compile.
    return in.failed() ? nullptr : std::move(mail);
}

// Reads everything an offer has on the wire but does not test for failure, so callers must check
// failed(). It leaves frame alone, which is not sent.
void readOfferFields(ByteArray& in, Commodity& offer) {
    offer.id = in.read_int();
    offer.buyTag = in.read_char();
    offer.costType = in.read_char();
    offer.price = static_cast<std::uint16_t>(in.read_ushort());
    // The same two bytes as for price but read as signed: 65535 becomes -1 here, whereas a price
    // keeps 65535.
    offer.limit = static_cast<std::int16_t>(in.read_ushort());
    offer.ilimit = in.read_char();
    offer.discount = in.read_char();
    offer.iconId = in.read_int();
    offer.name = in.read_string();
    offer.description = in.read_string();
}

// Friends and applicants share one layout, except that an applicant starts with applyId. A wrong
// flag would shift each later field by four bytes.
std::unique_ptr<Pal> readPal(ByteArray& in, bool applicant) {
    auto pal = std::make_unique<Pal>();
    if (applicant)
        pal->applyId = in.read_int();
    pal->id = in.read_int();
    pal->name = in.read_string();
    pal->level = static_cast<std::int16_t>(in.read_ushort());
    pal->combat = in.read_int();
    pal->iconId = in.read_int();
    pal->quality = static_cast<std::uint8_t>(in.read_char());
    pal->extra1 = in.read_char();
    pal->extra2 = in.read_char();
    pal->getState = in.read_char();
    return in.failed() ? nullptr : std::move(pal);
}

// Stops at the first bad record with false; out then holds the earlier ones, so it must belong to
// an object that can be thrown away.
bool readPals(ByteArray& in, FriendsData::Pals& out, bool applicant) {
    const std::size_t count = readCount8(in);
    if (!countFits(in, count, applicant ? kMinApplicantBytes : kMinPalBytes))
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        auto pal = readPal(in, applicant);
        if (!pal)
            return false;
        // The id is copied before pal is handed over. If it is already in the map, the first
        // record stays and this one is freed.
        const std::int32_t id = pal->id;
        out.try_emplace(id, std::move(pal));
    }
    return true;
}

// One changed row, in the form shared by achievement and task updates.
struct NodeUpdate {
    std::int8_t label = 0;
    std::int32_t node = 0;
    std::int32_t schedule = 0;
    std::int32_t target = 0;
    std::int8_t state = 0;
};

// Collects the rows without touching the model, so a reply cut off in the middle changes no node
// at all.
bool readNodeUpdates(ByteArray& in, std::vector<NodeUpdate>& out) {
    const std::size_t count = readCount8(in);
    if (!countFits(in, count, kMinNodeUpdateBytes))
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        NodeUpdate u;
        u.label = in.read_char();
        u.node = in.read_int();
        u.schedule = in.read_int();
        u.target = in.read_int();
        u.state = in.read_char();
        out.push_back(u);
    }
    return !in.failed();
}

// Shared by the calendar and the reward centre. The reads need no test of their own, because
// readRewards returns false if the stream has failed by its end.
std::unique_ptr<AttendanceBook_Reward> readRewardRecord(GameData& model, ByteArray& in) {
    auto reward = std::make_unique<AttendanceBook_Reward>();
    reward->rid = in.read_int();
    reward->title = in.read_string();
    reward->text = in.read_string();
    reward->istaus = in.read_char();
    if (!readRewards(model, in, reward->rewards))
        return nullptr;
    return reward;
}

} // namespace

// ---- mail ----

void GameData::recv_Data_Mail(ByteArray* body, short actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    // Built aside and swapped in at the end. The selected type is taken over from the old data, so
    // a fresh list does not change the player's selection.
    auto next = std::make_unique<MailData>();
    if (mailData)
        next->selectedType = mailData->selectedType;
    bool complete = true;
    const std::size_t types = readCount8(in);
    // Two bytes is the least a type can take: its own byte and a mail count of zero.
    complete = countFits(in, types, 2);
    for (std::size_t t = 0; complete && t < types; ++t) {
        const std::int8_t type = in.read_char();
        const std::size_t count = readCount8(in);
        if (!countFits(in, count, kMinMailBytes)) {
            complete = false;
            break;
        }
        engine::log("type:%d snums:%d", static_cast<int>(type), static_cast<int>(count));
        // Indexing creates the type even when it has no mails, which matters later: a newly
        // arrived mail is stored only under a type that exists.
        MailData::Mails& mails = next->mails[type];
        for (std::size_t i = 0; i < count; ++i) {
            auto mail = readMail(in);
            // The break leaves just the inner loop; clearing complete is what ends the outer one
            // and rejects the whole reply.
            if (!mail) {
                complete = false;
                break;
            }
            engine::log(" eID:%d nickName:%s context:%s day:%d iStatus:%d", mail->eID, mail->nickName.c_str(),
                        mail->context.c_str(), static_cast<int>(mail->day), static_cast<int>(mail->iStatus));
            const std::int32_t id = mail->eID;
            // When an id comes twice within a type, the first mail is kept.
            mails.try_emplace(id, std::move(mail));
        }
    }
    // The old mails are cleared only here, after the last read has proved good.
    if (complete && !in.failed()) {
        clearMemory_Mail();
        mailData = std::move(next);
    } else {
        noteIncomplete(actionId);
    }
    loadingStep("Mail Data is loading over");
}

void GameData::recv_Data_Mail_Get(ByteArray* body, short actionId) {
    if (body == nullptr || !mailData)
        return;
    const std::int8_t type = body->read_char();
    const std::int32_t id = body->read_int();
    const std::int8_t status = body->read_char();
    if (body->failed())
        return noteIncomplete(actionId);
    auto typeIt = mailData->mails.find(type);
    // A missing type and a missing mail both end in null, so the status is changed only on a mail
    // that is held.
    Mail* mail = typeIt == mailData->mails.end() ? nullptr : record_maps::find(typeIt->second, id);
    if (mail != nullptr) {
        mail->iStatus = status;
        if (PToGameWorld != nullptr && askHook(&ModelHooks::isMailOpen, PToGameWorld))
            callHook(&ModelHooks::mailOnCallIstatus, PToGameWorld, mail, 1);
    }
    // Reached whether or not the mail was found, but not after a short reply.
    disappear(actionId);
}

void GameData::recv_Data_Mail_Opeartion(ByteArray* body, short actionId) {
    if (body == nullptr || !mailData)
        return;
    ByteArray& in = *body;
    const std::int8_t operation = in.read_char();
    // 0 adds a mail and 1 removes one; other values change no mail but still refresh an open mail
    // screen. The operation byte needs no test before the branches, as each of them checks the
    // stream before it changes anything.
    if (operation == 0) {
        const std::int8_t type = in.read_char();
        auto mail = readMail(in);
        if (!mail)
            return noteIncomplete(actionId);
        auto typeIt = mailData->mails.find(type);
        if (typeIt != mailData->mails.end()) {
            const std::int32_t id = mail->eID;
            // A mail with an id already held is dropped and the stored one stays as it is.
            typeIt->second.try_emplace(id, std::move(mail));
        }
    } else if (operation == 1) {
        const std::int8_t type = in.read_char();
        const std::int32_t id = in.read_int();
        if (in.failed())
            return noteIncomplete(actionId);
        auto typeIt = mailData->mails.find(type);
        if (typeIt != mailData->mails.end())
            typeIt->second.erase(id);
    } else if (in.failed()) {
        return noteIncomplete(actionId);
    }
    if (PToGameWorld != nullptr && askHook(&ModelHooks::isMailOpen, PToGameWorld))
        callHook(&ModelHooks::mailRefresh, PToGameWorld, mailData.get(), 0);
    disappear(actionId);
}

void GameData::recv_Data_Mail_Delete(ByteArray* body, short actionId) {
    if (body == nullptr || !mailData)
        return;
    // Only a type is sent, so all mails of that type go at once. The emptied type stays in the map
    // and can still receive new mails.
    const std::int8_t type = body->read_char();
    if (body->failed())
        return noteIncomplete(actionId);
    auto typeIt = mailData->mails.find(type);
    if (typeIt != mailData->mails.end())
        typeIt->second.clear();
    if (PToGameWorld != nullptr && askHook(&ModelHooks::isMailOpen, PToGameWorld))
        callHook(&ModelHooks::mailRefresh, PToGameWorld, mailData.get(), 0);
    disappear(actionId);
}

// ---- shop ----

void GameData::recv_Data_Market(ByteArray* body, short actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    // Parsed apart from the held shop, so players keep the old offers if this reply is cut off.
    auto next = std::make_unique<MarketData>();
    const std::size_t shelves = readCount8(in);
    bool complete = countFits(in, shelves, kMinShelfBytes);
    for (std::size_t s = 0; complete && s < shelves; ++s) {
        const std::int8_t shelf = in.read_char();
        // Offers are counted with 16 bits, the shelves themselves with 8. With 100 bytes left, at
        // most five offers of 20 bytes can fit.
        const std::size_t count = readCount16(in);
        if (!countFits(in, count, kMinOfferBytes)) {
            complete = false;
            break;
        }
        // A shelf number that occurs twice fills the same map, and offers with an id already there
        // are skipped.
        MarketData::Offers& offers = next->shelves[shelf];
        // Offers are stored without being checked singly; a half-read one does no harm, because a
        // failed stream discards the whole of next below.
        for (std::size_t i = 0; i < count && !in.failed(); ++i) {
            auto offer = std::make_unique<Commodity>();
            readOfferFields(in, *offer);
            // Derived on the client: icon id 23 gives 23 % 7 = 2.
            offer->frame = static_cast<std::int8_t>(offer->iconId % kDaysOfWeek);
            const std::int32_t id = offer->id;
            offers.try_emplace(id, std::move(offer));
        }
    }
    if (complete && !in.failed()) {
        clearMemory_Market();
        marketData = std::move(next);
    } else {
        noteIncomplete(actionId);
    }
    loadingStep("MarketData Data is loading over");
}

void GameData::recv_Data_Market_Reset(ByteArray* body, short actionId) {
    if (body == nullptr || !marketData)
        return;
    const std::int8_t shelf = body->read_char();
    if (body->failed())
        return noteIncomplete(actionId);
    // An unknown or empty shelf ends the handler before the offer is read, since there is nothing
    // it could replace.
    auto shelfIt = marketData->shelves.find(shelf);
    if (shelfIt == marketData->shelves.end() || shelfIt->second.empty())
        return;
    // Parsed into a local first, so a short reply cannot leave a held offer half old and half new.
    Commodity fresh;
    readOfferFields(*body, fresh);
    if (body->failed())
        return noteIncomplete(actionId);
    // Replaces only an offer that is already on the shelf; an unknown id is not added.
    Commodity* held = record_maps::find(shelfIt->second, fresh.id);
    if (held == nullptr)
        return;
    // frame is not on the wire, so the held value is carried over before the whole offer is
    // overwritten.
    fresh.frame = held->frame;
    *held = std::move(fresh);
}

// ---- friends ----

void GameData::recv_Data_FriendData_Mod(ByteArray* body, short actionId) {
    if (body == nullptr || !friendsData)
        return;
    ByteArray& in = *body;
    const std::int8_t operation = in.read_char();
    // 1 adds a friend, 0 adds an applicant and 2 removes a friend. Only the applicant form carries
    // applyId, so the flag passed to readPal has to match the operation.
    if (operation == 1 || operation == 0) {
        auto pal = readPal(in, operation == 0);
        if (!pal)
            return noteIncomplete(actionId);
        FriendsData::Pals& into = operation == 1 ? friendsData->friends : friendsData->applicants;
        const std::int32_t id = pal->id;
        // An id already in the list keeps its old record.
        into.try_emplace(id, std::move(pal));
    } else if (operation == 2) {
        // Removing an id that is not in the list has no effect, and the applicants are not
        // touched.
        const std::int32_t id = in.read_int();
        if (in.failed())
            return noteIncomplete(actionId);
        friendsData->friends.erase(id);
    } else if (in.failed()) {
        return noteIncomplete(actionId);
    }
    if (PToGameWorld != nullptr && askHook(&ModelHooks::isSocialOpen, PToGameWorld))
        callHook(&ModelHooks::socialRefresh, PToGameWorld);
}

void GameData::recv_Data_FriendData(ByteArray* body, short actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    auto next = std::make_unique<FriendsData>();
    // The friends come first on the wire, and the applicants are read only if the friends were
    // complete.
    bool complete = readPals(in, next->friends, false) && readPals(in, next->applicants, true);
    // These two reads may run on a reply that has already failed; their values are then dropped
    // together with next.
    next->giveTimes = in.read_char();
    next->playerId = in.read_int();
    if (complete && !in.failed()) {
        clearMemory_Social();
        friendsData = std::move(next);
    } else {
        noteIncomplete(actionId);
    }
    loadingStep("FriendData Data is loading over");
}

// ---- events ----

void GameData::recv_Data_ActivityData(ByteArray* body, short actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    auto next = std::make_unique<ActivityData>();
    // A lambda, so that any of the nested lists can give up with a plain return while the swap and
    // the failure report stand in one place below. The sections must be read in exactly this
    // order.
    auto readAll = [&]() {
        std::size_t count = readCount8(in);
        if (!countFits(in, count, kMinTabBytes))
            return false;
        // Fields are not checked one by one; the count bounds the loop, and a short read is caught
        // by the final failed() test at the latest.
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
        count = readCount8(in);
        if (!countFits(in, count, kMinPrizeBytes))
            return false;
        for (std::size_t i = 0; i < count; ++i) {
            auto prize = std::make_unique<Activity_Lottery>();
            prize->status = in.read_char();
            // Relies on a new Activity_Lottery already owning its inner prize object, since
            // nothing is allocated here.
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
        count = readCount8(in);
        if (!countFits(in, count, kMinStringBytes))
            return false;
        for (std::size_t i = 0; i < count; ++i)
            board.lines.push_back(in.read_string());
        board.topLeftText = in.read_string();
        // The reply has no text for this corner, so it is left empty; the next string read belongs
        // to the middle.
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

        count = readCount8(in);
        if (!countFits(in, count, kMinGroupBytes))
            return false;
        // Status and rewards go into two maps under the same id. Both keep the first entry for a
        // repeated id, so they stay in step.
        for (std::size_t i = 0; i < count; ++i) {
            const std::int8_t state = in.read_char();
            const std::int32_t id = in.read_int();
            std::vector<IntroduceStruct> rewards;
            if (!readRewards(*this, in, rewards))
                return false;
            next->privilegeStatus.try_emplace(id, state);
            next->privilegeRewards.try_emplace(id, std::move(rewards));
        }

        count = readCount8(in);
        if (!countFits(in, count, kMinExchangeBytes))
            return false;
        for (std::size_t i = 0; i < count; ++i) {
            auto offer = std::make_unique<Activity_Exchange>();
            // A snapshot of the hero's three currencies at parse time; without a hero the members
            // keep their defaults. Later currency refreshes write to the hero and not to these
            // copies.
            if (hero) {
                offer->goldCoins = hero->goldCoins;
                offer->gameCoins = hero->gameCoins;
                offer->reputationValue = hero->reputationValue;
            }
            offer->id = in.read_char();
            offer->title = in.read_string();
            offer->content = in.read_string();
            const std::size_t lines = readCount8(in);
            if (!countFits(in, lines, kMinExchangeLineBytes))
                return false;
            for (std::size_t j = 0; j < lines; ++j) {
                auto line = std::make_unique<Activity_Exchange_Item>();
                line->kind = in.read_char();
                line->id = in.read_int();
                line->name = in.read_string();
                // Two counted lists follow each other on the wire, and both are appended to goods:
                // lists of 2 and 1 entries give 3 goods, in that order.
                if (!readRewardItems(*this, in, line->goods) || !readRewardItems(*this, in, line->goods))
                    return false;
                // Both counters are unsigned bytes, so values from 128 to 255 do not turn
                // negative.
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
    // Only a completely read reply gets here as true, so the old events are never cleared for a
    // partial one.
    if (readAll()) {
        clearMemory_Activity();
        activityData = std::move(next);
    } else {
        noteIncomplete(actionId);
    }
    loadingStep("Activity Data is loading over");
}

void GameData::recv_Data_Activity_Status(ByteArray* body, short actionId) {
    if (body == nullptr || !activityData)
        return;
    const std::int8_t id = body->read_char();
    const std::int8_t state = body->read_char();
    if (body->failed())
        return noteIncomplete(actionId);
    // Changes the first tab with this id and stops there; an id that matches no tab is ignored.
    for (const auto& tab : activityData->labels) {
        if (tab->id != id)
            continue;
        tab->status = state;
        if (PToGameWorld != nullptr && askHook(&ModelHooks::isActivityOpen, PToGameWorld))
            callHook(&ModelHooks::setActivityLabel, PToGameWorld, tab.get());
        return;
    }
}

namespace {

// The member pointer names the status byte to set. A short body or missing event data is ignored
// without a report, which is why the three handlers below leave their action id unnamed.
void storeEventsByte(ActivityData* events, ByteArray* body, std::int8_t ActivityData::*field) {
    if (body == nullptr)
        return;
    const std::int8_t value = body->read_char();
    if (!body->failed() && events != nullptr)
        events->*field = value;
}

} // namespace

void GameData::recv_Data_Activity_SourceStatus(ByteArray* body, short) {
    storeEventsByte(activityData.get(), body, &ActivityData::sourceStatus);
}

void GameData::recv_Data_Activity_VipGiftStatus(ByteArray* body, short) {
    storeEventsByte(activityData.get(), body, &ActivityData::vipGiftStatus);
}

void GameData::recv_Data_Activity_MonthCardStatus(ByteArray* body, short) {
    storeEventsByte(activityData.get(), body, &ActivityData::monthCardStatus);
}

void GameData::recv_Data_Activity_PrivilegeStatus(ByteArray* body, short actionId) {
    if (body == nullptr)
        return;
    // The reply is read and checked before activityData is looked at, so a short one is reported
    // even when no event data is held.
    const std::int8_t level = body->read_char();
    const std::int8_t state = body->read_char();
    if (body->failed())
        return noteIncomplete(actionId);
    if (!activityData)
        return;
    // Only a level that came with the event data is updated; an unknown one does not create an
    // entry that would have no rewards.
    auto it = activityData->privilegeStatus.find(level);
    if (it != activityData->privilegeStatus.end())
        it->second = state;
}

// ---- achievements and tasks ----

void GameData::recv_Data_AchievementData(ByteArray* body, short actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    // Built aside like the other bulk replies, so the held achievements survive a failed read.
    auto next = std::make_unique<Achievement>();
    const std::size_t labels = readCount8(in);
    bool complete = countFits(in, labels, kMinLabelBytes);
    for (std::size_t l = 0; complete && l < labels; ++l) {
        auto label = std::make_unique<Achievement_Label>();
        label->id = in.read_char();
        label->signStr = in.read_string();
        // A 16-bit count could announce 65535 nodes; it is weighed against the bytes left before
        // any is created, so 190 bytes allow ten at most.
        const std::size_t nodes = readCount16(in);
        if (!countFits(in, nodes, kMinAchievementNodeBytes)) {
            complete = false;
            break;
        }
        for (std::size_t n = 0; n < nodes; ++n) {
            auto node = std::make_unique<Achievement_Node>();
            node->id = in.read_int();
            node->content = in.read_string();
            node->schedule = in.read_int();
            node->target = in.read_int();
            node->state = in.read_char();
            // The points are sent as a bare int and wrapped as the node's reward, in slot 1 and
            // without a headline.
            IntroduceStruct points;
            points.values[1] = in.read_int();
            node->rewards.push_back(std::move(points));
            const std::int32_t id = node->id;
            label->nodes.try_emplace(id, std::move(node));
        }
        const std::int8_t id = label->id;
        next->labels.try_emplace(id, std::move(label));
    }
    // The two totals follow the last label, so they have meaning only if the loop has consumed all
    // labels.
    next->finished = in.read_int();
    next->total = in.read_int();
    if (complete && !in.failed()) {
        clearMemory_Achievement();
        achievement = std::move(next);
    } else {
        noteIncomplete(actionId);
    }
    loadingStep("Achievement Data is loading over");
}

void GameData::recv_Data_Achievement_Mod(ByteArray* body, short actionId) {
    if (body == nullptr)
        return;
    // All rows are read before the first is applied, so a short reply leaves each node unchanged.
    std::vector<NodeUpdate> updates;
    if (!readNodeUpdates(*body, updates))
        return noteIncomplete(actionId);
    if (!achievement)
        return;
    // Rows are independent: one that names an unknown label or node is logged and skipped, and the
    // rest still apply. Nodes are never created here.
    for (const NodeUpdate& u : updates) {
        Achievement_Label* label = getOneAchievement_Label(achievement->labels, u.label);
        if (label == nullptr) {
            engine::log("it is not find Debriefing_Label");
            continue;
        }
        Achievement_Node* node = getOneAchievement_Node(label->nodes, u.node);
        if (node == nullptr) {
            engine::log("it is not find Debriefing_Node");
            continue;
        }
        node->schedule = u.schedule;
        node->target = u.target;
        node->state = u.state;
    }
}

namespace {

// Serves the full list and the added tasks. The label byte sits directly after the id and is
// present only for added tasks, so a null labelId means it must not be read.
std::unique_ptr<Debriefing_Node> readTask(GameData& model, ByteArray& in, std::int8_t* labelId) {
    auto node = std::make_unique<Debriefing_Node>();
    node->id = in.read_int();
    if (labelId != nullptr)
        *labelId = in.read_char();
    node->value = in.read_int();
    node->content = in.read_string();
    node->schedule = in.read_int();
    node->target = in.read_int();
    node->state = in.read_char();
    if (!readRewards(model, in, node->rewards))
        return nullptr;
    return node;
}

} // namespace

void GameData::recv_Data_DebriefingData(ByteArray* body, short actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    auto next = std::make_unique<Debriefing>();
    const std::size_t labels = readCount8(in);
    engine::log("DebriefingData---nums:%d", static_cast<int>(labels));
    bool complete = countFits(in, labels, kMinLabelBytes);
    for (std::size_t l = 0; complete && l < labels; ++l) {
        auto label = std::make_unique<Debriefing_Label>();
        label->type = in.read_char();
        label->signStr = in.read_string();
        const std::size_t nodes = readCount16(in);
        // Each task needs at least 20 bytes, including the count byte of its reward list.
        if (!countFits(in, nodes, kMinTaskBytes)) {
            complete = false;
            break;
        }
        for (std::size_t n = 0; n < nodes; ++n) {
            auto node = readTask(*this, in, nullptr);
            // As with mails, the flag stops the outer loop while the break leaves this one.
            if (!node) {
                complete = false;
                break;
            }
            const std::int32_t id = node->id;
            label->nodes.try_emplace(id, std::move(node));
        }
        // A label without tasks is not stored, so a missing label simply means there is nothing
        // under it. recv_Data_Debriefing_Add creates it again when a task arrives.
        if (nodes == 0)
            continue;
        const std::int8_t type = label->type;
        next->labels.try_emplace(type, std::move(label));
    }
    if (complete && !in.failed()) {
        clearMemory_Debriefing();
        debriefing = std::move(next);
    } else {
        noteIncomplete(actionId);
    }
    loadingStep("Debriefing Data is loading over");
}

void GameData::recv_Data_Debriefing_Mod(ByteArray* body, short actionId) {
    if (body == nullptr)
        return;
    std::vector<NodeUpdate> updates;
    // Same row format and same read-first rule as for achievements.
    if (!readNodeUpdates(*body, updates))
        return noteIncomplete(actionId);
    if (!debriefing)
        return;
    for (const NodeUpdate& u : updates) {
        Debriefing_Label* label = getOneDebriefing_Label(debriefing->labels, u.label);
        if (label == nullptr) {
            engine::log("it is not find Debriefing_Label");
            continue;
        }
        Debriefing_Node* node = getOneDebriefing_Node(label->nodes, u.node);
        if (node == nullptr) {
            engine::log("it is not find Debriefing_Node");
            continue;
        }
        // For tasks a state other than 0 takes the node out of the list instead of updating it, so
        // node must not be used after the call.
        if (u.state != 0) {
            putOutDebriefing_Node(label->nodes, u.node);
            continue;
        }
        node->schedule = u.schedule;
        node->target = u.target;
        node->state = u.state;
    }
}

void GameData::recv_Data_Debriefing_Add(ByteArray* body, short actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    const std::size_t count = readCount16(in);
    if (!countFits(in, count, kMinAddedTaskBytes))
        return noteIncomplete(actionId);
    // Tasks wait here until the whole reply has been read; a failure halfway returns without
    // adding any of them.
    std::vector<std::pair<std::int8_t, std::unique_ptr<Debriefing_Node>>> added;
    for (std::size_t i = 0; i < count; ++i) {
        std::int8_t labelId = 0;
        auto node = readTask(*this, in, &labelId);
        if (!node)
            return noteIncomplete(actionId);
        added.emplace_back(labelId, std::move(node));
    }
    // Unlike the update handler, this one can start from nothing and creates the container itself.
    if (!debriefing)
        debriefing = std::make_unique<Debriefing>();
    for (auto& [labelId, node] : added) {
        // Indexing puts a null pointer in place for a new label, which is filled at once so that
        // no null label stays in the map. Its signStr keeps the default, because the reply has no
        // title.
        auto& label = debriefing->labels[labelId];
        if (!label) {
            label = std::make_unique<Debriefing_Label>();
            label->type = labelId;
        }
        const std::int32_t id = node->id;
        // A task id already under the label wins over the added one.
        label->nodes.try_emplace(id, std::move(node));
    }
}

// ---- sign-in calendar and reward centre ----

void GameData::recv_Data_AttendanceBookData(ByteArray* body, short actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    auto next = std::make_unique<AttendanceBook>();
    // The counters stand before the groups on the wire; the update handler changes the same three.
    next->loginCur = in.read_char();
    next->signInCur = in.read_char();
    next->rankingCur = in.read_int();
    const std::size_t groups = readCount8(in);
    bool complete = countFits(in, groups, kMinCalendarGroupBytes);
    for (std::size_t g = 0; complete && g < groups; ++g) {
        // The kind decides only how the rewards are read and is not stored. Afterwards a group is
        // known by its position alone.
        const std::int8_t kind = in.read_char();
        const std::size_t count = readCount8(in);
        if (!countFits(in, count, kMinCalendarRewardBytes)) {
            complete = false;
            break;
        }
        AttendanceBook::Group group;
        for (std::size_t i = 0; i < count; ++i) {
            auto reward = readRewardRecord(*this, in);
            if (!reward) {
                complete = false;
                break;
            }
            // These rewards carry two extra ints. Skipping them for this kind, or reading them for
            // another, would misalign everything that follows.
            if (kind == kCalendarKindWithMoney) {
                const std::int32_t money = in.read_int();
                const std::int32_t exp = in.read_int();
                // The money and exp amounts are turned into ordinary reward entries, with the icon
                // in slot 1 and the amount in slot 2, and come after the rewards the server
                // listed.
                IntroduceStruct gold;
                gold.headline = localized("Gold_Str");
                gold.values[1] = kGoldIcon;
                gold.values[2] = money;
                IntroduceStruct experience;
                experience.headline = localized("Exp_Str");
                experience.values[1] = kExpIcon;
                experience.values[2] = exp;
                reward->rewards.push_back(std::move(gold));
                reward->rewards.push_back(std::move(experience));
            }
            const std::int32_t rid = reward->rid;
            group.try_emplace(rid, std::move(reward));
        }
        // Empty groups are added too, so that positions in the vector match the order on the wire,
        // which the update handler uses as its index.
        next->groups.push_back(std::move(group));
    }
    if (complete && !in.failed()) {
        clearMemory_AttendanceBook();
        attendanceBook = std::move(next);
    } else {
        noteIncomplete(actionId);
    }
    loadingStep("AttendanceBookData Data is loading over");
}

void GameData::recv_Data_AttendanceBookData_Mod(ByteArray* body, short actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    // Read as unsigned, so the index cannot be negative; a byte of 255 becomes 255 and fails the
    // size test below.
    const int group = static_cast<std::uint8_t>(in.read_char());
    std::int8_t loginCur = 0;
    std::int8_t signInCur = 0;
    std::int32_t rankingCur = 0;
    // Group 2 leaves out the six bytes of counters, so rid follows the group byte directly.
    if (group != kGroupWithoutCounters) {
        loginCur = in.read_char();
        signInCur = in.read_char();
        rankingCur = in.read_int();
    }
    const std::int32_t rid = in.read_int();
    const std::int8_t istaus = in.read_char();
    if (in.failed())
        return noteIncomplete(actionId);
    // With three groups held, 0 to 2 are accepted. For any other group, or without a calendar,
    // nothing is stored, but disappear still runs.
    if (attendanceBook && group < static_cast<int>(attendanceBook->groups.size())) {
        // For group 2 the locals are still zero and must not overwrite the real counters.
        if (group != kGroupWithoutCounters) {
            attendanceBook->loginCur = loginCur;
            attendanceBook->signInCur = signInCur;
            attendanceBook->rankingCur = rankingCur;
        }
        if (AttendanceBook_Reward* reward =
                record_maps::find(attendanceBook->groups[static_cast<std::size_t>(group)], rid))
            reward->istaus = istaus;
        if (PToGameWorld != nullptr && askHook(&ModelHooks::isAttendanceBookOpen, PToGameWorld))
            callHook(&ModelHooks::attendanceBookRefresh, PToGameWorld, attendanceBook.get(), 0);
    }
    disappear(actionId);
}

void GameData::recv_Data_Reward_CentreData(ByteArray* body, short actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    const std::size_t count = readCount8(in);
    if (!countFits(in, count, kMinCalendarRewardBytes))
        return noteIncomplete(actionId);
    // Splits the rewards so that claimable ones come first, with the server's order kept within
    // each half: statuses 0, 1, 2, 1 end up as 1, 1, 0, 2.
    std::vector<std::unique_ptr<AttendanceBook_Reward>> claimable;
    std::vector<std::unique_ptr<AttendanceBook_Reward>> others;
    for (std::size_t i = 0; i < count; ++i) {
        // One bad record abandons the reply, and the held reward centre stays as it was.
        auto reward = readRewardRecord(*this, in);
        if (!reward)
            return noteIncomplete(actionId);
        (reward->istaus == kClaimable ? claimable : others).push_back(std::move(reward));
    }
    // The held list is cleared only after the new one has been put together.
    auto next = std::make_unique<Reward_Centre>();
    next->reward_CentreVec = std::move(claimable);
    for (auto& reward : others)
        next->reward_CentreVec.push_back(std::move(reward));
    clearMemory_Reward_Centre();
    reward_Centre = std::move(next);
}

int GameData::recv_Data_Reward_CentreData_Mod(ByteArray* body, short actionId) {
    if (body == nullptr)
        return 0;
    // The 16 bits are read as signed, so 65535 becomes -1 and counts as nothing to claim.
    const int count = static_cast<std::int16_t>(body->read_ushort());
    if (body->failed()) {
        noteIncomplete(actionId);
        return 0;
    }
    // A positive count only makes sure the container exists, without filling it; zero or less
    // drops the held rewards.
    if (count > 0) {
        if (!reward_Centre)
            reward_Centre = std::make_unique<Reward_Centre>();
    } else {
        clearMemory_Reward_Centre();
    }
    // Passed on as received, so callers can also get a negative number; a null or short body gives
    // 0.
    return count;
}

void GameData::recv_Data_Reward_CentreData_Get(ByteArray* body, short actionId) {
    if (body == nullptr)
        return;
    // Ensures the list can be walked below. A container made here is empty, so the search finds
    // nothing and the handler ends without a view update.
    if (!reward_Centre) {
        reward_Centre = std::make_unique<Reward_Centre>();
        engine::log("--创建----");
    }
    const std::int32_t rid = body->read_int();
    const std::int8_t istaus = body->read_char();
    if (body->failed())
        return noteIncomplete(actionId);
    engine::log("reward_Centre->reward_CentreVec.size = %d", static_cast<int>(reward_Centre->reward_CentreVec.size()));
    AttendanceBook_Reward* found = nullptr;
    for (const auto& reward : reward_Centre->reward_CentreVec) {
        engine::log("rID  = %d,iStaus  = %d,attendanceBook_Reward->rid = %d attendanceBook_Reward->istaus = %d", rid,
                    static_cast<int>(istaus), reward->rid, static_cast<int>(reward->istaus));
        // The first reward with this rid is the one that changes; later duplicates are not looked
        // at.
        if (reward->rid == rid) {
            found = reward.get();
            break;
        }
    }
    if (found == nullptr)
        return;
    // Only the status changes; the reward keeps its place, so the claimable-first order is not
    // rebuilt.
    found->istaus = istaus;
    // Here disappear depends on the reward screen being open, unlike in the mail and calendar
    // handlers, where it runs either way.
    if (PToGameWorld != nullptr && askHook(&ModelHooks::isRewardCentreOpen, PToGameWorld)) {
        callHook(&ModelHooks::rewardCentreButtonState, PToGameWorld, static_cast<int>(istaus), static_cast<int>(rid));
        disappear(actionId);
    }
}
