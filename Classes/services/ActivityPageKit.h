#pragma once
// What the events screen's claim pages share: the page panel's size, placing a page's one node, and the
// claim request under its wait overlay. Nothing here fails.

#include "net/ActionId.h"

#include "engine/Geometry.h"

class GameActivity;

namespace engine {
class Node;
}

namespace activity_page_kit {

// The page panel's size, the size of the pages 2 to 5.
engine::Size panelSize(GameActivity& screen);
// Puts the page's node under the body tag, its top 4 points below the page area's top.
void addClaimPage(GameActivity& screen, engine::Node* page);
// Shows the wait overlay for `actionId` and sends with `send`.
void sendUnderWait(ActionId actionId, void (*send)());

} // namespace activity_page_kit
