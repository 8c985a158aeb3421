#pragma once
// The battle modes' rows of the reply routing table: mercenaries, copies, plunder, arena, palace, world boss.

#include "net/ReplyRoute.h"

#include <vector>

void addModesRoutes(std::vector<ReplyRoute>& rows);
