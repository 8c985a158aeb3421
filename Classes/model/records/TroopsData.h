#pragma once
// The player's troop: the seats of the last full seat list, keyed by their place in it (0, 1, 2 ...). Owns
// its members. Lookups return null for a card or key it does not hold.

#include "model/records/TeamMember.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class TroopsData {
public:
    std::map<std::int32_t, std::unique_ptr<TeamMember>> members;

    TeamMember* getMember(std::int32_t key) const;
    // The first member in key order whose seated card has this instance id.
    TeamMember* findByCard(std::int32_t cardId) const;
    // The member's place in key order; the member count when it is not held.
    int positionOf(const TeamMember* member) const;
    // The member's key; -1 when it is not held.
    std::int32_t keyOf(const TeamMember* member) const;
    // Saved seat order (card ids by position, -1 empty): each position's card gives its member that order;
    // the first member found wins and ids that match no member are skipped.
    void applySeatOrder(const std::vector<std::int32_t>& cardIds);
};
