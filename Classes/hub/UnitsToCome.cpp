/*
 * Keeps one shared set of slots, built on first use, and reports which are filled.
 */
#include "hub/UnitsToCome.h"

std::vector<UnitsToCome::Slot> UnitsToCome::slots() const {
    return {
        {"makeRewardListPanel", "GameExplain", static_cast<bool>(makeRewardListPanel)},
        {"makeEventInfoPanel", "GameExplain", static_cast<bool>(makeEventInfoPanel)},
    };
}

UnitsToCome& UnitsToCome::instance() {
    static UnitsToCome units;
    return units;
}

void UnitsToCome::reset() {
    // Assigns over the object, so references from instance() stay valid.
    instance() = UnitsToCome();
}
