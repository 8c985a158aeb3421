/*
 * Decodes the mail, shop and friends messages and applies later changes to the data they leave in
 * the model. Full loads build a new object aside and replace the old one only if the whole message
 * was read; otherwise the old data stays. Smaller updates need that data to be loaded already and
 * return at once without it. Mail and friend updates then refresh their screen if it is open.
 * Among records with one id in a map, the first is kept.
 */
#include "model/GameData.h"

#include "model/ModelSupport.h"

#include "net/ByteArray.h"

#include "engine/Log.h"

#include <string>
#include <utility>

using model_support::openScreen;

namespace {

// Smallest wire sizes, so a count is checked against the bytes left before anything is built.
constexpr std::size_t kMinMailBytes = 15;
// An empty headline's length, an int and a byte: 2 + 4 + 1 = 7.
constexpr std::size_t kMinAttachmentBytes = 7;
constexpr std::size_t kMinShelfBytes = 3;
// Fixed fields of 4 + 1 + 1 + 2 + 2 + 1 + 1 + 4 = 16 bytes, plus two empty strings of 2 bytes
// each.
constexpr std::size_t kMinOfferBytes = 20;
constexpr std::size_t kMinPalBytes = 20;
// A friend's 20 bytes plus the four-byte application id that comes first.
constexpr std::size_t kMinApplicantBytes = 24;
constexpr int kDaysOfWeek = 7;

// Reads one mail with its attachments, or returns null if the message ends early, so a caller
// never gets a partial mail.
std::unique_ptr<Mail> readMail(ByteArray& in) {
    auto mail = std::make_unique<Mail>();
    mail->eID = in.read_int();
    mail->pID = in.read_int();
    mail->nickName = in.read_string();
    mail->context = in.read_string();
    // Keeps the day from turning negative: the byte 0xC8 gives 200, not -56.
    mail->day = static_cast<std::uint8_t>(in.read_char());
    mail->iStatus = in.read_char();
    const std::size_t count = in.readCount8(kMinAttachmentBytes);
    if (in.failed())
        return nullptr;
    for (std::size_t i = 0; i < count && !in.failed(); ++i) {
        IntroduceStruct entry;
        entry.headline = in.read_string();
        entry.values[1] = in.read_int();
        entry.values[2] = in.read_char();
        mail->attachments.push_back(std::move(entry));
    }
    // The move is required: the conditional would otherwise try to copy the unique_ptr, which
    // cannot be copied.
    return in.failed() ? nullptr : std::move(mail);
}

// Shared by the full shop load and the single-offer reset. It leaves frame alone, so each caller
// sets that itself, and it does not report failure.
void readOfferFields(ByteArray& in, Commodity& offer) {
    offer.id = in.read_int();
    offer.buyTag = in.read_char();
    offer.costType = in.read_char();
    offer.price = static_cast<std::uint16_t>(in.read_ushort());
    // Goes through a signed 16-bit type, so 0xFFFF on the wire becomes -1, while the price above
    // stays unsigned.
    offer.limit = static_cast<std::int16_t>(in.read_ushort());
    offer.ilimit = in.read_char();
    offer.discount = in.read_char();
    offer.iconId = in.read_int();
    offer.name = in.read_string();
    offer.description = in.read_string();
}

} // namespace

namespace model_support {

// Reads a friend or an applicant, which differ only in the leading application id. A wrong flag
// would shift all later fields by four bytes. Returns null when the message is too short.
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

// Fills the map as it goes, so after a false return it may hold some of the entries; pass one that
// can be thrown away.
bool readPals(ByteArray& in, FriendsData::Pals& out, bool applicant) {
    const std::size_t count = in.readCount8(applicant ? kMinApplicantBytes : kMinPalBytes);
    if (in.failed())
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        auto pal = readPal(in, applicant);
        if (!pal)
            return false;
        const std::int32_t id = pal->id;
        out.try_emplace(id, std::move(pal));
    }
    return true;
}

} // namespace model_support

using model_support::readPal;
using model_support::readPals;

// ---- mail ----

void GameData::recv_Data_Mail(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    auto next = std::make_unique<MailData>();
    // The chosen type is not part of the message, so it is carried over to keep a reload from
    // resetting it.
    if (mailData)
        next->selectedType = mailData->selectedType;
    bool complete = true;
    // A type takes at least two bytes: its own and the count of its mails.
    const std::size_t types = in.readCount8(2);
    complete = !in.failed();
    for (std::size_t t = 0; complete && t < types; ++t) {
        const std::int8_t type = in.read_char();
        const std::size_t count = in.readCount8(kMinMailBytes);
        if (in.failed()) {
            complete = false;
            break;
        }
        engine::log("type:%d snums:%d", static_cast<int>(type), static_cast<int>(count));
        // Creates the entry even for a count of 0. That matters later, because a pushed mail is
        // added only to a type that already has an entry.
        MailData::Mails& mails = next->mails[type];
        for (std::size_t i = 0; i < count; ++i) {
            auto mail = readMail(in);
            if (!mail) {
                complete = false;
                // Leaves the inner loop only; the cleared flag then ends the outer one.
                break;
            }
            engine::log(" eID:%d nickName:%s context:%s day:%d iStatus:%d", mail->eID, mail->nickName.c_str(),
                        mail->context.c_str(), static_cast<int>(mail->day), static_cast<int>(mail->iStatus));
            const std::int32_t id = mail->eID;
            mails.try_emplace(id, std::move(mail));
        }
    }
    if (complete && !in.failed()) {
        clearMemory_Mail();
        mailData = std::move(next);
    } else {
        noteIncomplete(actionId);
    }
    loadingStep("Mail Data is loading over");
}

// Changes the status of one mail. An unknown type or id alters nothing, yet disappear still runs,
// as it does after a successful change.
void GameData::recv_Data_Mail_Get(ByteArray* body, ActionId actionId) {
    if (body == nullptr || !mailData)
        return;
    const std::int8_t type = body->read_char();
    const std::int32_t id = body->read_int();
    const std::int8_t status = body->read_char();
    if (body->failed())
        return cutShort(actionId);
    auto typeIt = mailData->mails.find(type);
    Mail* mail = typeIt == mailData->mails.end() ? nullptr : record_maps::find(typeIt->second, id);
    if (mail != nullptr) {
        mail->iStatus = status;
        if (auto* screen = openScreen<MailView>(PToGameWorld))
            screen->onCallIstatus(mail, 1);
    }
    disappear(actionId);
}

// Operation 0 adds a mail and 1 removes one. Any other value that was read properly changes
// nothing but still refreshes the screen.
void GameData::recv_Data_Mail_Opeartion(ByteArray* body, ActionId actionId) {
    if (body == nullptr || !mailData)
        return;
    ByteArray& in = *body;
    const std::int8_t operation = in.read_char();
    if (operation == 0) {
        const std::int8_t type = in.read_char();
        auto mail = readMail(in);
        if (!mail)
            return cutShort(actionId);
        auto typeIt = mailData->mails.find(type);
        // A mail for a type without an entry is dropped here. A mail whose id is already held does
        // not replace the earlier one.
        if (typeIt != mailData->mails.end()) {
            const std::int32_t id = mail->eID;
            typeIt->second.try_emplace(id, std::move(mail));
        }
    } else if (operation == 1) {
        const std::int8_t type = in.read_char();
        const std::int32_t id = in.read_int();
        if (in.failed())
            return cutShort(actionId);
        auto typeIt = mailData->mails.find(type);
        if (typeIt != mailData->mails.end())
            typeIt->second.erase(id);
    } else if (in.failed()) {
        return cutShort(actionId);
    }
    if (auto* screen = openScreen<MailView>(PToGameWorld))
        screen->onRefreshInterface(mailData.get(), 0);
    disappear(actionId);
}

// Empties one type of mail as a whole. The type's entry itself stays, so mails pushed later still
// find their place.
void GameData::recv_Data_Mail_Delete(ByteArray* body, ActionId actionId) {
    if (body == nullptr || !mailData)
        return;
    const std::int8_t type = body->read_char();
    if (body->failed())
        return cutShort(actionId);
    auto typeIt = mailData->mails.find(type);
    if (typeIt != mailData->mails.end())
        typeIt->second.clear();
    if (auto* screen = openScreen<MailView>(PToGameWorld))
        screen->onRefreshInterface(mailData.get(), 0);
    disappear(actionId);
}

// ---- shop ----

void GameData::recv_Data_Market(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    auto next = std::make_unique<MarketData>();
    const std::size_t shelves = in.readCount8(kMinShelfBytes);
    bool complete = !in.failed();
    for (std::size_t s = 0; complete && s < shelves; ++s) {
        const std::int8_t shelf = in.read_char();
        const std::size_t count = in.readCount16(kMinOfferBytes);
        if (in.failed()) {
            complete = false;
            break;
        }
        MarketData::Offers& offers = next->shelves[shelf];
        for (std::size_t i = 0; i < count && !in.failed(); ++i) {
            auto offer = std::make_unique<Commodity>();
            readOfferFields(in, *offer);
            // Remainder of the icon id by 7, which always fits the small field: icon 23 gives 23 -
            // 21 = 2.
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

// Replaces one offer on a shelf, found by the id inside the message. It cannot add an offer: an
// unknown id, or a missing or empty shelf, ends the call without a change.
void GameData::recv_Data_Market_Reset(ByteArray* body, ActionId actionId) {
    if (body == nullptr || !marketData)
        return;
    const std::int8_t shelf = body->read_char();
    if (body->failed())
        return noteIncomplete(actionId);
    auto shelfIt = marketData->shelves.find(shelf);
    if (shelfIt == marketData->shelves.end() || shelfIt->second.empty())
        return;
    Commodity fresh;
    readOfferFields(*body, fresh);
    if (body->failed())
        return noteIncomplete(actionId);
    Commodity* held = record_maps::find(shelfIt->second, fresh.id);
    if (held == nullptr)
        return;
    // The decoder does not fill frame, so the held value is saved into the new offer before the
    // assignment overwrites the rest.
    fresh.frame = held->frame;
    *held = std::move(fresh);
}

// ---- friends ----

void GameData::recv_Data_FriendData_Mod(ByteArray* body, ActionId actionId) {
    if (body == nullptr || !friendsData)
        return;
    ByteArray& in = *body;
    const std::int8_t operation = in.read_char();
    if (operation == 1 || operation == 0) {
        // Only operation 0 carries an application id, so the same test picks the wire layout.
        auto pal = readPal(in, operation == 0);
        if (!pal)
            return noteIncomplete(actionId);
        FriendsData::Pals& into = operation == 1 ? friendsData->friends : friendsData->applicants;
        const std::int32_t id = pal->id;
        into.try_emplace(id, std::move(pal));
    } else if (operation == 2) {
        const std::int32_t id = in.read_int();
        if (in.failed())
            return noteIncomplete(actionId);
        friendsData->friends.erase(id);
    } else if (in.failed()) {
        return noteIncomplete(actionId);
    }
    if (auto* screen = openScreen<SocialView>(PToGameWorld))
        screen->onRefreshInterface();
}

void GameData::recv_Data_FriendData(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    auto next = std::make_unique<FriendsData>();
    // Applicants are read only if the friends were read in full, since their position depends on
    // it. The two reads below still run after a failure, but their results go away with the
    // discarded object.
    bool complete = readPals(in, next->friends, false) && readPals(in, next->applicants, true);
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
