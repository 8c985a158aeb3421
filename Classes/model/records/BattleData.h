#pragma once
// The battle being fought: its channel, campaign coordinates, turn limits, map and both lineups, each
// kept twice (the _record copies are the battle screen's to change). Each list owns its entries.

#include "model/records/Combatant.h"

#include <cstdint>
#include <memory>
#include <vector>

struct BattleData {
    std::int32_t mapID = 0;
    std::int8_t curTurn = 1;
    std::int8_t maxTurn = 3;
    std::int32_t bout = 0;
    std::int8_t channel = 0;
    std::int8_t difficultyValue = 0;
    std::int32_t chapterID = 0;
    std::int32_t sectionID = 0;
    std::vector<std::unique_ptr<Combatant>> mySelfForce;
    std::vector<std::unique_ptr<Combatant>> enemyForce;
    std::vector<std::unique_ptr<Combatant>> mySelfForce_record;
    std::vector<std::unique_ptr<Combatant>> enemyForce_record;

    void clearCombatants() {
        mySelfForce.clear();
        enemyForce.clear();
        mySelfForce_record.clear();
        enemyForce_record.clear();
    }
};
