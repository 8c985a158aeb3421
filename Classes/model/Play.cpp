/*
 * Turns CSV rows, or four joined lists, into dialogue lines and files the CSV ones in an ordered
 * map under their id. Both sources meet in the list overload of makeLines, which pairs entries by
 * position. readTable hands each result to insert, where the first entry of an id wins, so tables
 * read one after another add up and the earlier one takes precedence.
 */
#include "model/Play.h"

#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "app/CSVFile.h"
#include "app/TextUtils.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// atoi's reading of a number, without its undefined overflow.
std::int32_t decimalValue(const std::string& text) {
    // Parsing stops where the number ends: "12a" gives 12, a text without a leading number 0. The
    // clamp below turns "3000000000" into 2147483647.
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    value = std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(value);
}

// The whole cell: the reader's string extraction would stop at the first blank of a line text.
// Line feeds in front are the tail of a CR LF row end.
std::string cellText(const CSVFile& csv, const char* column) {
    const int index = csv.FindField(column);
    const auto& fields = csv.getRowFields();
    if (index < 0 || static_cast<std::size_t>(index) >= fields.size())
        return {};
    const std::string& cell = fields[static_cast<std::size_t>(index)];
    // For an empty cell or one of line feeds only the search gives npos, on which substr would
    // throw; capped at the size, it yields an empty text.
    return cell.substr(std::min(cell.find_first_not_of('\n'), cell.size()));
}

} // namespace

const Play::Lines* Play::lines(std::int32_t id) const {
    auto it = m_entries.find(id);
    // The pointer survives later inserts, since map nodes do not move; clear() ends it.
    return it == m_entries.end() ? nullptr : &it->second;
}

bool Play::insert(std::int32_t id, Lines lines) {
    return m_entries.try_emplace(id, std::move(lines)).second;
}

Play::Lines Play::makeLines(const std::vector<std::string>& names, const std::vector<std::string>& heads,
                            const std::vector<std::string>& contents, const std::vector<std::string>& directions) {
    const std::size_t count = std::min({names.size(), heads.size(), contents.size(), directions.size()});
    Lines lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto line = std::make_unique<Dialogue>();
        line->pName = names[i];
        line->pHead = decimalValue(heads[i]);
        line->pContent = contents[i];
        line->pDirection = decimalValue(directions[i]);
        lines.push_back(std::move(line));
    }
    return lines;
}

Play::Lines Play::makeLines(const std::string& names, const std::string& heads, const std::string& contents,
                            const std::string& directions) {
    return makeLines(SplitString(names, ';'), SplitString(heads, ';'), SplitString(contents, ';'),
                     SplitString(directions, ';'));
}

bool Play::readTable(const std::string& path) {
    CSVFile csv;
    if (!csv.Open(true, getFile(path).c_str()))
        return false;
    while (csv.CSVReadNextRow()) {
        // Declared inside the loop, so no row starts from the id of the one before.
        int id = 0;
        csv.CSVRead("pID", id);
        insert(id, makeLines(cellText(csv, "pName"), cellText(csv, "pHead"), cellText(csv, "pContent"),
                             cellText(csv, "pDirection")));
    }
    return true;
}
