/*
 * Adds the battle modes' replies to the routing table, each row tying one action number to the
 * code that takes it. Most rows name a screen's member function as a template argument, so the
 * binding is fixed at compile time and needs the screen's full class from the includes above.
 * Replies 10251, 10720 and 10730 are wrapped with an opener, while the fight acknowledgements name
 * no screen handler at all.
 */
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
    // The rows are appended, so those already in the table keep their place and order; a second
    // call would append the whole set again. The initializer list's elements are copied into the
    // vector, so a row must stay copyable. The numbers have gaps: 10745 and 10755, for instance,
    // get no row here.
    rows.insert(rows.end(), {
                                screen<&GameHire::recv_Data_Cost>(10222),
                                // The copy id the opener read arrives as the handler's extra argument.
                                openThen(openCopyFb, screenWithExtra<&GameCopyFb::recv_Data_CopyFb_Open>(10251)),
                                fightAck(10252),
                                // Plunder, arena, underground palace and world boss.
                                openThen(openRob, screen<&GameRob::recv_Data_Rob>(10720)),
                                screen<&GameRob::recv_Data_Rob_Escape>(10721),
                                screen<&GameRob::recv_Data_Rob_Compound>(10722),
                                screen<&GameRob::recv_Data_Rob_Defier>(10723),
                                screen<&GameRob::recv_Data_Rob_Refresh>(10724),
                                fightAck(10725),
                                openThen(openStaircase, screen<&GameAthletics::recv_Data_Athletics_Open>(10730)),
                                fightAck(10731),
                                screen<&GameAthletics::recv_Data_Athletics_Luckiness>(10732),
                                screen<&GameUndergroundPalace::recv_Data_UndergroundPalace_Open>(10740),
                                screen<&GameUndergroundPalace::recv_Data_UndergroundPalace_Renew>(10741),
                                screen<&GameUndergroundPalace::recv_Data_UndergroundPalace_Reset>(10742),
                                screen<&GameUndergroundPalace::recv_Data_UndergroundPalace_Wipe_Out>(10743),
                                fightAck(10744),
                                screen<&GameUndergroundPalace::recv_Data_UndergroundPalace_Mod>(10746),
                                screen<&GameBCampaign::recv_Data_BCampaign_Open>(10750),
                                screen<&GameBCampaign::recv_Data_BCampaign_Harm>(10751),
                                screen<&GameBCampaign::recv_Data_BCampaign_Stimulate>(10752),
                                screen<&GameBCampaign::recv_Data_BCampaign_Fight_Auto>(10753),
                                fightAck(10754),
                                screen<&GameBCampaign::recv_Data_BCampaign_Ranking>(10756),
                                screen<&GameBCampaign::recv_Data_BCampaign_Ranking_Cur>(10757),
                            });
}
