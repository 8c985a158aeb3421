#pragma once
// Decodes a fight record (reply 10242, also written locally by the scripted battles) and the HP each victim
// is left with. Every count is checked against the bytes left and death-skill hits nest at most
// kMaxNesting deep; a record that does not read in full is refused whole: read() returns false, the
// record comes back empty and the battle's record copies are left as they were.

#include "battle/FightRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

class ByteArray;
struct BattleData;
struct Combatant;

class FightRecordReader {
public:
    static constexpr int kMaxNesting = 8;
    static constexpr int kSeats = 6;

    // Fills `record` from `in`; on success also writes every victim's last HP into `battle`'s record
    // copies (battle may be null: nothing to write).
    static bool read(ByteArray& in, BattleData* battle, FightRecord& record);

    // Writes hpPer as the HP of the combatant at `seat` of `list`; a seat outside 0..5 or the list is ignored.
    static void setCombatantData(std::vector<std::unique_ptr<Combatant>>& list, int seat, std::int8_t hpPer);
};
