#pragma once
// The equipment, crafting and bag screens' rows of the reply routing table.

#include "net/ReplyRoute.h"

#include <vector>

void addEquipmentRoutes(std::vector<ReplyRoute>& rows);
