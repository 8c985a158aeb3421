#pragma once
// The battle being fought: both lineups, each kept twice (the second copy is the battle screen's to
// change). Each list owns its entries. The remaining fields come with the battle set-up decoder.

#include "model/Combatant.h"

#include <memory>
#include <vector>

struct BattleData {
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
