/*
 * Appends the battle rows to the caller's table, each pairing an action ID with the member
 * function that takes the reply. Result screen handlers go through result<>, those of the battle
 * and formation screens through screen<>, and 10241 joins a model decoder to a screen part. The
 * rows are listed by ascending ID, but the joined table is sorted after all subsystems have added
 * theirs.
 */
#include "battle/BattleRoutes.h"

#include "battle/GameBattle.h"
#include "battle/GameClearing_0.h"
#include "battle/GameEmbattle.h"

#include "hub/ScreenTags.h"
#include "model/ReplyDecoder.h"
#include "net/ReplyRows.h"

using namespace reply_rows;

void addBattleRoutes(std::vector<ReplyRoute>& rows) {
    rows.insert(
        rows.end(),
        {
            result<&GameClearing_0::recv_Data_Social_Clearing>(10169),
            screen<&GameEmbattle::recv_Data_Pray>(10230),
            // The screen part is updataBattleEmbattle(the model's battleData, true); it reads no message.
            modelThen(decoder<&GameData::recv_Data_Battle_Goon>(), screen<&GameBattle::recv_Data_Battle_Goon>(10241)),
            screen<static_cast<void (GameBattle::*)(ByteArray*, ActionId)>(&GameBattle::recv_Data_Battle_Fight)>(10242),
            screen<&GameBattle::recv_Data_Battle_Revive>(10243),
            result<&GameClearing_0::recv_Data_CopyFb_Clearing>(10253),
            result<&GameClearing_0::recv_Data_Battle_Clearing>(10260),
            result<&GameClearing_0::recv_Data_Rob_Clearing>(10726),
            result<&GameClearing_0::recv_Data_Staircase_Clearing>(10733),
            result<&GameClearing_0::recv_Data_Underground_Clearing>(10745),
            result<&GameClearing_0::recv_Data_BCampaign_Clearing>(10755),
        });
}
