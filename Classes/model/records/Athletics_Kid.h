#pragma once
// One entry of the hub's arena pop-menu; its list index is its place in the menu.

#include "model/records/DownLine_Kid.h"

struct Athletics_Kid : DownLine_Kid {};
