/*
 * Builds a title on its frame: formOn takes the frame's size, and the caption and close button are
 * placed from that size, so the frame has to be made first.
 */
#include "SkeletonFramework/Kit/Screen/TitleForm.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"

#include "engine/Node.h"

using namespace engine;

namespace screen_kit {

Node* makeTitleForm(Object* target, SEL_MenuHandler close, const char* frameName, const char* atlas,
                    const char* caption, float captionLift, int captionTag, int closeTag, int frameTag) {
    Node* back = frame(frameName, atlas, Size(320, 40));
    Node* title = formOn(back, Point(0.5f, 0.0f), frameTag);
    const Size t = title->getContentSize();
    Node* text = picture(caption, "png", Size(80, 20));
    text->setPosition(t.width / 2, t.height / 2 + captionLift);
    title->addChild(text, captionTag, captionTag);
    if (Button* button = faceButton(target, close, picture("forGui/commonality01", "png", Size(36, 36)))) {
        // On a 320 x 40 form a 36-point-wide button goes to (302, 20); anchored at its centre, it
        // ends flush with the form's right edge.
        button->setPosition(t.width - button->getContentSize().width / 2, t.height / 2);
        title->addChild(button, closeTag, closeTag);
    }
    return title;
}

} // namespace screen_kit
