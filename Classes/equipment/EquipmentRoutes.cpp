/*
 * Appends a block of rows to the reply routing table, each tying a reply number to what handles
 * it. Most rows name one receiving method of a screen, and several numbers may share it, as 10501
 * and 10502 do. Some rows are composed: openThen puts an opening function in front of a screen
 * row, and modelThen a model decoder.
 */
#include "equipment/EquipmentRoutes.h"

#include "equipment/GameEnchant.h"
#include "equipment/GameIntensify.h"
#include "equipment/GameKnapsack.h"

#include "hub/ReplyActions.h"
#include "hub/ScreenTags.h"
#include "model/ReplyDecoder.h"
#include "net/ReplyRows.h"

using namespace reply_rows;
using namespace reply_actions;

// Inserting at the end keeps the rows already in the table in their order. The vector may
// reallocate, so a pointer or iterator into it taken before this call must not be used afterwards.
void addEquipmentRoutes(std::vector<ReplyRoute>& rows) {
    rows.insert(
        rows.end(),
        {
            // Equipment.
            openThen(openIntensify, screen<&GameIntensify::recv_Equipment_Intensify_Open>(10500)),
            screen<&GameIntensify::recv_Equipment_Intensify>(10501),
            screen<&GameIntensify::recv_Equipment_Intensify>(10502),
            screenToCome(10511, screen_tag::GameRefine, "GameRefine::recv_Equipment_Refine_Add"),
            screenToCome(10512, screen_tag::GameRefine, "GameRefine::recv_Equipment_Refine_Add"),
            screenToCome(10513, screen_tag::GameRefine, "GameRefine::recv_Equipment_Refine"),
            screen<&GameEnchant::recv_Equipment_Enchant>(10521),
            openThen(openEvolve, screenToCome(10530, screen_tag::GameEvolve, "GameEvolve::recv_Equipment_Evolve_Open")),
            screenToCome(10531, screen_tag::GameEvolve, "GameEvolve::recv_Equipment_Evolve"),
            [] {
                // This row starts from special() and takes over three fields of a bag screen row
                // made for the same number, so both sets of information end up in one entry.
                ReplyRoute row = special(10541, appraisal);
                const ReplyRoute bag = screen<&GameKnapsack::recv_Data_Knapsack_Mod>(10541);
                row.tag = bag.tag;
                row.handlerName = bag.handlerName;
                row.handler = bag.handler;
                // The bag and the forge lists can both ask for an appraisal, so the row names a
                // second screen too.
                row.altTag = screen_tag::GameStove;
                row.altHandlerName = "GameStove::recv_Data_Stove_Mod";
                row.altHandler = kToCome;
                return row;
            }(),
            // Crafting and bag.
            screenToCome(10700, screen_tag::GameCompound, "GameCompound::recv_Data_Compound_Blueprint_Sure"),
            screenToCome(10701, screen_tag::GameCompound, "GameCompound::recv_Data_Compound_Compound_Sure"),
            screen<&GameKnapsack::recv_Data_Decomposition>(10710),
            screen<&GameKnapsack::recv_Data_Knapsack_Mod>(10711),
            screen<&GameKnapsack::recv_Data_Knapsack_Mod>(10712),
            modelThen(decoder<&GameData::recv_Data_Variable_Mod>(), screen<&GameKnapsack::recv_Data_Extend>(10715)),
        });
}
