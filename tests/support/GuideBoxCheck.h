#pragma once
// Whether a stored tutorial box lies over the button it names: its centre on the picture the button draws,
// not on its edge, as a box taken from the button's content instead of its origin would have it.

#include "SkeletonFramework/Kit/Button/Button.h"

#include "engine/Director.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace test_support {

inline engine::Point centreOf(const engine::Rect& box) {
    return engine::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

// The world rectangle of the picture a button shows in its normal state; empty when it has none.
inline engine::Rect drawnRect(engine::Node* node) {
    auto* button = dynamic_cast<Button*>(node);
    engine::Node* image = button != nullptr ? button->imageForState(Button::kStateNormal) : nullptr;
    if (image == nullptr)
        return engine::Rect();
    const engine::Size size = image->getContentSize();
    const engine::Point low = image->convertToWorldSpace(engine::Point());
    const engine::Point high = image->convertToWorldSpace(engine::Point(size.width, size.height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// A box of a button's size whose centre is on the button's picture, its edge included, names that button:
// a box shifted by half the button still does.
inline bool namesButton(const engine::Rect& box, Button* button) {
    const engine::Size size = button->getContentSize();
    if (std::abs(size.width - box.size.width) > 0.5f || std::abs(size.height - box.size.height) > 0.5f)
        return false;
    const engine::Rect drawn = drawnRect(button);
    const engine::Point p = centreOf(box);
    return p.x >= drawn.getMinX() - 0.5f && p.x <= drawn.getMaxX() + 0.5f && p.y >= drawn.getMinY() - 0.5f &&
           p.y <= drawn.getMaxY() + 0.5f;
}

// More than a point inside the picture, off its edge and corner.
inline bool onPicture(const engine::Point& p, const engine::Rect& drawn) {
    return p.x > drawn.getMinX() + 1 && p.x < drawn.getMaxX() - 1 && p.y > drawn.getMinY() + 1 &&
           p.y < drawn.getMaxY() - 1;
}

inline void buttonsNamedBy(const engine::Rect& box, engine::Node* node, std::vector<Button*>& found) {
    if (node == nullptr || !node->isVisible())
        return;
    if (auto* button = dynamic_cast<Button*>(node); button != nullptr && namesButton(box, button))
        found.push_back(button);
    for (engine::Node* child : node->getChildren())
        buttonsNamedBy(box, child, found);
}

// The tags from the scene down to the node, for a failure message.
inline std::string tagPath(engine::Node* node) {
    std::string path;
    for (; node != nullptr && node->getParent() != nullptr; node = node->getParent())
        path = "/" + std::to_string(node->getTag()) + path;
    return path;
}

// When the box names buttons on show, its centre lies well on the picture of one of them (a neighbour's
// picture may reach to the box's centre).
inline void expectOverTheButtonItNames(const engine::Rect& box) {
    std::vector<Button*> named;
    buttonsNamedBy(box, engine::Director::getInstance()->getRunningScene(), named);
    const engine::Point centre = centreOf(box);
    if (named.empty() ||
        std::any_of(named.begin(), named.end(), [&](Button* button) { return onPicture(centre, drawnRect(button)); }))
        return;
    const engine::Rect drawn = drawnRect(named.front());
    ADD_FAILURE() << "box (" << box.origin.x << ", " << box.origin.y << ", " << box.size.width << ", "
                  << box.size.height << ") off the picture of button " << tagPath(named.front()) << " drawn at ("
                  << drawn.origin.x << ", " << drawn.origin.y << ", " << drawn.size.width << ", " << drawn.size.height
                  << ")";
}

} // namespace test_support
