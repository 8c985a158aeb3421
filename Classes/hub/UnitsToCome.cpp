#include "hub/UnitsToCome.h"

std::vector<UnitsToCome::Slot> UnitsToCome::slots() const {
    return {
        {"getTopup", "GameWorld", static_cast<bool>(getTopup)},
        {"gotoTopup", "GameWorld", static_cast<bool>(gotoTopup)},
        {"gotoIntensify", "GameWorld", static_cast<bool>(gotoIntensify)},
        {"gotoEvolve", "GameWorld", static_cast<bool>(gotoEvolve)},
        {"gotoCEvolve", "GameWorld", static_cast<bool>(gotoCEvolve)},
        {"gotoTavern", "GameWorld", static_cast<bool>(gotoTavern)},
        {"gotoRob", "GameWorld", static_cast<bool>(gotoRob)},
        {"gotoStaircase", "GameWorld", static_cast<bool>(gotoStaircase)},
        {"gotoCopyFb", "GameWorld", static_cast<bool>(gotoCopyFb)},
        {"show_Award_Tip", "GameWorld", static_cast<bool>(show_Award_Tip)},
    };
}

UnitsToCome& UnitsToCome::instance() {
    static UnitsToCome units;
    return units;
}

void UnitsToCome::reset() {
    instance() = UnitsToCome();
}
