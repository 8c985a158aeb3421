#include "equipment/EquipmentRoutes.h"

#include "equipment/GameAuthenticate.h"
#include "equipment/GameCompound.h"
#include "equipment/GameEnchant.h"
#include "equipment/GameEvolve.h"
#include "equipment/GameIntensify.h"
#include "equipment/GameKnapsack.h"
#include "equipment/GameRefine.h"
#include "equipment/GameStove.h"

#include "hub/ReplyActions.h"
#include "hub/ScreenTags.h"
#include "model/ReplyDecoder.h"
#include "net/ReplyDispatch.h"
#include "net/ReplyRows.h"

using namespace reply_rows;
using namespace reply_actions;

void addEquipmentRoutes(std::vector<ReplyRoute>& rows) {
    rows.insert(
        rows.end(),
        {
            // Equipment.
            openThen(openIntensify, screen<&GameIntensify::recv_Equipment_Intensify_Open>(10500)),
            screen<&GameIntensify::recv_Equipment_Intensify>(10501),
            screen<&GameIntensify::recv_Equipment_Intensify>(10502),
            screen<&GameRefine::recv_Equipment_Refine_Add>(10511),
            screen<&GameRefine::recv_Equipment_Refine_Add>(10512),
            screen<&GameRefine::recv_Equipment_Refine>(10513),
            screen<&GameEnchant::recv_Equipment_Enchant>(10521),
            openThen(openEvolve, screen<&GameEvolve::recv_Equipment_Evolve_Open>(10530)),
            screen<&GameEvolve::recv_Equipment_Evolve>(10531),
            alsoTo(specialThen(appraisal, screen<&GameKnapsack::recv_Data_Knapsack_Mod>(10541)),
                   {screen<&GameStove::recv_Data_Stove_Mod>(10541),
                    screenWithExtra<&GameAuthenticate::recv_Equipment_Authenticate>(10541)}),
            // Crafting and bag.
            screen<&GameCompound::recv_Data_Compound_Blueprint_Sure>(10700),
            // A craft changes the bag too: an open bag refreshes.
            alsoTo(specialThen(toEachScreen, screen<&GameCompound::recv_Data_Compound_Compound_Sure>(10701)),
                   {screen<&GameKnapsack::recv_Data_Decomposition>(10701)}),
            screen<&GameKnapsack::recv_Data_Decomposition>(10710),
            screen<&GameKnapsack::recv_Data_Knapsack_Mod>(10711),
            screen<&GameKnapsack::recv_Data_Knapsack_Mod>(10712),
            modelThen(decoder<&GameData::recv_Data_Variable_Mod>(), screen<&GameKnapsack::recv_Data_Extend>(10715)),
        });
}
