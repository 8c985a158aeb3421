/*
 * Builds and finds the shared parts of a detail popup: the scrolling body and the operation bar,
 * both children of one content layer. That layer must already be in place under kContentTag before
 * addScroll or addOperationBar is called, since both take their sizes from it. The lookup methods
 * walk the same tags from the popup down and give null where a link is absent. Closing gives the
 * bars back before the nodes are taken apart.
 */
#include "hub/DetailPopup.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"

#include "engine/Sprite.h"

using namespace engine;

namespace {

const Color3B kGrey{166, 166, 166};
const Size kBarSize{320, 44};
const Size kBarTopSize{320, 6};
const Size kFaceSize{36, 30};

} // namespace

ScrollView* DetailPopup::scroll() const {
    Node* content = getChildByTag(kContentTag);
    return content != nullptr ? dynamic_cast<ScrollView*>(content->getChildByTag(kScrollTag)) : nullptr;
}

Node* DetailPopup::column() const {
    ScrollView* view = scroll();
    return view != nullptr ? view->getContainer() : nullptr;
}

Node* DetailPopup::operationButton(int tag) const {
    Node* content = getChildByTag(kContentTag);
    Node* bar = content != nullptr ? content->getChildByTag(kOperationBarTag) : nullptr;
    Node* layer = bar != nullptr ? bar->getChildByTag(kButtonLayerTag) : nullptr;
    return layer != nullptr ? layer->getChildByTag(tag) : nullptr;
}

void DetailPopup::addOperationBar(const char* atlas, SEL_MenuHandler handler,
                                  const std::array<Operation, kOperations>& operations, float topAnchorY) {
    Node* content = getChildByTag(kContentTag);
    // Removing the old bar first lets a popup call this again when its operations change, without
    // stacking two bars.
    content->removeChildByTag(kOperationBarTag, true);
    Node* bar = screen_kit::frame("ds14.png", atlas, kBarSize);
    const Size b = bar->getContentSize();
    // The bar hangs just below the content: at a height of 44 its centre is at y = -22 and its top
    // edge at 0.
    screen_kit::centre(bar, Point(content->getContentSize().width / 2, -b.height / 2));
    Node* top = screen_kit::frame("ds16.png", atlas, kBarTopSize);
    screen_kit::place(top, Point(0.5f, topAnchorY), Point(b.width / 2, b.height));
    bar->addChild(top, 0, kBarTopTag);
    LayerColor* layer = LayerColor::create(Color4B{0, 0, 0, 0}, b.width, b.height);
    for (int i = 0; i < kOperations; ++i) {
        const Operation& operation = operations[static_cast<std::size_t>(i)];
        Node* face = screen_kit::frame(operation.face, atlas, kFaceSize);
        // Only a sprite can be tinted; a face of another node type keeps its look, but its button
        // is still disabled below.
        if (auto* sprite = dynamic_cast<Sprite*>(face); sprite != nullptr && !operation.live)
            sprite->setColor(kGrey);
        Button* button = screen_kit::faceButton(this, handler, face, controlPriority());
        if (button == nullptr)
            continue;
        button->setDisable(!operation.live);
        // On a bar 320 wide the four buttons stand at x = 40, 120, 200 and 280. A button that
        // could not be made leaves its place empty, and the others keep their tags and positions.
        button->setPosition(b.width * static_cast<float>(2 * i + 1) / 8, button->getContentSize().height / 2);
        layer->addChild(button, i, i);
    }
    bar->addChild(layer, kButtonLayerTag, kButtonLayerTag);
    content->addChild(bar, kOperationBarTag, kOperationBarTag);
}

ScrollView* DetailPopup::addScroll(Node* column, float cut) {
    Node* content = getChildByTag(kContentTag);
    const Size size = content->getContentSize();
    const Size viewSize(size.width, size.height - cut);
    ScrollView* view = ScrollView::create(viewSize, column);
    view->setDirection(kScrollViewDirectionVertical);
    view->setContentSize(column->getContentSize());
    view->setTouchPriority(controlPriority());
    view->setPosition(0, 0);
    content->addChild(view, kScrollTag, kScrollTag);
    view->setDelegate(this);
    // The offset places the column's top at the view's top: a view 300 high with a column of 500
    // opens at -200.
    view->setContentOffset(Point(0, viewSize.height - column->getContentSize().height));
    return view;
}

void DetailPopup::closePopup() {
    // The caller may be the last owner.
    retain();
    restoreBars();
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
    release();
}
