#include "modes/ModesRoutes.h"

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
            openThen(openCopyFb, screenToCome(10251, screen_tag::GameCopyFb, "GameCopyFb::recv_Data_CopyFb_Open")),
            fightAck(10252),
            // Plunder, arena, underground palace and world boss.
            openThen(openRob, screenToCome(10720, screen_tag::GameRob, "GameRob::recv_Data_Rob")),
            screenToCome(10721, screen_tag::GameRob, "GameRob::recv_Data_Rob_Escape"),
            screenToCome(10722, screen_tag::GameRob, "GameRob::recv_Data_Rob_Compound"),
            screenToCome(10723, screen_tag::GameRob, "GameRob::recv_Data_Rob_Defier"),
            screenToCome(10724, screen_tag::GameRob, "GameRob::recv_Data_Rob_Refresh"),
            fightAck(10725),
            openThen(openStaircase,
                     screenToCome(10730, screen_tag::GameAthletics, "GameAthletics::recv_Data_Athletics_Open")),
            fightAck(10731),
            screenToCome(10732, screen_tag::GameAthletics, "GameAthletics::recv_Data_Athletics_Luckiness"),
            screenToCome(10740, screen_tag::GameUndergroundPalace,
                         "GameUndergroundPalace::recv_Data_UndergroundPalace_Open"),
            screenToCome(10741, screen_tag::GameUndergroundPalace,
                         "GameUndergroundPalace::recv_Data_UndergroundPalace_Renew"),
            screenToCome(10742, screen_tag::GameUndergroundPalace,
                         "GameUndergroundPalace::recv_Data_UndergroundPalace_Reset"),
            screenToCome(10743, screen_tag::GameUndergroundPalace,
                         "GameUndergroundPalace::recv_Data_UndergroundPalace_Wipe_Out"),
            fightAck(10744),
            screenToCome(10746, screen_tag::GameUndergroundPalace,
                         "GameUndergroundPalace::recv_Data_UndergroundPalace_Mod"),
            screenToCome(10750, screen_tag::GameBCampaign, "GameBCampaign::recv_Data_BCampaign_Open"),
            screenToCome(10751, screen_tag::GameBCampaign, "GameBCampaign::recv_Data_BCampaign_Harm"),
            screenToCome(10752, screen_tag::GameBCampaign, "GameBCampaign::recv_Data_BCampaign_Stimulate"),
            screenToCome(10753, screen_tag::GameBCampaign, "GameBCampaign::recv_Data_BCampaign_Fight_Auto"),
            fightAck(10754),
            screenToCome(10756, screen_tag::GameBCampaign, "GameBCampaign::recv_Data_BCampaign_Ranking"),
            screenToCome(10757, screen_tag::GameBCampaign, "GameBCampaign::recv_Data_BCampaign_Ranking_Cur"),
        });
}
