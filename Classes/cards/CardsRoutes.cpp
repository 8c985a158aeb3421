#include "cards/CardsRoutes.h"

#include "cards/GameCEvolve.h"
#include "cards/GameCIntensify.h"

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
            screen<&GameCIntensify::recv_Card_Intensify_Info>(10600, "GameCIntensify::recv_Card_Intensify_Info"),
            screen<&GameCIntensify::recv_Card_Intensify_Add>(10601, "GameCIntensify::recv_Card_Intensify_Add"),
            screen<&GameCIntensify::recv_Card_Intensify_Add>(10602, "GameCIntensify::recv_Card_Intensify_Add"),
            screen<&GameCIntensify::recv_Card_Intensify>(10603, "GameCIntensify::recv_Card_Intensify"),
            openThen(openCEvolve,
                     screen<&GameCEvolve::recv_Card_Evolve_Open>(10610, "GameCEvolve::recv_Card_Evolve_Open")),
            screen<&GameCEvolve::recv_Card_Evolve>(10611, "GameCEvolve::recv_Card_Evolve"),
            openThen(openTavern, screenToCome(10620, screen_tag::GameTavern, "GameTavern::recv_Data_Tavern_Mod")),
            screenToCome(10621, screen_tag::GameTavern, "GameTavern::recv_Data_Recruit_Common"),
            screenToCome(10622, screen_tag::GameTavern, "GameTavern::recv_Data_Recruit_Epic"),
            screenToCome(10623, screen_tag::GameTavern, "GameTavern::recv_Data_Recruit_Destiny_Refresh"),
            screenToCome(10624, screen_tag::GameTavern, "GameTavern::recv_Data_Recruit_Destiny"),
        });
}
