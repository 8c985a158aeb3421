/*
 * Builds a reward entry around a card or item record, copying out what the grid needs so that the
 * entry outlives the record's release.
 */
#include "battle/Spoils_0.h"

#include "model/records/Card_Details.h"
#include "model/records/Item_Details.h"

Spoils_0::Spoils_0() = default;

Spoils_0::~Spoils_0() = default;

std::unique_ptr<Spoils_0> Spoils_0::ofCard(std::unique_ptr<Card_Details> card) {
    auto entry = std::make_unique<Spoils_0>();
    entry->m_kind = kCard;
    if (card) {
        entry->m_name = card->nickName;
        entry->m_quality = card->grade;
    }
    // Moved only after its fields were read, since the move empties card; a null record leaves the
    // name empty and the quality 0.
    entry->m_card = std::move(card);
    return entry;
}

std::unique_ptr<Spoils_0> Spoils_0::ofItem(std::unique_ptr<Item_Details> item) {
    auto entry = std::make_unique<Spoils_0>();
    entry->m_kind = kItem;
    if (item) {
        entry->m_name = item->nickName;
        entry->m_quality = item->quality;
    }
    entry->m_item = std::move(item);
    return entry;
}

void Spoils_0::clearMemory() {
    m_card.reset();
    m_item.reset();
}
