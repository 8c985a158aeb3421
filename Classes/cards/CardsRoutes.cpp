#include "cards/CardsRoutes.h"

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
            openThen(openTavern, screenToCome(10620, screen_tag::GameTavern, "GameTavern::recv_Data_Tavern_Mod")),
            screenToCome(10621, screen_tag::GameTavern, "GameTavern::recv_Data_Recruit_Common"),
            screenToCome(10622, screen_tag::GameTavern, "GameTavern::recv_Data_Recruit_Epic"),
            screenToCome(10623, screen_tag::GameTavern, "GameTavern::recv_Data_Recruit_Destiny_Refresh"),
            screenToCome(10624, screen_tag::GameTavern, "GameTavern::recv_Data_Recruit_Destiny"),
        });
}
