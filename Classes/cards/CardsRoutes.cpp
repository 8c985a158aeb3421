#include "cards/CardsRoutes.h"

#include "cards/GameCEvolve.h"
#include "cards/GameCIntensify.h"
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
            screen<&GameCIntensify::recv_Card_Intensify_Info>(10600, "GameCIntensify::recv_Card_Intensify_Info"),
            screen<&GameCIntensify::recv_Card_Intensify_Add>(10601, "GameCIntensify::recv_Card_Intensify_Add"),
            screen<&GameCIntensify::recv_Card_Intensify_Add>(10602, "GameCIntensify::recv_Card_Intensify_Add"),
            screen<&GameCIntensify::recv_Card_Intensify>(10603, "GameCIntensify::recv_Card_Intensify"),
            openThen(openCEvolve,
                     screen<&GameCEvolve::recv_Card_Evolve_Open>(10610, "GameCEvolve::recv_Card_Evolve_Open")),
            screen<&GameCEvolve::recv_Card_Evolve>(10611, "GameCEvolve::recv_Card_Evolve"),
            openThen(openTavern, screen<&GameTavern::recv_Data_Tavern_Mod>(10620, "GameTavern::recv_Data_Tavern_Mod")),
            screen<&GameTavern::recv_Data_Recruit_Common>(10621, "GameTavern::recv_Data_Recruit_Common"),
            screen<&GameTavern::recv_Data_Recruit_Epic>(10622, "GameTavern::recv_Data_Recruit_Epic"),
            screen<&GameTavern::recv_Data_Recruit_Destiny_Refresh>(10623,
                                                                   "GameTavern::recv_Data_Recruit_Destiny_Refresh"),
            screen<&GameTavern::recv_Data_Recruit_Destiny>(10624, "GameTavern::recv_Data_Recruit_Destiny"),
        });
}
