/*
 * Takes a snapshot of the wiring as it stands at the moment of the call. seamStates() asks each
 * seam and each screen opener whether it is filled, and the other two functions filter that list,
 * one into names and one into log lines. Nothing is cached, so a call made before the wiring
 * reports seams as unset.
 */
#include "app/launch/SeamCheck.h"

#include "hub/WorldScreens.h"
#include "model/TutorialGuide.h"
#include "net/LinkFailureHandler.h"
#include "net/ReplyDispatch.h"
#include "net/ReplyTargets.h"
#include "net/WaitOverlay.h"

#include "engine/Log.h"

std::vector<SeamState> seamStates() {
    std::vector<SeamState> states = {
        {"WaitOverlay", "GameGc", WaitOverlaySeam::isSet()},
        {"ReplyTargets", "HubReplyTargets", ReplyTargetsSeam::isSet()},
        {"LinkFailureHandler", "LinkFailureReturn", LinkFailureSeam::isSet()},
        {"TutorialGuide", "GameGuideManage", TutorialGuideSeam::isSet()},
        {"ReplyDispatch routes", "buildReplyRoutes", !ReplyDispatch::routes().empty()},
    };
    // Every opener of the screen table; one of a built screen is filled by its register function.
    const WorldScreens& screens = WorldScreens::instance();
    // Added by hand with unitBuilt left at true, so an empty troopsDetails counts as a fault.
    states.push_back(
        {"WorldScreens::troopsDetails", "cards/GameTroopsDetails", static_cast<bool>(screens.troopsDetails)});
// Makes one row per entry of KESTREL_SCREENS, so a screen added to that table is checked here too.
#define KESTREL_OPENER_STATE(name, tag, folder, state, opener, ...)                                                    \
    states.push_back({"WorldScreens::" #opener, #folder "/" #name, static_cast<bool>(screens.opener),                  \
                      ScreenState::state != ScreenState::ToCome});
    KESTREL_SCREENS(KESTREL_OPENER_STATE)
#undef KESTREL_OPENER_STATE
    return states;
}

std::vector<std::string> unwiredSeams() {
    std::vector<std::string> names;
    for (const SeamState& state : seamStates())
        if (!state.set && state.unitBuilt)
            names.push_back(state.name + " (" + state.unit + ")");
    return names;
}

void logUnsetSeams() {
    for (const SeamState& state : seamStates()) {
        if (state.set)
            continue;
        engine::log("seam %s unset: %s%s", state.name.c_str(), state.unit.c_str(),
                    state.unitBuilt ? "" : " is not built yet");
    }
}
