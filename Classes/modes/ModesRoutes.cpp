#include "modes/ModesRoutes.h"

#include "modes/GameAthletics.h"
#include "modes/GameBCampaign.h"
#include "modes/GameCopyFb.h"
#include "modes/GameRob.h"
#include "modes/GameUndergroundPalace.h"

#include "hub/ReplyActions.h"
#include "hub/ScreenTags.h"
#include "modes/GameHire.h"
#include "net/ReplyRows.h"

using namespace reply_rows;
using namespace reply_actions;

void addModesRoutes(std::vector<ReplyRoute>& rows) {
    rows.insert(
        rows.end(),
        {
            screen<&GameHire::recv_Data_Cost>(10222, "GameHire::recv_Data_Cost"),
            // The copy id the opener read arrives as the handler's extra argument.
            [] {
                ReplyRoute row = screenToCome(10251, screen_tag::GameCopyFb, "GameCopyFb::recv_Data_CopyFb_Open");
                row.handler = onScreen<GameCopyFb>([](GameCopyFb& panel, ByteArray* message, ActionId id, int copyId) {
                    panel.recv_Data_CopyFb_Open(message, id, copyId);
                });
                return openThen(openCopyFb, row);
            }(),
            fightAck(10252),
            // Plunder, arena, underground palace and world boss.
            openThen(openRob, screen<&GameRob::recv_Data_Rob>(10720, "GameRob::recv_Data_Rob")),
            screen<&GameRob::recv_Data_Rob_Escape>(10721, "GameRob::recv_Data_Rob_Escape"),
            screen<&GameRob::recv_Data_Rob_Compound>(10722, "GameRob::recv_Data_Rob_Compound"),
            screen<&GameRob::recv_Data_Rob_Defier>(10723, "GameRob::recv_Data_Rob_Defier"),
            screen<&GameRob::recv_Data_Rob_Refresh>(10724, "GameRob::recv_Data_Rob_Refresh"),
            fightAck(10725),
            openThen(openStaircase, screen<&GameAthletics::recv_Data_Athletics_Open>(
                                        10730, "GameAthletics::recv_Data_Athletics_Open")),
            fightAck(10731),
            screen<&GameAthletics::recv_Data_Athletics_Luckiness>(10732,
                                                                  "GameAthletics::recv_Data_Athletics_Luckiness"),
            screen<&GameUndergroundPalace::recv_Data_UndergroundPalace_Open>(
                10740, "GameUndergroundPalace::recv_Data_UndergroundPalace_Open"),
            screen<&GameUndergroundPalace::recv_Data_UndergroundPalace_Renew>(
                10741, "GameUndergroundPalace::recv_Data_UndergroundPalace_Renew"),
            screen<&GameUndergroundPalace::recv_Data_UndergroundPalace_Reset>(
                10742, "GameUndergroundPalace::recv_Data_UndergroundPalace_Reset"),
            screen<&GameUndergroundPalace::recv_Data_UndergroundPalace_Wipe_Out>(
                10743, "GameUndergroundPalace::recv_Data_UndergroundPalace_Wipe_Out"),
            fightAck(10744),
            screen<&GameUndergroundPalace::recv_Data_UndergroundPalace_Mod>(
                10746, "GameUndergroundPalace::recv_Data_UndergroundPalace_Mod"),
            screen<&GameBCampaign::recv_Data_BCampaign_Open>(10750, "GameBCampaign::recv_Data_BCampaign_Open"),
            screen<&GameBCampaign::recv_Data_BCampaign_Harm>(10751, "GameBCampaign::recv_Data_BCampaign_Harm"),
            screen<&GameBCampaign::recv_Data_BCampaign_Stimulate>(10752,
                                                                  "GameBCampaign::recv_Data_BCampaign_Stimulate"),
            screen<&GameBCampaign::recv_Data_BCampaign_Fight_Auto>(10753,
                                                                   "GameBCampaign::recv_Data_BCampaign_Fight_Auto"),
            fightAck(10754),
            screen<&GameBCampaign::recv_Data_BCampaign_Ranking>(10756, "GameBCampaign::recv_Data_BCampaign_Ranking"),
            screen<&GameBCampaign::recv_Data_BCampaign_Ranking_Cur>(10757,
                                                                    "GameBCampaign::recv_Data_BCampaign_Ranking_Cur"),
        });
}
