// The bag-full check every reward or fight request runs first: a full part refuses the request and
// offers to extend that part.
#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "model/GameData.h"
#include "model/records/Variable_Const.h"

#include "app/TextUtils.h"

namespace {

constexpr signed char kAnyPart = -1;
constexpr signed char kCards = 0;
constexpr signed char kEquipment = 1;
constexpr signed char kMaterials = 2;

std::int16_t limit(int entry) {
    const Variable_Const* limits = GameData::getInstance()->variable_Const.get();
    return limits ? limits->get(entry) : Variable_Const().get(entry);
}

bool isFull(signed char kind) {
    GameData* model = GameData::getInstance();
    switch (kind) {
    case kCards:
        // Compared unsigned, as the server's counts are.
        return static_cast<unsigned>(model->myCardsKnapsack.size()) >=
               static_cast<unsigned>(limit(Variable_Const::kCardCapacity));
    case kEquipment:
        return model->summationGoods(0) + model->summationGoods(4) >= limit(Variable_Const::kEquipmentCapacity);
    case kMaterials:
        return model->summationGoods(1) + model->summationGoods(2) + model->summationGoods(3) >=
               limit(Variable_Const::kMaterialsCapacity);
    default:
        return false;
    }
}

} // namespace

bool GameWorld::onRequest_Expand_Knapsack(signed char kind) {
    signed char full = -2;
    if (kind == kAnyPart) {
        for (signed char part : {kMaterials, kEquipment, kCards}) {
            if (isFull(part)) {
                full = part;
                break;
            }
        }
    } else if (isFull(kind)) {
        full = kind;
    }
    if (full < 0)
        return false;
    // The left button asks for the extension: a byte with the part, then the extension's action.
    GamePopUpData popup(GamePopUpData::kTwoButtons,
                        LocalizedString(strFormat("Knapsack_Fullness_Tips_%d", full).c_str()),
                        strFormat("2%d&410715", full), " ", " ");
    popup.actionKind = GamePopUpData::kSendCommand;
    GamePopUpManage::getInstance()->addGameCueDate(popup);
    return true;
}
