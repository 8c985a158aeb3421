/*
 * Wraps the engine's anchor and position calls for screens, asking the Director for the window
 * size on each call. The placing functions send their nodes through present, which logs a null so
 * that they can return early.
 */
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"

using namespace engine;

namespace screen_kit {

namespace {

bool present(const Node* node) {
    if (node != nullptr)
        return true;
    log("screen_kit: placing a null node; hint: check the builder's result first");
    return false;
}

} // namespace

Size winSize() {
    return Director::getInstance()->getWinSize();
}

float sideMargin() {
    // A 400-point window gives 40; a window narrower than the design width gives a negative
    // margin.
    return (winSize().width - kDesignWidth) / 2;
}

void anchorCentre(Node* node) {
    if (!present(node))
        return;
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->ignoreAnchorPointForPosition(false);
}

void centre(Node* node, const Point& at) {
    anchorCentre(node);
    // anchorCentre has already logged a null node, so this test only skips the move.
    if (node != nullptr)
        node->setPosition(at);
}

void centreOnWindow(Node* node) {
    const Size window = winSize();
    centre(node, Point(window.width / 2, window.height / 2));
}

void centreIn(Node* child, const Node* parent) {
    if (!present(parent))
        return;
    const Size size = parent->getContentSize();
    // The point is in the parent's own coordinates, so it fits a direct child of that parent.
    place(child, Point(0.5f, 0.5f), Point(size.width / 2, size.height / 2));
}

void place(Node* node, const Point& anchor, const Point& at) {
    if (!present(node))
        return;
    node->setAnchorPoint(anchor);
    node->setPosition(at);
}

Node* formOn(Node* back, const Point& anchor, int tag) {
    Node* form = Node::create();
    form->ignoreAnchorPointForPosition(false);
    form->setAnchorPoint(anchor);
    if (back == nullptr)
        return form;
    const Size size = back->getContentSize();
    form->setContentSize(size);
    // The anchor of back is not touched, so it lies centred only if it came anchored at its
    // middle.
    back->setPosition(size.width / 2, size.height / 2);
    form->addChild(back, tag, tag);
    return form;
}

} // namespace screen_kit
