/*
 * Finds troop members by key, by card or by address and applies a saved seat order. Except for the
 * key lookup these are linear walks in ascending key order, which is what makes "first match" and
 * "position" well defined.
 */
#include "model/records/TroopsData.h"

TeamMember* TroopsData::getMember(std::int32_t key) const {
    auto it = members.find(key);
    return it == members.end() ? nullptr : it->second.get();
}

TeamMember* TroopsData::findByCard(std::int32_t cardId) const {
    for (const auto& [key, member] : members) {
        if (member->cID == cardId)
            return member.get();
    }
    return nullptr;
}

// Counts places, not keys: with keys 0, 2 and 5 the member under 5 has position 2.
int TroopsData::positionOf(const TeamMember* member) const {
    int position = 0;
    for (const auto& [key, held] : members) {
        if (held.get() == member)
            return position;
        ++position;
    }
    return position;
}

std::int32_t TroopsData::keyOf(const TeamMember* member) const {
    for (const auto& [key, held] : members) {
        if (held.get() == member)
            return key;
    }
    return -1;
}

void TroopsData::applySeatOrder(const std::vector<std::int32_t>& cardIds) {
    for (std::size_t n = 0; n < cardIds.size(); ++n) {
        // Empty seats carry card id 0, so an id of 0 would otherwise match one of them.
        if (cardIds[n] <= 0)
            continue;
        // With ids {12, -1, 7} card 12 gets order 0 and card 7 order 2; the gap still counts.
        // Members not listed keep their old order.
        TeamMember* member = findByCard(cardIds[n]);
        if (member != nullptr)
            member->order = static_cast<std::int32_t>(n);
    }
}
