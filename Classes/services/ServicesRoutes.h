#pragma once
// The player services' rows of the reply routing table: top-up, shop, friends, events, achievements, tasks.

#include "net/ReplyRoute.h"

#include <vector>

void addServicesRoutes(std::vector<ReplyRoute>& rows);
