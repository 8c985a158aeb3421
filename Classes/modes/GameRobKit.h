#pragma once
// What the plunder screen's sources share: its atlases, touch priorities, the smallest wire sizes of its
// records (to bound counts off the wire) and the window's extra room over the 320 x 480 design.

#include "modes/ModesKit.h"

#include <cstddef>

namespace engine {
class Node;
}

namespace rob_kit {

inline constexpr const char* kRobAtlas = "forGui/rob";
inline constexpr const char* kTpAtlas = "forGui/tp";
// The screen's controls sit one step above the hub; a panel opened over them shares their priority and,
// registered later, is asked first.
inline constexpr int kControlPriority = -129;
inline constexpr int kPopupPriority = modes_kit::kPopupTouchPriority;
// i32 icon, i8 status, i32 value, a string, two i16.
inline constexpr std::size_t kMinFragmentBytes = 15;
// i32 id, the shortest item record, i32 protection, i8 fragment count.
inline constexpr std::size_t kMinTreasureBytes = 65;
// i32 id, a string, i8 icon count, i8 class.
inline constexpr std::size_t kMinDefierBytes = 8;

// Half the window's width beyond the 320-point design column.
float columnOffset();
// An eighth of the window's height beyond the 480-point design.
float extraHeight();
// Writes a countdown form's time and lays the form out again (the digits grow with the hours).
void setCountDownTime(engine::Node* form, int seconds);

} // namespace rob_kit
