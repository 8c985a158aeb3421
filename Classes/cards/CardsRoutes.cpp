/*
 * Adds the rows that tie reply numbers of the card and tavern screens to the member functions
 * receiving them; the handlers are template arguments, so a missing one fails to compile.
 */
#include "cards/CardsRoutes.h"

#include "cards/GameCEvolve.h"
#include "cards/GameCIntensify.h"
#include "cards/GameTavern.h"

#include "hub/ReplyActions.h"
#include "hub/ScreenTags.h"
#include "net/ReplyRows.h"

using namespace reply_rows;
using namespace reply_actions;

// Rows go after those already in the vector, so a second call would list each reply twice. 10601
// and 10602 share one handler, while 10610 and 10620 combine an opening action with theirs.
void addCardsRoutes(std::vector<ReplyRoute>& rows) {
    rows.insert(rows.end(), {
                                // Cards and tavern.
                                screen<&GameCIntensify::recv_Card_Intensify_Info>(10600),
                                screen<&GameCIntensify::recv_Card_Intensify_Add>(10601),
                                screen<&GameCIntensify::recv_Card_Intensify_Add>(10602),
                                screen<&GameCIntensify::recv_Card_Intensify>(10603),
                                openThen(openCEvolve, screen<&GameCEvolve::recv_Card_Evolve_Open>(10610)),
                                screen<&GameCEvolve::recv_Card_Evolve>(10611),
                                openThen(openTavern, screen<&GameTavern::recv_Data_Tavern_Mod>(10620)),
                                screen<&GameTavern::recv_Data_Recruit_Common>(10621),
                                screen<&GameTavern::recv_Data_Recruit_Epic>(10622),
                                screen<&GameTavern::recv_Data_Recruit_Destiny_Refresh>(10623),
                                screen<&GameTavern::recv_Data_Recruit_Destiny>(10624),
                            });
}
