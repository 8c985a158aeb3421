#pragma once
// A button whose normal face is a node the screen built (a picture, a frame, a composed face), so it keeps
// the face's size and stays tappable without art. Null only when the engine cannot make a button.

#include "SkeletonFramework/Kit/Button/Button.h"

#include "engine/Selectors.h"

namespace screen_kit {

// Buttons of a screen sit one step above the screen's swallowing -128.
inline constexpr int kControlTouchPriority = -129;

Button* faceButton(engine::Object* target, engine::SEL_MenuHandler handler, engine::Node* face,
                   int touchPriority = kControlTouchPriority);

} // namespace screen_kit
