#pragma once
// The handbook's catalogue as read from its packaged tables: one star group per table, entries of star 2
// to 5 only, keyed by table id. A table that cannot be opened reads as an empty group; a row with missing
// columns, too few fields or text where a number belongs gives those fields 0 or empty text.

#include "model/records/Card_Details.h"
#include "model/records/Item_Details.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CSVFile;

struct Notepaper_Card {
    std::unique_ptr<Card_Details> card;
    bool owned = false;
    std::int16_t cardType = 0;
};

struct Notepaper_Item {
    std::unique_ptr<Item_Details> item;
    bool owned = false;
    std::int16_t suitSelect = 0;
};

namespace handbook_tables {

constexpr int kLowestStar = 2;
constexpr int kHighestStar = 5;

// Star → table id → entry.
template <class Entry> using StarGroup = std::map<int, std::map<std::int32_t, Entry>>;
using CardGroup = StarGroup<Notepaper_Card>;
using ItemGroup = StarGroup<Notepaper_Item>;

// Every row of the open table into `group`, owned when the model holds one of its table id; the first row
// of a table id wins.
void readCardRows(CSVFile& csv, CardGroup& group);
void readItemRows(CSVFile& csv, ItemGroup& group);
// The packaged table at `path` (a downloaded copy first); false, with nothing added, when it cannot be opened.
bool readCardTable(const std::string& path, CardGroup& group);
bool readItemTable(const std::string& path, ItemGroup& group);

// Entries of one star in ascending table id; null past the end.
template <class Entry> const Entry* entryAt(const StarGroup<Entry>& group, int star, int index) {
    auto stars = group.find(star);
    if (stars == group.end() || index < 0 || static_cast<std::size_t>(index) >= stars->second.size())
        return nullptr;
    auto it = stars->second.begin();
    std::advance(it, index);
    return &it->second;
}
template <class Entry> int entryCount(const StarGroup<Entry>& group, int star) {
    auto stars = group.find(star);
    return stars == group.end() ? 0 : static_cast<int>(stars->second.size());
}
template <class Entry> int ownedCount(const StarGroup<Entry>& group, int star) {
    auto stars = group.find(star);
    int owned = 0;
    if (stars != group.end()) {
        for (const auto& [id, entry] : stars->second)
            owned += entry.owned ? 1 : 0;
    }
    return owned;
}

// The parts of one ";" list group, entry i built from part i of each list (a shorter list gives empty
// text or 0). No entries when the key list (the first column) is empty or starts with "0".
std::vector<std::vector<std::string>> listGroup(const CSVFile& csv, const std::vector<const char*>& columns);
// A number cell as the tables hold them: leading blanks skipped, decimal digits read, clamped to 32 bits;
// text that is not a number gives 0.
std::int32_t number(const std::string& text);

} // namespace handbook_tables
