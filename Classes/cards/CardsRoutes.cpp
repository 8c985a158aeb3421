#include "cards/CardsRoutes.h"

#include "cards/GameTavern.h"

#include "hub/ReplyActions.h"
#include "hub/ScreenTags.h"
#include "net/ReplyRows.h"

using namespace reply_rows;
using namespace reply_actions;

void addCardsRoutes(std::vector<ReplyRoute>& rows) {
    rows.insert(
        rows.end(),
        {
            // Cards and tavern.
            screenToCome(10600, screen_tag::GameCIntensify, "GameCIntensify::recv_Card_Intensify_Info"),
            screenToCome(10601, screen_tag::GameCIntensify, "GameCIntensify::recv_Card_Intensify_Add"),
            screenToCome(10602, screen_tag::GameCIntensify, "GameCIntensify::recv_Card_Intensify_Add"),
            screenToCome(10603, screen_tag::GameCIntensify, "GameCIntensify::recv_Card_Intensify"),
            openThen(openCEvolve, screenToCome(10610, screen_tag::GameCEvolve, "GameCEvolve::recv_Card_Evolve_Open")),
            screenToCome(10611, screen_tag::GameCEvolve, "GameCEvolve::recv_Card_Evolve"),
            openThen(openTavern, screen<&GameTavern::recv_Data_Tavern_Mod>(10620, "GameTavern::recv_Data_Tavern_Mod")),
            screen<&GameTavern::recv_Data_Recruit_Common>(10621, "GameTavern::recv_Data_Recruit_Common"),
            screen<&GameTavern::recv_Data_Recruit_Epic>(10622, "GameTavern::recv_Data_Recruit_Epic"),
            screen<&GameTavern::recv_Data_Recruit_Destiny_Refresh>(10623,
                                                                   "GameTavern::recv_Data_Recruit_Destiny_Refresh"),
            screen<&GameTavern::recv_Data_Recruit_Destiny>(10624, "GameTavern::recv_Data_Recruit_Destiny"),
        });
}
