#pragma once
// The packaged tables of top-up: the amounts ("text/topupValue.plist", rows "0" … of "amount@bonus") and
// the four privileges of each VIP level ("text/vip_%d.plist"); a downloaded copy wins. A missing file,
// key or entry reads as absent, and a row whose amount is not a plain positive number is no row, so
// nothing but a whole amount from the table can ever be ordered.

#include <array>
#include <map>
#include <optional>
#include <string>

namespace topup_tables {

inline constexpr int kPrivileges = 4;
inline constexpr int kTopLevel = 15;

struct TopupRow {
    int amount = 0;
    int bonus = 0;
};

struct Privilege {
    std::string name;
    int icon = 0;
    int no = 0;
};

// The row texts by index, from "0" up to the number of entries − 1.
std::map<int, std::string> readTopupValues();
// "30@5" → 30 and 5; a text without "@" has no bonus. Null for an amount that is not a positive number.
std::optional<TopupRow> parseTopupRow(const std::string& text);
// The privileges of level `level` (0 … 15) under the keys "vip_L_0" … "vip_L_3".
std::array<std::optional<Privilege>, kPrivileges> readPrivileges(int level);
// The table a level reads: its own, at most the top one's.
int privilegeLevel(int vipLevel);

} // namespace topup_tables
