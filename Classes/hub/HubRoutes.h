#pragma once
// The entry flow's, the hub's and the home page's rows of the reply routing table, with the server's pushes.

#include "net/ReplyRoute.h"

#include <vector>

void addHubRoutes(std::vector<ReplyRoute>& rows);
