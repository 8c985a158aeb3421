/*
 * Small helpers for the card screens: markup, clamping and colours are worked out here, while the
 * attribute rebuild is handed on to GameData.
 */
#include "cards/CardsKit.h"

#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/TeamMember.h"

#include <algorithm>

using namespace engine;

namespace cards_kit {

std::string signText(int value, int bonus) {
    return strFormat("<html><t>%d<t/><c>255,255,0<c/><html/><html><t>+(%d)<t/><c>0,250,0<c/><html/>", value, bonus);
}

int clampIndex(int value, int low, int high) {
    // low must not exceed high, or std::clamp is undefined; clampIndex(12, 0, 9) gives 9.
    return std::clamp(value, low, high);
}

Color3B activeColour(bool active) {
    return active ? Color3B{0, 255, 0} : Color3B{166, 166, 166};
}

void rebuildEquipmentAttributes(TeamMember& member) {
    GameData::getInstance()->rebuildEquipBonus(member);
}

} // namespace cards_kit
