/*
 * Makes a button without picture files, then sets the caller's node as its normal face; with a
 * null face the bare button is still returned.
 */
#include "SkeletonFramework/Kit/Screen/FaceButton.h"

#include "SkeletonFramework/Kit/Button/Button.h"

using namespace engine;

namespace screen_kit {

Button* faceButton(Object* target, SEL_MenuHandler handler, Node* face, int touchPriority) {
    Button* button = Button::buttonWithFiles(target, handler, nullptr, nullptr, nullptr, touchPriority);
    if (button != nullptr && face != nullptr)
        button->setImageForState(face, Button::kStateNormal);
    return button;
}

} // namespace screen_kit
