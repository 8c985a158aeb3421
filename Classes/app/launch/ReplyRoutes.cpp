/*
 * Collects the reply rows of seven subsystems into one vector and returns it in ascending order of
 * action ID.
 */
#include "app/launch/ReplyRoutes.h"

#include "battle/BattleRoutes.h"
#include "cards/CardsRoutes.h"
#include "equipment/EquipmentRoutes.h"
#include "hub/HubRoutes.h"
#include "model/ModelRoutes.h"
#include "modes/ModesRoutes.h"
#include "services/ServicesRoutes.h"

#include <algorithm>

std::vector<ReplyRoute> buildReplyRoutes() {
    std::vector<ReplyRoute> rows;
    rows.reserve(192);
    addHubRoutes(rows);
    addModelRoutes(rows);
    addBattleRoutes(rows);
    addModesRoutes(rows);
    addCardsRoutes(rows);
    addEquipmentRoutes(rows);
    addServicesRoutes(rows);
    // Stable, so rows that share an action ID keep the order of the calls above, hub rows first.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ReplyRoute& a, const ReplyRoute& b) { return a.actionId < b.actionId; });
    return rows;
}
