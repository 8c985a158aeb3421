#pragma once
// The acts the tutorial's later chapters share on the hub: close the bottom bar's forms, open the lineup,
// go home, and find an open screen by the view it implements. Each does nothing without a hub.

#include "hub/GameWorld.h"

namespace guide_acts {

// The campaign form and the arena form closed, both flags down.
void closeForms(GameWorld* world);
// The lineup opened unless it is the open screen, then the forms closed.
void openLineup(GameWorld* world);
// The home page with the model's record and the angle.
void goHome(GameWorld* world, float angle);

// The open screen under the tag, as its view; null when none is open or it is another screen.
template <class View> View* openView(GameWorld* world, int tag) {
    return world != nullptr ? dynamic_cast<View*>(world->getScreen(tag)) : nullptr;
}

} // namespace guide_acts
