#pragma once
// One seat of the troop: the seated card, its two equipment suits and their slots. The card pointer is
// borrowed from the card inventory for an occupied seat (null when the inventory does not hold the card)
// and points at the member's own placeholder for an empty one; the placeholder lives as long as the member.
// The model re-points every borrowed card by its id whenever the inventory changes, so the pointer never
// outlives the record it names.

#include "model/records/Card_Details.h"
#include "model/records/TeamMemberAtt.h"
#include "model/records/TeamMemberDresseing.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TeamMember {
    static constexpr std::int8_t kOccupied = 1;
    static constexpr int kDefaultSuits = 2;
    static constexpr int kSlotsPerSuit = 6;

    TeamMember();

    std::int32_t reserved = 0;
    std::int8_t seat = 0;
    std::string des = "des";
    std::int8_t status = kOccupied;
    std::int8_t suitCur = 0;
    std::int32_t cID = 0;
    Card_Details* card = nullptr;
    std::vector<std::unique_ptr<TeamMemberAtt>> suits;
    std::vector<std::unique_ptr<TeamMemberDresseing>> dressings;
    std::int32_t order = 0;

    bool isOccupied() const { return status == kOccupied; }
    // No card: id 0, suit 0, a fresh placeholder card and `suitCount` default suits (two for the player's own
    // troop, one for another player's) with six default slots each.
    void makeEmpty(int suitCount = kDefaultSuits);
    // Points the member at an inventory card (or at nothing).
    void seatCard(Card_Details* inventoryCard);
    // Whether the card shown is the member's own placeholder rather than one borrowed from the bag.
    bool holdsPlaceholder() const { return m_placeholder && card == m_placeholder.get(); }
    TeamMemberAtt* suitAt(int index) const;
    TeamMemberDresseing* dressingAt(int position) const;

private:
    std::unique_ptr<Card_Details> m_placeholder;
};
