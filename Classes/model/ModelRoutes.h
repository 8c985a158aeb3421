#pragma once
// The rows of the reply routing table that only the client model decodes.

#include "net/ReplyRoute.h"

#include <vector>

void addModelRoutes(std::vector<ReplyRoute>& rows);
