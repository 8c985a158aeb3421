/*
 * Turns rows of the packaged card and item tables into handbook entries grouped by star and table
 * id. The two table readers open a file and hand it to a row loop, which moves the CSV reader to
 * the next row and then fetches cells by column name. Cells holding ";" lists go through
 * listGroup, which regroups parallel columns into one part list per entry; bonds, attributes and
 * sets map those parts to record fields. A finished entry ends in keep, which drops it or stores
 * it by its star and table id. Numeric cells pass through number, so a bad cell becomes 0 instead
 * of stopping the read.
 */
#include "cards/HandBookTables.h"

#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "app/CSVFile.h"
#include "app/TextUtils.h"
#include "model/GameData.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace handbook_tables {

namespace {

// The whole cell: a name or a text may hold blanks. Empty when the column or the field is missing.
std::string text(const CSVFile& csv, const char* column) {
    std::string value;
    csv.readField(column, value);
    return value;
}

std::int32_t integer(const CSVFile& csv, const char* column) {
    return number(text(csv, column));
}

// Keeps the low 16 bits of the clamped number, so a cell of 70000 comes out as 4464.
std::int16_t shortInt(const CSVFile& csv, const char* column) {
    return static_cast<std::int16_t>(integer(csv, column));
}

// Keeps the low 8 bits; going through 16 bits first does not change the result. 261 becomes 5 and
// 200 becomes -56, so range checks have to happen on the full value before this.
std::int8_t byteOf(std::int32_t value) {
    return static_cast<std::int8_t>(static_cast<std::int16_t>(value));
}

// Returns a reference, so the fallback has to be static: a temporary empty string would be gone
// before the caller reads it.
const std::string& part(const std::vector<std::string>& parts, std::size_t i) {
    static const std::string kNone;
    return i < parts.size() ? parts[i] : kNone;
}

// Name, text and icon per entry, the kind byte 0: skills and fate bonds.
std::vector<IntroduceStruct> bonds(const CSVFile& csv, const char* headline, const char* content, const char* icon) {
    std::vector<IntroduceStruct> entries;
    // listGroup gives each entry one part per column asked for, so with three columns the indexes
    // 0 to 2 exist even where a list was short.
    for (const std::vector<std::string>& parts : listGroup(csv, {headline, content, icon})) {
        IntroduceStruct& entry = entries.emplace_back();
        entry.headline = parts[0];
        entry.content = parts[1];
        entry.type = 0;
        // The icon goes in the second integer, the same slot attributes and sets use for it; the
        // first is not set here.
        entry.values[1] = number(parts[2]);
    }
    return entries;
}

// Name, value and icon per entry; the attribute id (second integer) is its icon.
std::vector<IntroduceStruct> attributes(const CSVFile& csv, const char* headline, const char* value, const char* icon,
                                        std::int8_t kind, bool keepPosition) {
    std::vector<IntroduceStruct> entries;
    for (const std::vector<std::string>& parts : listGroup(csv, {headline, value, icon})) {
        IntroduceStruct& entry = entries.emplace_back();
        entry.headline = parts[0];
        entry.type = kind;
        entry.values[0] = number(parts[1]);
        entry.values[1] = number(parts[2]);
        // The entry is already appended, so its zero-based position is the size less one: the
        // first gets 0, the third 2.
        if (keepPosition)
            entry.values[2] = static_cast<std::int32_t>(entries.size() - 1);
    }
    return entries;
}

// Icon, name, text and second text per entry: suits and combinations.
std::vector<IntroduceStruct> sets(const CSVFile& csv, const std::vector<const char*>& columns) {
    std::vector<IntroduceStruct> entries;
    // The columns must come as icon, name, text and second text, four of them, or the indexes
    // below run past the parts. The icon column is the key list here, so an icon cell starting
    // with "0" gives no entries even when names are present.
    for (const std::vector<std::string>& parts : listGroup(csv, columns)) {
        IntroduceStruct& entry = entries.emplace_back();
        entry.values[1] = number(parts[0]);
        entry.headline = parts[1];
        entry.content = parts[2];
        entry.contentExt = parts[3];
    }
    return entries;
}

template <class Entry> void keep(StarGroup<Entry>& group, std::int32_t star, std::int32_t tableId, Entry entry) {
    // Stars outside 2 to 5 never show; the full value is checked so 261 is not star 5 in a byte.
    if (star < kLowestStar || star > kHighestStar)
        return;
    // The star was checked first, so a rejected row leaves no empty star map behind. try_emplace
    // leaves an entry already under this table id untouched, and the later one is discarded.
    group[star].try_emplace(tableId, std::move(entry));
}

} // namespace

std::int32_t number(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    const long long value = std::strtoll(start, &end, 10);
    // No digits were read. Text after leading digits is ignored, so "12abc" still gives 12.
    if (end == start)
        return 0;
    // Clamped while still 64 bits wide, because casting first would wrap: "3000000000" gives
    // 2147483647, not a negative number.
    return static_cast<std::int32_t>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

// Turns columns into entries: "a;b;c" beside "1;2" gives a with 1, b with 2, and c with empty
// text. The first column sets the count, so surplus parts in the later ones are dropped.
std::vector<std::vector<std::string>> listGroup(const CSVFile& csv, const std::vector<const char*>& columns) {
    std::vector<std::vector<std::string>> lists;
    lists.reserve(columns.size());
    for (const char* column : columns)
        lists.push_back(SplitString(text(csv, column), ';'));
    std::vector<std::vector<std::string>> entries;
    if (lists.empty() || lists[0].empty() || lists[0][0] == "0")
        return entries;
    entries.reserve(lists[0].size());
    for (std::size_t i = 0; i < lists[0].size(); ++i) {
        std::vector<std::string>& parts = entries.emplace_back();
        for (const std::vector<std::string>& list : lists)
            parts.push_back(part(list, i));
    }
    return entries;
}

void readCardRows(CSVFile& csv, CardGroup& group) {
    while (csv.CSVReadNextRow()) {
        Notepaper_Card entry;
        entry.card = std::make_unique<Card_Details>();
        Card_Details& card = *entry.card;
        card.tableId = integer(csv, "mcID");
        entry.cardType = shortInt(csv, "cardType");
        card.nickName = text(csv, "nickName");
        card.career = byteOf(integer(csv, "career"));
        card.S = integer(csv, "sIcon");
        card.L = integer(csv, "lIcon");
        card.M = integer(csv, "mIcon");
        card.expNext = integer(csv, "expMax");
        const std::int32_t star = integer(csv, "star");
        card.grade = byteOf(star);
        card.attack = integer(csv, "attack");
        card.life = integer(csv, "life");
        card.talent = text(csv, "talent_headline");
        // The record has no field of its own for the talent's icon: it rides in the spare value.
        card.value2 = integer(csv, "talent_icon");
        card.skillVec = bonds(csv, "skill_headline", "skill_content", "skill_icon");
        card.destinyVec = bonds(csv, "destiny_headline", "destiny_content", "destiny_icon");
        card.attributeVec = attributes(csv, "attribute_headline", "attribute_value", "attribute_icon", 0, false);
        card.resumeStr = text(csv, "resume");
        // Set for each catalogue card whether the player holds it or not; the real ownership is in
        // the entry's owned flag.
        card.ihave = 1;
        entry.owned = GameData::getInstance()->getOneCard_Table(card.tableId) != nullptr;
        // The reference stays valid whichever argument is evaluated first: moving the entry moves
        // the pointer, not the record it points to.
        keep(group, star, card.tableId, std::move(entry));
    }
}

void readItemRows(CSVFile& csv, ItemGroup& group) {
    while (csv.CSVReadNextRow()) {
        Notepaper_Item entry;
        entry.item = std::make_unique<Item_Details>();
        Item_Details& item = *entry.item;
        item.tableId = integer(csv, "miID");
        item.nickName = text(csv, "nickName");
        item.L = integer(csv, "lIcon");
        item.S = integer(csv, "sIcon");
        item.quality = byteOf(integer(csv, "quality"));
        item.attribute = byteOf(integer(csv, "attribute"));
        const std::int32_t star = integer(csv, "star");
        item.grade = byteOf(star);
        // Experience needed next: the record's second spare value, after the experience in the first.
        item.value2 = integer(csv, "expMax");
        item.type = byteOf(integer(csv, "type"));
        item.miniType = shortInt(csv, "miniType");
        item.attHideVec = attributes(csv, "attribute_headline", "attribute_value", "attribute_icon", 1, false);
        item.suitVec = sets(csv, {"suit_icon", "suit_nickname", "suit_Content", "suit_Contentext"});
        item.destinyVec = bonds(csv, "destiny_headline", "destiny_content", "destiny_icon");
        item.combinationVec =
            sets(csv, {"combination_icon", "combination_nickname", "combination_contect", "combination_contectext"});
        // The main attributes carry kind 0 and their position in the cell, the hidden ones above
        // kind 1 and no position.
        item.attributeVec =
            attributes(csv, "attribute_headline_main", "attribute_value_main", "attribute_icon_main", 0, true);
        item.resumeStr = text(csv, "resume");
        entry.suitSelect = shortInt(csv, "suit_select");
        item.ihave = 1;
        // The value bag_sort counts as appraised.
        item.authenticate = 1;
        entry.owned = GameData::getInstance()->getOneGoods_Table(item.tableId) != nullptr;
        keep(group, star, item.tableId, std::move(entry));
    }
}

// Rows are added to what the group already holds, so an entry from an earlier read wins over a new
// row with its star and table id. True says that the file opened, not that a row was kept.
bool readCardTable(const std::string& path, CardGroup& group) {
    CSVFile csv;
    if (!csv.Open(true, getFile(path).c_str()))
        return false;
    readCardRows(csv, group);
    return true;
}

bool readItemTable(const std::string& path, ItemGroup& group) {
    CSVFile csv;
    if (!csv.Open(true, getFile(path).c_str()))
        return false;
    readItemRows(csv, group);
    return true;
}

} // namespace handbook_tables
