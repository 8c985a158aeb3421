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
    return std::clamp(value, low, high);
}

Color3B activeColour(bool active) {
    return active ? Color3B{0, 255, 0} : Color3B{166, 166, 166};
}

void rebuildEquipmentAttributes(TeamMember& member) {
    Card_Details* card = member.card;
    if (card == nullptr)
        return;
    card->attributeExtVec.clear();
    for (int i = 0; i < TeamMember::kSlotsPerSuit; ++i) {
        const TeamMemberDresseing* slot = member.dressingAt(member.suitCur * TeamMember::kSlotsPerSuit + i);
        const Item_Details* item =
            slot != nullptr && slot->isWorn() ? GameData::getInstance()->getOneGoods(slot->eID) : nullptr;
        if (item == nullptr)
            continue;
        card->attributeExtVec.insert(card->attributeExtVec.end(), item->attHideVec.begin(), item->attHideVec.end());
        for (const IntroduceStruct& entry : item->attributeVec) {
            if (entry.type != 0)
                card->attributeExtVec.push_back(entry);
        }
    }
}

} // namespace cards_kit
