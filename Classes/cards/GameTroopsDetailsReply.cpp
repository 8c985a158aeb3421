// Reply 10820, another player's team: read here and shown read-only; the hub hands the reply over.
#include "cards/GameTroopsDetails.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "hub/WorldScreens.h"
#include "model/GameData.h"
#include "model/records/TroopsData.h"
#include "net/ByteArray.h"

#include "engine/Log.h"

#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int kMenuPriority = -129;
// Another player's empty seat shows one suit, not the two of the player's own.
constexpr int kOtherTeamSuits = 1;
// Seat byte, an empty text and the status byte.
constexpr std::size_t kMinMemberBytes = 1 + 2 + 1;
// Five values and four destinies (a byte and an empty text each), then the slot count.
constexpr std::size_t kMinSuitBytes = 5 * 4 + 4 * 3 + 1;
// Worn byte, item id, an empty name, slot byte, icon and value.
constexpr std::size_t kMinSlotBytes = 1 + 4 + 2 + 1 + 4 + 4;

using Cards = std::vector<std::unique_ptr<Card_Details>>;

bool readMember(ByteArray& in, TeamMember& member, Cards& cards) {
    auto card = std::make_unique<Card_Details>();
    GameData::getInstance()->assignmentCard(card.get(), &in, false);
    in.read_char();
    member.suitCur = 0;
    const std::size_t suits = in.readCount8(kMinSuitBytes);
    for (std::size_t s = 0; s < suits && !in.failed(); ++s) {
        auto att = std::make_unique<TeamMemberAtt>();
        for (std::int32_t& value : att->values)
            value = in.read_int();
        for (TeamMemberAtt::Destiny& destiny : att->destinies) {
            destiny.active = in.read_char();
            destiny.name = in.read_string();
        }
        member.suits.push_back(std::move(att));
        const std::size_t slots = in.readCount8(kMinSlotBytes);
        for (std::size_t k = 0; k < slots && !in.failed(); ++k) {
            auto slot = std::make_unique<TeamMemberDresseing>();
            slot->someting = in.read_char();
            slot->eID = in.read_int();
            slot->name = in.read_string();
            slot->slot = in.read_char();
            slot->sIcon = in.read_int();
            slot->value = in.read_int();
            member.dressings.push_back(std::move(slot));
        }
    }
    member.seatCard(card.get());
    cards.push_back(std::move(card));
    log("Seat:%d Des:%s Status:%d CID:%d suitCur:%d anums:%zu", member.seat, member.des.c_str(), member.status,
        member.cID, member.suitCur, suits);
    return !in.failed();
}

// The other team into `troop`; false when the reply does not hold it whole.
bool readTeam(ByteArray& in, TroopsData& troop, Cards& cards) {
    const std::size_t count = in.readCount8(kMinMemberBytes);
    for (std::size_t i = 0; i < count && !in.failed(); ++i) {
        auto member = std::make_unique<TeamMember>();
        member->seat = in.read_char();
        member->des = in.read_string();
        member->status = in.read_char();
        if (member->isOccupied()) {
            if (!readMember(in, *member, cards))
                return false;
        } else {
            member->makeEmpty(kOtherTeamSuits);
            log("-----------无卡牌----------");
        }
        troop.members[static_cast<std::int32_t>(i)] = std::move(member);
    }
    return !in.failed();
}

void showOtherTeam(ByteArray* reply, ActionId actionId, Node* layer) {
    auto troop = std::make_unique<TroopsData>();
    Cards cards;
    const bool whole = reply == nullptr || readTeam(*reply, *troop, cards);
    GameGc::disappear(actionId, false);
    if (!whole) {
        log("GameWorld: 10820 reply cut short, no lineup shown");
        return;
    }
    GameTroopsDetails* view = layer != nullptr ? GameTroopsDetails::create() : nullptr;
    if (view == nullptr)
        return;
    TroopsData* shown = troop.get();
    view->adopt(std::move(troop), std::move(cards));
    view->setMenuHandlerPriorityAsRewrite(kMenuPriority);
    view->gameInit(shown);
    layer->addChild(view);
}

} // namespace

void registerGameTroopsDetailsView() {
    WorldScreens::instance().troopsDetails = &showOtherTeam;
}
