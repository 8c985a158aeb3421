// The fight record (reply 10242): any bytes decode or are refused whole, with the record copies untouched.
#include "InputScope.h"
#include "battle/FightRecordReader.h"
#include "model/records/BattleData.h"
#include "net/ByteArray.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// Gives the reader a fresh battle with six default combatants a side, then, if it refuses the
// body, aborts when a bout was kept or an enemy's hp is no longer zero.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    BattleData battle;
    for (int seat = 0; seat < 6; ++seat) {
        battle.mySelfForce_record.push_back(std::make_unique<Combatant>());
        battle.enemyForce_record.push_back(std::make_unique<Combatant>());
    }
    ByteArray body(static_cast<unsigned int>(size));
    // An empty input skips the copy, and the reader is still run, on a body without bytes.
    if (size > 0)
        body.copy(data, static_cast<int>(size));
    FightRecord record;
    if (!FightRecordReader::read(body, &battle, record)) {
        if (!record.bouts.empty())
            std::abort();
        for (const auto& c : battle.enemyForce_record)
            if (c->hp != 0)
                std::abort();
    }
    return 0;
}
