/*
 * Orders bag records by one number built from star, step and level. entryOf reduces a record to
 * that key and its id, sort arranges the entries, and ids drops the keys again. equipmentLists
 * sends the model's equipment through these steps in separate parts and then joins them, so the
 * part a piece belongs to outranks its key.
 */
#include "equipment/BagSort.h"

#include "model/GameData.h"
#include "model/records/Card_Details.h"
#include "model/records/Item_Details.h"

#include <algorithm>

namespace bag_sort {

// Star 5, step 3, level 40 gives 53040. The order holds while step stays below 10 and level below
// 1000: level 1000 at step 0 equals level 0 at step 1.
std::int64_t keyOf(int star, int step, std::int32_t level) {
    return static_cast<std::int64_t>(star) * 10000 + static_cast<std::int64_t>(step) * 1000 + level;
}

Entry entryOf(const Item_Details& item) {
    return Entry{keyOf(item.grade, item.number, item.level), item.gid};
}

Entry entryOf(const Card_Details& card) {
    return Entry{keyOf(card.grade, card.evolve, card.level), card.cid};
}

void sort(std::vector<Entry>& entries) {
    for (std::size_t i = 1; i < entries.size(); ++i) {
        // A copy, because the shift below overwrites this slot.
        const Entry moving = entries[i];
        // The first place in the sorted front whose key is not above the moving one.
        const auto front = entries.begin() + static_cast<std::ptrdiff_t>(i);
        // The comparison is strict, so a 7 moving into 9, 7, 5 stops in front of the 7 already
        // there.
        const auto place =
            std::partition_point(entries.begin(), front, [&](const Entry& other) { return other.key > moving.key; });
        std::move_backward(place, front, front + 1);
        *place = moving;
    }
}

std::vector<std::int32_t> ids(const std::vector<Entry>& entries) {
    std::vector<std::int32_t> out;
    out.reserve(entries.size());
    for (const Entry& entry : entries)
        out.push_back(entry.id);
    return out;
}

EquipmentLists equipmentLists() {
    std::vector<Entry> worn;
    std::vector<Entry> unappraised;
    std::vector<Entry> appraised;
    for (const auto& [id, item] : GameData::getInstance()->myGoodsKnapsack) {
        if (!item || (item->type != 0 && item->type != 4))
            continue;
        if (item->useStatus == 1)
            worn.push_back(entryOf(*item));
        else if (item->useStatus == 0 && item->authenticate == 0)
            unappraised.push_back(entryOf(*item));
        else if (item->useStatus == 0 && item->authenticate == 1)
            appraised.push_back(entryOf(*item));
    }
    for (auto* part : {&worn, &unappraised, &appraised})
        sort(*part);
    EquipmentLists lists;
    lists.free = ids(unappraised);
    const std::vector<std::int32_t> rest = ids(appraised);
    lists.free.insert(lists.free.end(), rest.begin(), rest.end());
    lists.all = ids(worn);
    lists.all.insert(lists.all.end(), lists.free.begin(), lists.free.end());
    return lists;
}

} // namespace bag_sort
