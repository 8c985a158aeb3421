#pragma once
// The one reply routing table of the game, joined from every subsystem's rows and sorted by action ID.
// The application delegate installs it in the reply dispatch at launch.

#include "net/ReplyRoute.h"

#include <vector>

std::vector<ReplyRoute> buildReplyRoutes();
