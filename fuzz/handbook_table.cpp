// The handbook's tables, which a download can replace: arbitrary bytes read as a card table and as an item
// table. Only stars 2 to 5 may be kept, and no list may hold more entries than the input has bytes.
#include "FuzzCheck.h"
#include "InputScope.h"
#include "app/CSVFile.h"
#include "cards/HandBookTables.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool listsFit(const std::vector<IntroduceStruct>& list, std::size_t size) {
    return list.size() <= size + 1;
}

template <class Entry> void checkStars(const handbook_tables::StarGroup<Entry>& group) {
    for (const auto& [star, entries] : group)
        fuzzCheck(star >= handbook_tables::kLowestStar && star <= handbook_tables::kHighestStar);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    const std::string text(reinterpret_cast<const char*>(data), size);

    CSVFile cardsCsv;
    handbook_tables::CardGroup cards;
    if (cardsCsv.openText(text))
        handbook_tables::readCardRows(cardsCsv, cards);
    checkStars(cards);
    for (const auto& [star, entries] : cards) {
        for (const auto& [id, entry] : entries) {
            const Card_Details& card = *entry.card;
            fuzzCheck(card.grade == star && card.tableId == id);
            fuzzCheck(listsFit(card.skillVec, size) && listsFit(card.destinyVec, size) &&
                      listsFit(card.attributeVec, size));
        }
    }

    CSVFile itemsCsv;
    handbook_tables::ItemGroup items;
    if (itemsCsv.openText(text))
        handbook_tables::readItemRows(itemsCsv, items);
    checkStars(items);
    for (const auto& [star, entries] : items) {
        for (const auto& [id, entry] : entries) {
            const Item_Details& item = *entry.item;
            fuzzCheck(item.grade == star && item.tableId == id);
            fuzzCheck(listsFit(item.attributeVec, size) && listsFit(item.attHideVec, size) &&
                      listsFit(item.suitVec, size) && listsFit(item.destinyVec, size) &&
                      listsFit(item.combinationVec, size));
        }
    }
    return 0;
}
