#pragma once
// One entry of the hub's dungeon pop-menu; its list index is its place in the menu.

#include "model/records/DownLine_Kid.h"

struct CopyFb_Kid : DownLine_Kid {};
