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
            result(10169, "GameClearing_0::recv_Data_Social_Clearing",
                   on<&GameClearing_0::recv_Data_Social_Clearing>()),
            screen<&GameEmbattle::recv_Data_Pray>(10230, "GameEmbattle::recv_Data_Pray"),
            // The screen part is updataBattleEmbattle(the model's battleData, true); it reads no message.
            modelThen(decoder<&GameData::recv_Data_Battle_Goon>(),
                      screen<&GameBattle::recv_Data_Battle_Goon>(10241, "GameBattle::updataBattleEmbattle")),
            screen<static_cast<void (GameBattle::*)(ByteArray*, ActionId)>(&GameBattle::recv_Data_Battle_Fight)>(
                10242, "GameBattle::recv_Data_Battle_Fight"),
            screen<&GameBattle::recv_Data_Battle_Revive>(10243, "GameBattle::recv_Data_Battle_Revive"),
            result(10253, "GameClearing_0::recv_Data_CopyFb_Clearing",
                   on<&GameClearing_0::recv_Data_CopyFb_Clearing>()),
            result(10260, "GameClearing_0::recv_Data_Battle_Clearing",
                   on<&GameClearing_0::recv_Data_Battle_Clearing>()),
            result(10726, "GameClearing_0::recv_Data_Rob_Clearing", on<&GameClearing_0::recv_Data_Rob_Clearing>()),
            result(10733, "GameClearing_0::recv_Data_Staircase_Clearing",
                   on<&GameClearing_0::recv_Data_Staircase_Clearing>()),
            result(10745, "GameClearing_0::recv_Data_Underground_Clearing",
                   on<&GameClearing_0::recv_Data_Underground_Clearing>()),
            result(10755, "GameClearing_0::recv_Data_BCampaign_Clearing",
                   on<&GameClearing_0::recv_Data_BCampaign_Clearing>()),
        });
}
