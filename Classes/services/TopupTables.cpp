/*
 * Reads the top-up amounts and VIP privileges from property lists and turns them into plain
 * values. Amounts are read in two steps: readTopupValues collects the raw texts by index, and
 * parseTopupRow later splits one text and rejects a bad amount. Privileges are read for one level
 * at a time, after the level is limited to those that have a table.
 */
#include "services/TopupTables.h"

#include "hub/ExplainArt.h"

#include "app/TextUtils.h"

#include "engine/Containers.h"

#include <algorithm>
#include <charconv>

using namespace engine;

namespace {

// A whole positive number of at most nine digits, nothing else.
std::optional<int> positiveNumber(const std::string& text) {
    // Nine digits at most keeps the value below the int limit.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a minus sign and stops at the first character that doesn't fit, so "-5"
    // is caught by the value test and "30x" by the end test.
    if (error != std::errc{} || end != text.data() + text.size() || value <= 0)
        return std::nullopt;
    return value;
}

} // namespace

namespace topup_tables {

std::map<int, std::string> readTopupValues() {
    std::map<int, std::string> rows;
    Dictionary* table = explain_art::packagedTable("text/topupValue.plist");
    auto* values = table != nullptr ? dynamic_cast<Dictionary*>(table->objectForKey("value")) : nullptr;
    if (values == nullptr)
        return rows;
    // The keys have to run from "0" without gaps: with "0", "1" and "3" the count is 3 and "3"
    // isn't reached.
    const int count = static_cast<int>(values->count());
    for (int i = 0; i < count; ++i)
        if (auto* text = dynamic_cast<String*>(values->objectForKey(std::to_string(i))))
            rows[i] = text->str();
    return rows;
}

std::optional<TopupRow> parseTopupRow(const std::string& text) {
    const auto at = text.find('@');
    const std::optional<int> amount = positiveNumber(text.substr(0, at));
    if (!amount)
        return std::nullopt;
    TopupRow row;
    row.amount = *amount;
    // atoi gives 0 for text that isn't a number, so a bad or negative bonus counts as none and
    // doesn't reject the row.
    if (at != std::string::npos)
        row.bonus = std::max(0, std::atoi(text.c_str() + at + 1));
    return row;
}

int privilegeLevel(int vipLevel) {
    return std::clamp(vipLevel, 0, kTopLevel);
}

std::array<std::optional<Privilege>, kPrivileges> readPrivileges(int level) {
    std::array<std::optional<Privilege>, kPrivileges> privileges;
    // The limited level goes into both the file name and the keys: level 18 reads vip_15.plist and
    // "vip_15_0" onwards.
    const int l = privilegeLevel(level);
    Dictionary* table = explain_art::packagedTable(strFormat("text/vip_%d.plist", l).c_str());
    for (int i = 0; table != nullptr && i < kPrivileges; ++i) {
        auto* entry = dynamic_cast<Dictionary*>(table->objectForKey(strFormat("vip_%d_%d", l, i)));
        // A missing entry leaves its own slot empty; the others keep their positions.
        if (entry == nullptr)
            continue;
        Privilege p;
        if (const String* name = entry->valueForKey("name"))
            p.name = name->str();
        if (const String* icon = entry->valueForKey("icon"))
            p.icon = icon->intValue();
        if (const String* no = entry->valueForKey("no"))
            p.no = no->intValue();
        privileges[static_cast<std::size_t>(i)] = p;
    }
    return privileges;
}

} // namespace topup_tables
