#include "equipment/EquipmentRoutes.h"

#include "equipment/GameCompound.h"
#include "equipment/GameKnapsack.h"
#include "equipment/GameStove.h"

#include "hub/ReplyActions.h"
#include "hub/ScreenTags.h"
#include "model/ReplyDecoder.h"
#include "net/ReplyDispatch.h"
#include "net/ReplyRows.h"

using namespace reply_rows;
using namespace reply_actions;

namespace {

// The crafting screen reads the reply; the bag, when open, only refreshes.
bool crafted(ReplyContext& context) {
    const bool crafting = ReplyDispatch::toScreen(context, context.route.tag, context.route.handler);
    const bool bag = ReplyDispatch::toScreen(context, context.route.altTag, context.route.altHandler);
    return crafting || bag;
}

} // namespace

void addEquipmentRoutes(std::vector<ReplyRoute>& rows) {
    rows.insert(
        rows.end(),
        {
            // Equipment.
            openThen(openIntensify,
                     screenToCome(10500, screen_tag::GameIntensify, "GameIntensify::recv_Equipment_Intensify_Open")),
            screenToCome(10501, screen_tag::GameIntensify, "GameIntensify::recv_Equipment_Intensify"),
            screenToCome(10502, screen_tag::GameIntensify, "GameIntensify::recv_Equipment_Intensify"),
            screenToCome(10511, screen_tag::GameRefine, "GameRefine::recv_Equipment_Refine_Add"),
            screenToCome(10512, screen_tag::GameRefine, "GameRefine::recv_Equipment_Refine_Add"),
            screenToCome(10513, screen_tag::GameRefine, "GameRefine::recv_Equipment_Refine"),
            screenToCome(10521, screen_tag::GameEnchant, "GameEnchant::recv_Equipment_Enchant"),
            openThen(openEvolve, screenToCome(10530, screen_tag::GameEvolve, "GameEvolve::recv_Equipment_Evolve_Open")),
            screenToCome(10531, screen_tag::GameEvolve, "GameEvolve::recv_Equipment_Evolve"),
            [] {
                ReplyRoute row = special(10541, appraisal);
                const ReplyRoute bag = screen<&GameKnapsack::recv_Data_Knapsack_Mod>(10541);
                row.tag = bag.tag;
                row.handlerName = bag.handlerName;
                row.handler = bag.handler;
                const ReplyRoute forge = screen<&GameStove::recv_Data_Stove_Mod>(10541);
                row.altTag = forge.tag;
                row.altHandlerName = forge.handlerName;
                row.altHandler = forge.handler;
                return row;
            }(),
            // Crafting and bag.
            screen<&GameCompound::recv_Data_Compound_Blueprint_Sure>(10700),
            [] {
                // A craft changes the bag too: an open bag refreshes.
                ReplyRoute row = special(10701, crafted);
                const ReplyRoute crafting = screen<&GameCompound::recv_Data_Compound_Compound_Sure>(10701);
                const ReplyRoute bag = screen<&GameKnapsack::recv_Data_Decomposition>(10701);
                row.tag = crafting.tag;
                row.handlerName = crafting.handlerName;
                row.handler = crafting.handler;
                row.altTag = bag.tag;
                row.altHandlerName = bag.handlerName;
                row.altHandler = bag.handler;
                return row;
            }(),
            screen<&GameKnapsack::recv_Data_Decomposition>(10710),
            screen<&GameKnapsack::recv_Data_Knapsack_Mod>(10711),
            screen<&GameKnapsack::recv_Data_Knapsack_Mod>(10712),
            modelThen(decoder<&GameData::recv_Data_Variable_Mod>(), screen<&GameKnapsack::recv_Data_Extend>(10715)),
        });
}
