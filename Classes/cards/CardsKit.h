#pragma once
// What the card screens share: the lineups' sign forms, index checks for bytes that come from the server,
// and the equipment attribute list a card shows while its lineup member wears items. The name colours
// are the kit's (NameColour). Nothing here fails.

#include "engine/Geometry.h"

#include <string>

struct TeamMember;

namespace cards_kit {

// A value with its bonus, as the lineups' sign forms show it (rich text).
std::string signText(int value, int bonus);
int clampIndex(int value, int low, int high);
// Bonds and skills: green when active, grey otherwise.
engine::Color3B activeColour(bool active);

// Rebuilds the card's equipment attribute list from the worn items of the member's active suit:
// each worn item's hidden attributes, then its main attributes whose kind byte is not 0.
void rebuildEquipmentAttributes(TeamMember& member);

} // namespace cards_kit
