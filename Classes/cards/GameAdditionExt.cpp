/*
 * Builds a popup as a nest of nodes (centre, box, strip) and finds them again by tag instead of
 * keeping pointers. The constructor lays down the empty centre layer; makeScreeningMenu fills it
 * and can be called again to replace the menu. A tap goes from the option button through
 * onSecnodMenuCallback to the delegate, while the close button takes the popup off its parent
 * without telling the delegate. Touch registration follows the node on and off stage, so the
 * priority has to be set before the popup is added.
 */
#include "cards/GameAdditionExt.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"

using namespace engine;

GameAdditionExt::GameAdditionExt(const Rect& rect, int priority, bool swallow)
    : m_priority(priority), m_swallow(swallow) {
    const Size window = Director::getInstance()->getWinSize();
    // The rect counts as absent when both sides are zero; 0 by 50 is taken as given. The two
    // layers below are window-sized in either case.
    if (rect.size.width == 0 && rect.size.height == 0) {
        setContentSize(window);
        setPosition(0, 0);
    } else {
        setContentSize(rect.size);
        setPosition(rect.origin);
    }
    addChild(LayerColor::create(Color4B{0, 0, 0, 0}, window.width, window.height), 0, kBaseTag);
    LayerColor* centre = LayerColor::create(Color4B{0, 0, 0, 0}, window.width, window.height);
    // A layer ignores its anchor when placed. Turning that off makes the middle anchor count, so
    // the centre layer covers the window exactly when the popup sits at 0, 0.
    centre->ignoreAnchorPointForPosition(false);
    centre->setAnchorPoint(Point(0.5f, 0.5f));
    centre->setPosition(window.width / 2, window.height / 2);
    addChild(centre, kCentreTag, kCentreTag);
}

GameAdditionExt* GameAdditionExt::create(const Rect& rect, int priority, bool swallow) {
    // The autorelease pool takes over the reference made here, so the caller must add the popup to
    // a parent, or retain it, before the pool drains.
    auto* popup = new GameAdditionExt(rect, priority, swallow);
    popup->autorelease();
    return popup;
}

void GameAdditionExt::onEnter() {
    Node::onEnter();
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, m_swallow);
}

void GameAdditionExt::onExit() {
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    Node::onExit();
}

bool GameAdditionExt::ccTouchBegan(Touch*, Event*) {
    log("GameAdditionExt---->ccTouchBegan");
    return true;
}

void GameAdditionExt::makeScreeningMenu(char n, const char* title, const std::vector<std::string>&,
                                        const std::vector<std::string>& images, const std::vector<int>&) {
    Node* centre = getChildByTag(kCentreTag);
    // Clears the former menu, so a second call does not leave two boxes under the same tags.
    centre->removeAllChildrenWithCleanup(true);
    const Size size = centre->getContentSize();
    Node* background = screen_kit::picture("popup/popupBg", "png", Size(260, 220));
    background->setPosition(size.width / 2, size.height / 2);
    centre->addChild(background, 0, kBackgroundTag);
    const Size b = background->getContentSize();
    Node* box = Node::create();
    box->setContentSize(b);
    box->ignoreAnchorPointForPosition(false);
    box->setAnchorPoint(Point(0.5f, 0.5f));
    box->setPosition(size.width / 2, size.height / 2);
    centre->addChild(box, kBoxTag, kBoxTag);
    // Lower numbers are asked first, so the buttons see a touch before the popup claims it: -128
    // gives them -129. A later change of m_priority does not reach buttons already made.
    const int prio = m_priority - 1;
    if (Button* close = screen_kit::faceButton(this, menu_selector(GameAdditionExt::onCloseCallback),
                                               screen_kit::picture("popup/close", "png", Size(30, 30)), prio)) {
        close->setPosition(b.width - 12 - close->getContentSize().width / 2,
                           b.height - 14 - close->getContentSize().height / 2);
        box->addChild(close, 2, 2);
    }
    Node* heading = screen_kit::picture(title, "png", Size(80, 20));
    heading->setPosition(b.width / 2, b.height - 12 - heading->getContentSize().height / 2);
    box->addChild(heading, 3, 3);
    Node* strip = Node::create();
    strip->setContentSize(Size(b.width, kStripHeight));
    strip->ignoreAnchorPointForPosition(false);
    strip->setAnchorPoint(Point(0.5f, 0.5f));
    strip->setPosition(b.width / 2, b.height / 2);
    box->addChild(strip, kStripTag, kStripTag);
    const int count = n > 0 ? n : 0;
    for (int i = 0; i < count; ++i) {
        Node* face = screen_kit::picture("popup/cin", "png", Size(120, 32));
        if (static_cast<std::size_t>(i) < images.size()) {
            Node* text = screen_kit::picture(images[static_cast<std::size_t>(i)].c_str(), "png", Size(60, 16));
            text->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
            face->addChild(text, 1);
        }
        Button* option = screen_kit::faceButton(this, menu_selector(GameAdditionExt::onSecnodMenuCallback), face, prio);
        // A button that could not be made leaves its place empty; the others keep their index as
        // tag.
        if (option == nullptr)
            continue;
        // The strip is cut into count equal bands with a button in the middle of each, the first
        // on top: three options give a step of 20 and heights 100, 60 and 20.
        const float step = kStripHeight / static_cast<float>(2 * count);
        option->setPosition(b.width / 2, kStripHeight - step * static_cast<float>(2 * i + 1));
        strip->addChild(option, i, i);
    }
}

Node* GameAdditionExt::optionButton(int index) const {
    // Centre, box and strip all carry tag 1 under different parents, so the path is walked level
    // by level. Before makeScreeningMenu has run there is no box and the result is null.
    Node* box = getChildByTag(kCentreTag) != nullptr ? getChildByTag(kCentreTag)->getChildByTag(kBoxTag) : nullptr;
    Node* strip = box != nullptr ? box->getChildByTag(kStripTag) : nullptr;
    return strip != nullptr ? strip->getChildByTag(index) : nullptr;
}

void GameAdditionExt::onSecnodMenuCallback(Object* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (button == nullptr || m_delegate == nullptr)
        return;
    // The tag set in makeScreeningMenu is the option's index. The popup stays open after the
    // choice.
    m_delegate->onScreeningOptionCallback(this, button->getTag());
}

void GameAdditionExt::onCloseCallback(Object*) {
    removeAllChildrenWithCleanup(true);
    removeFromParent();
}
