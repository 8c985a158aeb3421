/*
 * Decodes the battle set-up reply and the reply that brings new lineups for a battle already held.
 * Both read the whole message into local values first and touch the model only when nothing ran
 * short, so a cut message leaves the current battle alone. The set-up reply builds a new record
 * and hands it to the hub, while the lineup reply keeps the record and swaps the positions inside
 * it.
 */
#include "model/GameData.h"

#include "model/ModelSupport.h"

#include "net/ByteArray.h"

#include "app/TalkingControl.h"
#include "engine/Log.h"

#include <utility>

namespace {

// An empty position is its status byte alone.
constexpr std::size_t kMinPositionBytes = 1;
constexpr std::int8_t kMyCamp = 0;
constexpr std::int8_t kEnemyCamp = 1;

struct Lineups {
    std::vector<Combatant> enemy;
    std::vector<Combatant> mine;
};

// Reads one side. On false the lineup may be partly filled, and the callers drop it.
bool readLineup(ByteArray& in, std::int8_t camp, std::vector<Combatant>& lineup) {
    const std::size_t count = in.readCount8(kMinPositionBytes);
    if (in.failed())
        return false;
    lineup.resize(count);
    for (Combatant& position : lineup) {
        position.camp = camp;
        position.status = in.read_char();
        // An empty position has no further bytes, yet it keeps its place in the vector: statuses
        // 1, 0, 1 give three entries, the middle one holding only its camp and status.
        if (position.status == 0)
            continue;
        position.aID = in.read_int();
        position.cID = in.read_int();
        position.cAmplification = in.read_char();
        position.mIcon = in.read_int();
        position.nickName = in.read_string();
        position.hp = in.read_char();
        position.career = in.read_char();
        position.star = in.read_char();
        position.level = in.read_int();
    }
    return !in.failed();
}

// The opponent's lineup comes first on the wire.
bool readLineups(ByteArray& in, Lineups& lineups) {
    return readLineup(in, kEnemyCamp, lineups.enemy) && readLineup(in, kMyCamp, lineups.mine);
}

// Each position is copied twice into separate objects, so changes made to the working side during
// a battle do not reach the record side.
void fill(const std::vector<Combatant>& read, std::vector<std::unique_ptr<Combatant>>& working,
          std::vector<std::unique_ptr<Combatant>>& record) {
    for (const Combatant& position : read) {
        working.push_back(std::make_unique<Combatant>(position));
        record.push_back(std::make_unique<Combatant>(position));
    }
}

void replaceLineups(BattleData& battle, const Lineups& lineups) {
    battle.clearCombatants();
    fill(lineups.enemy, battle.enemyForce, battle.enemyForce_record);
    fill(lineups.mine, battle.mySelfForce, battle.mySelfForce_record);
}

} // namespace

void GameData::recv_Data_Battle_Goon(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    // With no battle to update the body is left unread, but the overlay still has to go.
    if (!battleData)
        return disappear(actionId);
    Lineups lineups;
    if (!readLineups(*body, lineups)) {
        noteIncomplete(actionId);
        return disappear(actionId);
    }
    // The call takes a reference to a raw pointer, hence the local variable; false keeps the
    // record itself alive.
    BattleData* battle = battleData.get();
    clearMemory_Battle_Combatant(battle, false);
    replaceLineups(*battleData, lineups);
    disappear(actionId);
}

void GameData::recv_Data_Battle_Init(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    BattleData head;
    head.channel = in.read_char();
    head.difficultyValue = in.read_char();
    head.chapterID = in.read_int();
    head.sectionID = in.read_int();
    head.curTurn = in.read_char();
    head.maxTurn = in.read_char();
    head.mapID = in.read_int();
    Lineups lineups;
    // One check covers all the header reads above, before the lineups are attempted.
    if (in.failed() || !readLineups(in, lineups)) {
        noteIncomplete(actionId);
        return disappear(actionId);
    }
    // A fresh record each time: a battle screen still open holds the old one, which stays alive until the
    // hub has put the new battle in its place, so the old screen, once cleared, frees nothing of the new one.
    std::unique_ptr<BattleData> older = std::move(battleData);
    battleData = std::make_unique<BattleData>();
    BattleData& battle = *battleData;
    battle.channel = head.channel;
    battle.difficultyValue = head.difficultyValue;
    battle.chapterID = head.chapterID;
    battle.sectionID = head.sectionID;
    battle.curTurn = head.curTurn;
    battle.maxTurn = head.maxTurn;
    battle.mapID = head.mapID;
    battle.bout = 0;
    engine::log(" battleData->channel =  %d,battleData->difficultyValue = %d,battleData->chapterID = "
                "%d,battleData->sectionID = %d",
                battle.channel, battle.difficultyValue, battle.chapterID, battle.sectionID);
    replaceLineups(battle, lineups);
    disappear(actionId);
    // The hub gets a borrowed pointer; battleData stays the owner.
    if (PToGameWorld != nullptr)
        PToGameWorld->gotoBattle(battleData.get());
    older.reset();
    TalkingControl::shardeInstance()->onMissionBegin(battle.channel, battle.difficultyValue, battle.chapterID,
                                                     battle.sectionID);
}
