#include "SkeletonFramework/Kit/Screen/GuideBox.h"

#include "SkeletonFramework/Kit/Button/Button.h"

#include "engine/Node.h"

using namespace engine;

namespace screen_kit {

Rect guideBox(Node* node) {
    if (node == nullptr)
        return Rect();
    const Size size = node->getContentSize();
    // A button shows its pictures around its origin whatever its anchor point, and takes its taps there.
    const bool centredOnOrigin = dynamic_cast<Button*>(node) != nullptr;
    const Point local = centredOnOrigin ? Point() : Point(size.width / 2, size.height / 2);
    const Point centre = node->convertToWorldSpace(local);
    return Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

Rect settledGuideBox(Node* node, Node* screen) {
    if (screen == nullptr)
        return guideBox(node);
    const float scaleX = screen->getScaleX();
    const float scaleY = screen->getScaleY();
    // Screens pop in by scale alone, towards their settled scale of 1.
    screen->setScale(1);
    const Rect box = guideBox(node);
    screen->setScaleX(scaleX);
    screen->setScaleY(scaleY);
    return box;
}

} // namespace screen_kit
