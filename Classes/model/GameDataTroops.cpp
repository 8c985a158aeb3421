/*
 * Reads the server's replies about the player's lineup, applies them to troopsData and the cards
 * and items it refers to, and builds the battle formation from the result. The handlers that take
 * a message body first read all their fields into local values; if the reader has failed by then,
 * they call noteIncomplete and leave the lineup as it was. Otherwise they find the member, write
 * the suits, slots and card values, and several then refresh the lineup screen if it is open.
 * Newly active destinies are gathered on the way as notices for that screen. The formation holds
 * copies of the members' cards, so it reflects the lineup at the moment it was built.
 */
#include "model/GameData.h"

#include "model/ModelSupport.h"

#include "net/ByteArray.h"

#include "engine/Director.h"
#include "engine/Log.h"

#include <algorithm>
#include <utility>

using model_support::openScreen;

namespace {

// A worn item's share of its wearer's equipment attributes: the hidden ones, then the main ones not of kind 0.
void appendEquipBonus(Card_Details& card, const Item_Details& item) {
    // Only appends, so a caller that recomputes a card's bonuses must clear attributeExtVec first
    // or the old items would count again.
    card.attributeExtVec.insert(card.attributeExtVec.end(), item.attHideVec.begin(), item.attHideVec.end());
    for (const IntroduceStruct& entry : item.attributeVec) {
        if (entry.type != 0)
            card.attributeExtVec.push_back(entry);
    }
}

// The smallest size of one entry, handed to readCount8 along with the count. An unoccupied member
// takes one byte for the seat, two for an empty description and one for the status, which makes 4.
constexpr std::size_t kMinMemberBytes = 4;
// A suit is smallest when its destiny names are empty and its slot count is 0. Adding a field to
// readSuit means raising this number too.
constexpr std::size_t kMinSuitBytes = 33;
// One slot has two single bytes and three integers, 2 + 12 = 14, plus two bytes for an empty name.
constexpr std::size_t kMinSlotBytes = 16;
// An item id and its level, two integers of four bytes.
constexpr std::size_t kMinLevelPairBytes = 8;
// An item id of four bytes and a use status of one.
constexpr std::size_t kMinStatusPairBytes = 5;

// Values of the operation byte in the enrollment reply. The first two are followed by suits, the
// third is not.
constexpr std::int8_t kSeatCard = 0;
constexpr std::int8_t kChangeCard = 1;
constexpr std::int8_t kTakeCardOut = 2;

// The strengthening effect on the lineup screen.
constexpr int kIntensifyEffect = 3103;
constexpr int kIntensifyEffectTag = 2;
constexpr float kIntensifyFrameTime = 0.1f;
constexpr float kIntensifyEffectLift = 12.0f;
constexpr float kIntensifyEffectScale = 1.7f;

// One suit as read from a message. It is kept apart from the member until the whole message has
// been read, so a short message cannot leave a member half updated.
struct SuitReply {
    TeamMemberAtt att;
    std::vector<TeamMemberDresseing> slots;
};

// No count precedes the values in the message, so the number of elements in att.values decides how
// many integers are consumed. Changing that number shifts everything read afterwards.
void readSuitValues(ByteArray& in, TeamMemberAtt& att) {
    for (std::int32_t& value : att.values)
        value = in.read_int();
}

// Like the values, the destinies come without a count: each is a state byte followed by its name.
void readSuitDestinies(ByteArray& in, TeamMemberAtt& att) {
    for (TeamMemberAtt::Destiny& destiny : att.destinies) {
        destiny.active = in.read_char();
        in.read_string(destiny.name);
    }
}

// The order of these reads is the message layout, and kMinSlotBytes is worked out from the same
// fields.
void readSlot(ByteArray& in, TeamMemberDresseing& slot) {
    slot.someting = in.read_char();
    slot.eID = in.read_int();
    in.read_string(slot.name);
    slot.slot = in.read_char();
    slot.sIcon = in.read_int();
    slot.value = in.read_int();
}

bool readSlots(ByteArray& in, std::vector<TeamMemberDresseing>& slots) {
    const std::size_t count = in.readCount8(kMinSlotBytes);
    // Checked before the list is sized, so a count that could not be read properly is not used for
    // the resize.
    if (in.failed())
        return false;
    slots.resize(count);
    for (TeamMemberDresseing& slot : slots)
        readSlot(in, slot);
    // The loop above does not stop at a failed read, so this last test is what tells the caller
    // that some slots may be incomplete.
    return !in.failed();
}

// One suit's slots straight onto the member's dressings.
bool readMemberSlots(ByteArray& in, TeamMember& member) {
    // The slots of successive suits go into one flat list. With 8 slots to a suit, slot 3 of suit
    // 1 would be dressing 1 * 8 + 3 = 11, which is the arithmetic writeSuits and rebuildEquipBonus
    // rely on.
    const std::size_t count = in.readCount8(kMinSlotBytes);
    if (in.failed())
        return false;
    member.dressings.reserve(member.dressings.size() + count);
    for (std::size_t i = 0; i < count; ++i)
        readSlot(in, *member.dressings.emplace_back(std::make_unique<TeamMemberDresseing>()));
    return !in.failed();
}

bool readSuit(ByteArray& in, SuitReply& suit) {
    readSuitValues(in, suit.att);
    readSuitDestinies(in, suit.att);
    return readSlots(in, suit.slots);
}

// On failure the list may hold partly read suits. The handlers ignore the result and test the
// reader's failed() before they use the list.
bool readSuits(ByteArray& in, std::vector<SuitReply>& suits) {
    const std::size_t count = in.readCount8(kMinSuitBytes);
    if (in.failed())
        return false;
    suits.resize(count);
    for (SuitReply& suit : suits) {
        if (!readSuit(in, suit))
            return false;
    }
    return true;
}

// A destiny that turns from 0 to 1 adds the card's name and the destiny's name.
void collectNotices(const TeamMemberAtt& before, const TeamMemberAtt& after, const Card_Details* card,
                    std::vector<std::string>& notices) {
    for (int i = 0; i < TeamMemberAtt::kDestinies; ++i) {
        const auto& was = before.destinies[static_cast<std::size_t>(i)];
        const auto& now = after.destinies[static_cast<std::size_t>(i)];
        // Only a change from exactly 0 to exactly 1 counts. States 0, 1, 0 before and 1, 1, 0
        // after give one notice, for the first destiny; one that was already active or has just
        // ended gives none.
        if (was.active != 0 || now.active != 1)
            continue;
        // Notices are pairs in a flat list, so a missing card still adds an empty name to keep the
        // pairs aligned.
        notices.push_back(card != nullptr ? card->nickName : std::string());
        notices.push_back(now.name);
    }
}

// The suit's four destiny values become the kinds of the card's first four skills.
void writeSkillKinds(Card_Details* card, const TeamMemberAtt& att) {
    if (card == nullptr)
        return;
    // A card may have fewer skills than there are destinies. With two skills only the first two
    // destinies are used, and skills beyond the number of destinies keep their kind.
    const std::size_t n = std::min<std::size_t>(TeamMemberAtt::kDestinies, card->skillVec.size());
    for (std::size_t i = 0; i < n; ++i)
        card->skillVec[i].type = att.destinies[i].active;
}

// Writes a reply's suits over the member's existing suits and slots; anything past them is skipped.
void writeSuits(TeamMember& member, const std::vector<SuitReply>& suits) {
    for (std::size_t index = 0; index < suits.size(); ++index) {
        const SuitReply& suit = suits[index];
        if (TeamMemberAtt* att = member.suitAt(static_cast<int>(index)))
            *att = suit.att;
        // The position in the flat list is the suit index times this suit's own slot count, so the
        // result is right only when the reply carries the same number of slots per suit as the
        // member holds.
        const std::size_t k = suit.slots.size();
        for (std::size_t j = 0; j < k; ++j) {
            if (TeamMemberDresseing* slot = member.dressingAt(static_cast<int>(index * k + j)))
                *slot = suit.slots[j];
        }
    }
}

// Suit 0 of a reply against the member's suit 0 before it: notices and the card's skill kinds.
void noteFirstSuit(const TeamMemberAtt& before, const std::vector<SuitReply>& suits, Card_Details* card,
                   std::vector<std::string>& notices) {
    // With no suits in the reply there is nothing to compare, and the card's skill kinds stay as
    // they are.
    if (suits.empty())
        return;
    collectNotices(before, suits.front().att, card, notices);
    writeSkillKinds(card, suits.front().att);
}

// Returns a copy, so the caller can overwrite the suit and still compare with the old one. A
// member without that suit yields a default-built one.
TeamMemberAtt suitOrDefault(const TeamMember& member, int index) {
    const TeamMemberAtt* att = member.suitAt(index);
    return att != nullptr ? *att : TeamMemberAtt();
}

void logSeat(const TeamMember& member) {
    const std::string cardName = member.card != nullptr ? member.card->nickName : std::string();
    engine::log("Seat:%d Des:%s Status:%d cID:%d name:%s suitCur:%d", member.seat, member.des.c_str(), member.status,
                member.cID, cardName.c_str(), member.suitCur);
}

} // namespace

// Fills the given troop from a full lineup message and returns false as soon as a failure is
// noticed. The troop may then hold some of the members, so callers pass a fresh one and drop it on
// false.
bool GameData::recv_Data_Seat_Set(TroopsData& troop, ByteArray* body) {
    if (body == nullptr)
        return false;
    ByteArray& in = *body;
    const std::size_t count = in.readCount8(kMinMemberBytes);
    engine::log("队伍数量:%zu", count);
    if (in.failed())
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        auto member = std::make_unique<TeamMember>();
        member->seat = in.read_char();
        // The order starts out equal to the seat; recv_Data_EmbattleData later matches on order
        // but places by seat.
        member->order = member->seat;
        in.read_string(member->des);
        member->status = in.read_char();
        // An unoccupied seat has no further fields in the message. Reading a card id here would
        // consume the bytes of the next member.
        if (!member->isOccupied()) {
            member->makeEmpty();
        } else {
            member->cID = in.read_int();
            member->suitCur = in.read_char();
            member->seatCard(getOneCard(member->cID));
            const std::size_t suits = in.readCount8(kMinSuitBytes);
            if (in.failed())
                return false;
            member->suits.reserve(suits);
            for (std::size_t s = 0; s < suits && !in.failed(); ++s) {
                auto att = std::make_unique<TeamMemberAtt>();
                readSuitValues(in, *att);
                readSuitDestinies(in, *att);
                member->suits.push_back(std::move(att));
                if (!readMemberSlots(in, *member))
                    return false;
            }
        }
        if (in.failed())
            return false;
        logSeat(*member);
        // The key is the entry's place in the message, not its seat: a first entry with seat 3 is
        // stored under 0.
        troop.members[static_cast<std::int32_t>(i)] = std::move(member);
    }
    return !in.failed();
}

void GameData::recv_Data_TroopsData(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    auto troop = std::make_unique<TroopsData>();
    // The old lineup is released only once the new one has been read in full, so an incomplete
    // message keeps the previous troops.
    if (recv_Data_Seat_Set(*troop, body)) {
        clearMemory_Troops();
        troopsData = std::move(troop);
    } else {
        noteIncomplete(actionId);
    }
    // Reached after a failed read as well, so the loading sequence still gets its step.
    loadingStep("Troops Data is loading over");
}

void GameData::recv_Data_Seat(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    const std::int32_t key = body->read_char();
    const std::int8_t status = body->read_char();
    std::string des = body->read_string();
    if (body->failed())
        return noteIncomplete(actionId);
    // Without a lineup, or with a key that no member has, the message is dropped and nothing is
    // shown.
    TeamMember* member = troopsData ? troopsData->getMember(key) : nullptr;
    if (member == nullptr)
        return;
    member->status = status;
    member->des = std::move(des);
    if (auto* screen = openScreen<TroopsView>(PToGameWorld))
        screen->setSeatLinkShow(troopsData.get(), static_cast<int>(key));
}

void GameData::recv_Data_Enrollment(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    const std::int32_t key = in.read_char();
    const std::int8_t operation = in.read_char();
    const std::int32_t newId = in.read_int();
    const std::int8_t newEdu = in.read_char();
    const std::int32_t previousId = in.read_int();
    const std::int8_t previousEdu = in.read_char();
    // Whether suits follow depends on the operation, so it has to be settled before reading goes
    // on.
    const bool seating = operation == kSeatCard || operation == kChangeCard;
    std::vector<SuitReply> suits;
    if (seating)
        readSuits(in, suits);
    if (in.failed()) {
        noteIncomplete(actionId);
        return disappear(actionId);
    }
    // An unknown operation changes neither cards nor lineup, but the action is still ended through
    // disappear.
    if (!seating && operation != kTakeCardOut)
        return disappear(actionId);
    // Both cards get their new EDU value before the member is looked up, so the cards are updated
    // even if the lineup has no such member.
    if (Card_Details* card = getOneCard(newId))
        card->EDU[0] = newEdu;
    if (Card_Details* card = getOneCard(previousId))
        card->EDU[0] = previousEdu;
    TeamMember* member = troopsData ? troopsData->getMember(key) : nullptr;
    if (member == nullptr)
        return disappear(actionId);
    std::vector<std::string> notices;
    if (operation == kTakeCardOut) {
        // The status and card id are set after makeEmpty so that the values from this message are
        // the ones that remain.
        member->makeEmpty();
        member->status = 0;
        member->cID = newId;
        engine::log("-----------无卡牌----------");
    } else {
        // Must be copied before writeSuits. Afterwards the old destiny states are gone and no
        // change could be detected.
        const TeamMemberAtt before = suitOrDefault(*member, 0);
        member->status = TeamMember::kOccupied;
        member->cID = newId;
        member->suitCur = 0;
        // The card has to be seated before noteFirstSuit runs, since the notices take their name
        // from member->card and the skill kinds are written to it.
        member->seatCard(getOneCard(newId));
        writeSuits(*member, suits);
        noteFirstSuit(before, suits, member->card, notices);
    }
    if (auto* screen = openScreen<TroopsView>(PToGameWorld)) {
        screen->setSeatLinkShow(troopsData.get(), static_cast<int>(key));
        screen->upDataEmbattleCallback();
        if (!notices.empty())
            screen->appendNotices(notices);
    }
    disappear(actionId);
}

void GameData::recv_Data_Mod_Member(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    engine::log("------------->recv_Data_Mod_Member<------------");
    const std::int32_t cardId = body->read_int();
    std::vector<SuitReply> suits;
    readSuits(*body, suits);
    if (body->failed())
        return noteIncomplete(actionId);
    TeamMember* member = troopsData ? troopsData->findByCard(cardId) : nullptr;
    if (member == nullptr)
        return;
    // The old first suit is saved here for the same comparison as in recv_Data_Enrollment;
    // writeSuits below replaces it.
    const TeamMemberAtt before = suitOrDefault(*member, 0);
    member->status = TeamMember::kOccupied;
    // An occupied seat always shows the bag's own record of its card.
    member->seatCard(getOneCard(member->cID));
    writeSuits(*member, suits);
    std::vector<std::string> notices;
    noteFirstSuit(before, suits, member->card, notices);
    TroopsView* screen = openScreen<TroopsView>(PToGameWorld);
    if (screen == nullptr)
        return;
    screen->setSeatLinkShow(troopsData.get(), troopsData->positionOf(member));
    if (!notices.empty())
        screen->appendNotices(notices);
}

void GameData::recv_Data_Set_Suit(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    const std::int32_t cardId = body->read_int();
    const std::int32_t suitIndex = body->read_char();
    if (body->failed())
        return noteIncomplete(actionId);
    TeamMember* member = troopsData ? troopsData->findByCard(cardId) : nullptr;
    // The message carries only an index, so the suit must already be held by the member. If the
    // card is not in the lineup or has no such suit, the current suit stays unchanged.
    const TeamMemberAtt* att = member != nullptr ? member->suitAt(suitIndex) : nullptr;
    if (att == nullptr)
        return;
    member->suitCur = static_cast<std::int8_t>(suitIndex);
    // The skill kinds follow the suit in use, so they are copied again from the suit just chosen.
    writeSkillKinds(member->card, *att);
    if (auto* screen = openScreen<TroopsView>(PToGameWorld))
        screen->setSeatLinkShow(troopsData.get(), troopsData->positionOf(member));
}

void GameData::recv_Data_Seat_ReSet(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    auto troop = std::make_unique<TroopsData>();
    if (!recv_Data_Seat_Set(*troop, body)) {
        noteIncomplete(actionId);
        return disappear(actionId);
    }
    // Runs only after a complete read; the members that other code reached through the old
    // troopsData must not be used after this.
    clearMemory_Troops();
    troopsData = std::move(troop);
    if (auto* screen = openScreen<TroopsView>(PToGameWorld)) {
        for (const auto& [key, member] : troopsData->members)
            screen->setSeatLinkShow(troopsData.get(), static_cast<int>(key));
        screen->setSeatLinkShow_0(troopsData.get());
    }
    disappear(actionId);
}

void GameData::recv_Data_Equipment_Intensify(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    // This integer is not used, but it must be consumed so that the key is read from the right
    // place.
    in.read_int();
    const std::int32_t key = in.read_char();
    const std::int32_t suitIndex = in.read_char();
    TeamMemberAtt values;
    readSuitValues(in, values);
    std::vector<std::pair<std::int32_t, std::int32_t>> levels;
    const std::size_t count = in.readCount8(kMinLevelPairBytes);
    for (std::size_t i = 0; i < count; ++i) {
        // The id is read in a statement of its own because C++ does not fix the order in which
        // function arguments are evaluated; two reads inside one call could swap id and level.
        const std::int32_t id = in.read_int();
        levels.emplace_back(id, in.read_int());
    }
    if (in.failed()) {
        noteIncomplete(actionId);
        return disappear(actionId);
    }
    TeamMember* member = troopsData ? troopsData->getMember(key) : nullptr;
    // Only the numbers are replaced. This message has no destinies, so those of the suit are kept.
    if (TeamMemberAtt* att = member != nullptr ? member->suitAt(suitIndex) : nullptr)
        att->values = values.values;
    // Item levels are applied even when the member was not found; items without a record are
    // skipped.
    for (const auto& [id, level] : levels) {
        if (Item_Details* item = getOneGoods(id))
            item->level = level;
    }
    TroopsView* screen = member != nullptr ? openScreen<TroopsView>(PToGameWorld) : nullptr;
    if (screen != nullptr) {
        screen->setSeatLinkShow(troopsData.get(), static_cast<int>(key));
        // The effect plays at the middle of the window, raised by the lift: a window of 960 by 640
        // gives x = 480 and y = 332.
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        screen->playCartoon(kIntensifyEffect, kIntensifyEffectTag, kIntensifyFrameTime, window.width / 2,
                            window.height / 2 + kIntensifyEffectLift, 0, kIntensifyEffectScale);
    }
    disappear(actionId);
}

// Shared by the dress and operate handlers. It replaces one suit and its slots, then brings the
// card into line: life, attack, equipment attributes and skill kinds. An index without a suit
// changes nothing at all, and a member without a card still gets its suit and slots.
void GameData::applySuitUpdate(TeamMember& member, int suitIndex, const TeamMemberAtt& suit,
                               const std::vector<TeamMemberDresseing>& slots, std::vector<std::string>& notices) {
    TeamMemberAtt* att = member.suitAt(suitIndex);
    if (att == nullptr)
        return;
    Card_Details* card = member.card;
    // A full copy, because the next statement overwrites the suit that att points to and
    // collectNotices needs both states.
    const TeamMemberAtt before = *att;
    *att = suit;
    if (card != nullptr) {
        // Life and attack are taken over from the suit as they stand, not added to the card's old
        // values, so repeating the same update gives the same result.
        card->life = att->values[TeamMemberAtt::kLifeValue];
        card->attack = att->values[TeamMemberAtt::kAttackValue];
        card->attributeExtVec.clear();
    }
    collectNotices(before, *att, card, notices);
    const std::size_t k = slots.size();
    for (std::size_t j = 0; j < k; ++j) {
        if (TeamMemberDresseing* slot = member.dressingAt(static_cast<int>(suitIndex * k + j)))
            *slot = slots[j];
    }
    if (card != nullptr) {
        // The bonuses are rebuilt from the reply's slots into the list cleared above. Slots with
        // nothing worn and ids without an item record add nothing.
        for (const TeamMemberDresseing& slot : slots) {
            const Item_Details* item = slot.isWorn() ? getOneGoods(slot.eID) : nullptr;
            if (item == nullptr)
                continue;
            appendEquipBonus(*card, *item);
        }
    }
    writeSkillKinds(card, *att);
}

void GameData::recv_Data_Equipment_Dress(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    const std::int32_t cardId = in.read_int();
    const std::int32_t key = in.read_char();
    const std::int32_t suitIndex = in.read_char();
    SuitReply suit;
    readSuit(in, suit);
    std::vector<std::pair<std::int32_t, std::int8_t>> statuses;
    const std::size_t count = in.readCount8(kMinStatusPairBytes);
    for (std::size_t i = 0; i < count; ++i) {
        // Read separately from the status for the same reason as in the intensify handler: the
        // order of evaluation of arguments is not fixed.
        const std::int32_t id = in.read_int();
        statuses.emplace_back(id, in.read_char());
    }
    if (in.failed()) {
        noteIncomplete(actionId);
        return disappear(actionId);
    }
    // The member is chosen by the key; the card id in this message is only logged.
    TeamMember* member = troopsData ? troopsData->getMember(key) : nullptr;
    engine::log(" cID:%d seat:%d suitCur:%d", cardId, key, suitIndex);
    if (member == nullptr)
        return disappear(actionId);
    engine::log("nickName:%s", member->card != nullptr ? member->card->nickName.c_str() : "");
    // Use statuses are applied only once the member is found, unlike in
    // recv_Data_Equipment_Operate, where the two items are updated first.
    for (const auto& [id, useStatus] : statuses) {
        if (Item_Details* item = getOneGoods(id))
            item->useStatus = useStatus;
    }
    std::vector<std::string> notices;
    applySuitUpdate(*member, suitIndex, suit.att, suit.slots, notices);
    if (auto* screen = openScreen<TroopsView>(PToGameWorld)) {
        screen->setSeatLinkShow(troopsData.get(), static_cast<int>(key));
        if (!notices.empty())
            screen->appendNotices(notices);
    }
    disappear(actionId);
}

void GameData::recv_Data_Equipment_Operate(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    // The first byte is unused but has to be consumed to reach the suit index.
    in.read_char();
    const std::int32_t suitIndex = in.read_char();
    const std::int32_t cardId = in.read_int();
    const std::int32_t itemA = in.read_int();
    const std::int8_t statusA = in.read_char();
    const std::int32_t itemB = in.read_int();
    const std::int8_t statusB = in.read_char();
    SuitReply suit;
    readSuit(in, suit);
    if (in.failed()) {
        noteIncomplete(actionId);
        return disappear(actionId);
    }
    // Either id may have no item record, in which case its status is dropped. These two updates
    // hold even if the card turns out not to be in the lineup.
    if (Item_Details* item = getOneGoods(itemA))
        item->useStatus = statusA;
    if (Item_Details* item = getOneGoods(itemB))
        item->useStatus = statusB;
    TeamMember* member = troopsData ? troopsData->findByCard(cardId) : nullptr;
    if (member == nullptr)
        return disappear(actionId);
    std::vector<std::string> notices;
    applySuitUpdate(*member, suitIndex, suit.att, suit.slots, notices);
    if (auto* screen = openScreen<TroopsView>(PToGameWorld)) {
        // The message names the card, not the seat, so the key the screen needs is worked out from
        // the member that was found.
        screen->setSeatLinkShow(troopsData.get(), static_cast<int>(troopsData->keyOf(member)));
        if (!notices.empty())
            screen->appendNotices(notices);
    }
    disappear(actionId);
}

// Looks up each member's card again by its id, replacing the stored pointers. Members holding a
// placeholder are left alone, since theirs does not come from getOneCard. The lookup can yield
// null, so code using member->card has to check it.
void GameData::repointTroopCards() {
    if (!troopsData)
        return;
    for (const auto& [key, member] : troopsData->members) {
        if (!member->holdsPlaceholder())
            member->card = getOneCard(member->cID);
    }
}

namespace {

std::unique_ptr<Embattle> troopSlot(std::int8_t position, const TeamMember* member) {
    auto slot = std::make_unique<Embattle>();
    // The slot takes part even when no card goes into it; filled is what tells the two cases
    // apart.
    slot->state = Embattle::kTakesPart;
    slot->position = position;
    if (member != nullptr && member->isOccupied() && member->card != nullptr) {
        slot->filled = 1;
        *slot->card = *member->card;
    }
    return slot;
}

bool cardInSlots(const EmbattleData& formation, std::int32_t cardId) {
    for (const auto& [number, slot] : formation.slots) {
        // The filled test comes first so that the card record of an empty slot is never taken for
        // a real match.
        if (slot->filled != 0 && slot->card->cid == cardId)
            return true;
    }
    return false;
}

Embattle* firstUnfilled(const EmbattleData& formation) {
    for (const auto& [number, slot] : formation.slots) {
        if (slot->filled == 0)
            return slot.get();
    }
    return nullptr;
}

} // namespace

// Builds the formation in three passes: members whose order matches a troop slot, then leftover
// members into slots still empty, then the mercenaries. A null troop gives empty troop slots.
void GameData::recv_Data_EmbattleData(TroopsData* troop, std::vector<Lansquenet*> mercenaries, char mercenaryCount) {
    clearMemory_Embattle();
    embattleData = std::make_unique<EmbattleData>();
    EmbattleData& formation = *embattleData;
    std::vector<TeamMember*> byKey;
    if (troop != nullptr) {
        for (const auto& [key, member] : troop->members)
            byKey.push_back(member.get());
    }
    // Highest order first; of two with one order the later member goes first.
    std::vector<TeamMember*> sorted(byKey.rbegin(), byKey.rend());
    // The list was reversed first, and a stable sort keeps that reversal among equals. Members 0
    // to 3 with orders 0, 5, 3, 5 come out as 3, 1, 2, 0.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TeamMember* a, const TeamMember* b) { return a->order > b->order; });

    for (int p = 0; p < EmbattleData::kTroopSlots; ++p) {
        // If two members share an order, the first in byKey gets the slot; the other may still be
        // placed by the next pass.
        auto match = std::find_if(byKey.begin(), byKey.end(), [p](const TeamMember* m) { return m->order == p; });
        const TeamMember* member = match != byKey.end() ? *match : nullptr;
        const auto position = static_cast<std::int8_t>(member != nullptr ? member->seat : p);
        formation.slots[p] = troopSlot(position, member);
    }
    for (const TeamMember* member : sorted) {
        // Skips members already placed by the first pass, and also keeps one card from appearing
        // in two slots.
        if (!member->isOccupied() || member->card == nullptr || cardInSlots(formation, member->card->cid))
            continue;
        engine::log("find it");
        Embattle* slot = firstUnfilled(formation);
        if (slot == nullptr)
            break;
        slot->state = Embattle::kTakesPart;
        // Overwrites the position given in the first pass, so the slot now stands at the seat of
        // the member that fills it.
        slot->position = member->seat;
        slot->filled = 1;
        *slot->card = *member->card;
    }
    // Must come after the leftover pass. Until now the formation holds only troop slots, so
    // firstUnfilled cannot hand a mercenary's slot to a member.
    for (int i = 0; i < EmbattleData::kMercenarySlots; ++i) {
        const int number = EmbattleData::kTroopSlots + i;
        auto slot = std::make_unique<Embattle>();
        slot->position = static_cast<std::int8_t>(number);
        if (i < mercenaryCount) {
            slot->state = Embattle::kTakesPart;
            // The count and the list may disagree. A counted mercenary that is null or beyond the
            // end of the list leaves a slot that takes part but is not filled.
            const Lansquenet* mercenary =
                static_cast<std::size_t>(i) < mercenaries.size() ? mercenaries[static_cast<std::size_t>(i)] : nullptr;
            if (mercenary != nullptr) {
                slot->filled = 1;
                slot->mercenaryId = mercenary->id;
                // A mercenary without a card still counts as filled and keeps the slot's initial
                // card record.
                if (mercenary->card)
                    *slot->card = *mercenary->card;
            }
        }
        // Mercenaries are numbered straight after the troop slots, and the slots beyond the count
        // are stored too, so each number has an entry.
        formation.slots[number] = std::move(slot);
    }
}

// Recomputes the equipment attributes from the suit in use without touching life or attack. The
// method is const for GameData, yet it changes the member's card.
void GameData::rebuildEquipBonus(TeamMember& member) const {
    Card_Details* card = member.card;
    if (card == nullptr)
        return;
    // Clearing first makes repeated calls give the same list instead of adding the items once
    // more.
    card->attributeExtVec.clear();
    for (int i = 0; i < TeamMember::kSlotsPerSuit; ++i) {
        // The current suit's slots start at suitCur times kSlotsPerSuit in the flat list; a
        // missing slot is treated like an empty one.
        const TeamMemberDresseing* slot = member.dressingAt(member.suitCur * TeamMember::kSlotsPerSuit + i);
        const Item_Details* item = slot != nullptr && slot->isWorn() ? getOneGoods(slot->eID) : nullptr;
        if (item == nullptr)
            continue;
        appendEquipBonus(*card, *item);
    }
}
