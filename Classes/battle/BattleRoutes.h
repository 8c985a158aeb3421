#pragma once
// The battle screen's, the result screen's and the formation screen's rows of the reply routing table.

#include "net/ReplyRoute.h"

#include <vector>

void addBattleRoutes(std::vector<ReplyRoute>& rows);
