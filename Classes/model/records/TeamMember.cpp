/*
 * Turns a seat into an empty one, points it at a card and looks up its suits and slots. The slots
 * of the suits lie one after another in a single flat list, which makeEmpty fills and dressingAt
 * indexes.
 */
#include "model/records/TeamMember.h"

TeamMember::TeamMember() = default;

// Leaves status, seat and order as they are, and isOccupied reads status, so this call alone does
// not change its answer.
void TeamMember::makeEmpty(int suitCount) {
    cID = 0;
    suitCur = 0;
    // Reset rather than replaced: a screen may still hold the empty seat's card.
    if (m_placeholder)
        *m_placeholder = Card_Details();
    else
        m_placeholder = std::make_unique<Card_Details>();
    card = m_placeholder.get();
    suits.clear();
    dressings.clear();
    for (int s = 0; s < suitCount; ++s) {
        // Slot k of suit s lands at position s * 6 + k, so slot 2 of suit 1 is dressingAt(8).
        suits.push_back(std::make_unique<TeamMemberAtt>());
        for (int k = 0; k < kSlotsPerSuit; ++k)
            dressings.push_back(std::make_unique<TeamMemberDresseing>(static_cast<std::int8_t>(k)));
    }
}

// The placeholder is kept for a later makeEmpty.
void TeamMember::seatCard(Card_Details* inventoryCard) {
    card = inventoryCard;
}

TeamMemberAtt* TeamMember::suitAt(int index) const {
    if (index < 0 || index >= static_cast<int>(suits.size()))
        return nullptr;
    return suits[static_cast<std::size_t>(index)].get();
}

TeamMemberDresseing* TeamMember::dressingAt(int position) const {
    if (position < 0 || position >= static_cast<int>(dressings.size()))
        return nullptr;
    return dressings[static_cast<std::size_t>(position)].get();
}
