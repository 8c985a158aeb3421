#pragma once
// The card screens' and the tavern's rows of the reply routing table.

#include "net/ReplyRoute.h"

#include <vector>

void addCardsRoutes(std::vector<ReplyRoute>& rows);
