/*
 * Builds a dialog once and fills it from a record each time it is shown. init lays out a panel
 * with a background, a text area and buttons, and show finds those parts again by tag, so the tags
 * tie the two halves together. Button presses go to GamePopUpManage, not to the dialog. A message
 * record also starts a countdown in update that ends like a press of the middle button. Entering
 * and leaving the stage add and remove the touch registration, and leaving also informs the queue.
 */
#include "SkeletonFramework/Kit/PopUp/GamePopUp.h"

#include "engine/Log.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "model/CommonHeader.h"

#include "engine/Director.h"
#include "engine/IntervalActions.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"

#include <string>

using namespace engine;

namespace {

constexpr int kBackdropTag = 0;
// Tells the caption from the icon among the children of a button image, so showButton can replace
// one and leave the other.
constexpr int kCaptionTag = 7;
constexpr float kTextSize = 14;
constexpr float kEntranceSeconds = 0.1f;

std::string art(const char* name) {
    return FIT_STR(name, "png", true);
}

// Strips spaces and tabs only; line feeds at the ends stay. A text of nothing but blanks gives an
// empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

LabelExtHTML* makeText(const std::string& text, float width) {
    LabelExtHTML* label =
        LabelExtHTML::create(text, Size(width, 0), 1, kUiFont, kTextSize, Color3White, -128, false, 1);
    label->setAnchorPoint(Point(0.5f, 0.5f));
    label->ignoreAnchorPointForPosition(false);
    return label;
}

// One row for each action button: the tag serves as its lookup key and drawing order, the mark is
// an icon laid over the image, and the handler is a method of the queue.
struct ButtonSpec {
    int tag;
    const char* image;
    const char* mark;
    SEL_MenuHandler handler;
};

} // namespace

GamePopUp* GamePopUp::create() {
    return createAutoreleased<GamePopUp>();
}

GamePopUp::~GamePopUp() {
    engine::log("~GamePopUp");
}

bool GamePopUp::init() {
    if (!Layer::init())
        return false;
    const Size window = Director::getInstance()->getWinSize();
    setContentSize(window);
    addChild(LayerColor::create(Color4B{255, 0, 0, 0}, window.width, window.height), 0, kBackdropTag);
    buildPanel();
    return true;
}

void GamePopUp::buildPanel() {
    const Size window = Director::getInstance()->getWinSize();
    Sprite* background = getSprite(art("popup/popupBg"));
    // Without the background image the panel has size zero but is still added, since show relies
    // on finding it; the buttons are then left out.
    const Size size = background ? background->getContentSize() : Size();
    LayerColor* panel = LayerColor::create(Color4B{0, 255, 0, 0}, size.width, size.height);
    // Centres the panel by its lower left corner: a 300 wide panel in a 480 wide window starts at
    // x 90.
    panel->setPosition((window.width - size.width) / 2, (window.height - size.height) / 2);
    addChild(panel, 1, kPanelTag);

    if (background) {
        background->setPosition(size.width / 2, size.height / 2);
        panel->addChild(background, 1, kBackgroundTag);
        if (Sprite* content = getSprite(art("popup/popupContent"))) {
            content->setPosition(size.width / 2, size.height / 2 + 8);
            content->setVisible(false);
            background->addChild(content);
        }
    }

    // Leaves 20 points free on each side of the panel, so a 300 wide panel gets 260 for its texts.
    const Size area(size.width - 40, 120);
    LayerColor* messageArea = LayerColor::create(Color4B{255, 0, 0, 0}, area.width, area.height);
    messageArea->ignoreAnchorPointForPosition(false);
    messageArea->setAnchorPoint(Point(0.5f, 0.5f));
    messageArea->setPosition(size.width / 2, size.height / 2 + 8);
    panel->addChild(messageArea, 2, kMessageAreaTag);
    LabelExtHTML* title = makeText("sign", area.width);
    // Eight points above the top edge of the text area, which does not clip, so the title stands
    // over the message.
    title->setPosition(area.width / 2, area.height + 8);
    messageArea->addChild(title, 0, kTitleTag);
    LabelExtHTML* message = makeText("", area.width);
    message->setPosition(area.width / 2, area.height / 2);
    messageArea->addChild(message, 1, kMessageTag);

    if (background)
        buildButtons(panel);
}

void GamePopUp::buildButtons(Node* panel) {
    GamePopUpManage* queue = GamePopUpManage::getInstance();
    const Size size = panel->getContentSize();
    const ButtonSpec sides[] = {
        {kLeftTag, "popup/popupL", "forGui/f2", menu_selector(GamePopUpManage::popupLCallback)},
        {kMiddleTag, "popup/popupM", "forGui/f2", menu_selector(GamePopUpManage::popupMCallback)},
        {kRightTag, "popup/popupR", "forGui/f11", menu_selector(GamePopUpManage::popupRCallback)},
    };
    for (const ButtonSpec& side : sides) {
        const std::string image = art(side.image);
        Button* button =
            ::getButton(queue, side.handler, image.c_str(), nullptr, nullptr, nullptr, nullptr, kTouchPriority);
        // A button that could not be made is skipped; buttonAt later gives null for its tag and
        // showButton does nothing.
        if (!button)
            continue;
        const Size w = button->getContentSize();
        if (Node* normal = button->imageForState(Button::kStateNormal)) {
            if (Sprite* mark = getSprite(art(side.mark))) {
                // Coordinates here are those of the button's image, the parent of the icon, not of
                // the panel.
                mark->setPosition(normal->getContentSize().width / 2, normal->getContentSize().height / 2);
                normal->addChild(mark);
            }
        }
        // On a 300 wide panel with 80 wide buttons the centres are 64, 150 and 236, which leaves
        // 24 points between an outer button and the panel's edge.
        float x = size.width / 2;
        if (side.tag == kLeftTag)
            x = w.width / 2 + 24;
        else if (side.tag == kRightTag)
            x = size.width - w.width / 2 - 24;
        button->setPosition(x, w.height / 2 + 20);
        panel->addChild(button, side.tag, side.tag);
    }

    const std::string closeImage = art("popup/close");
    Button* close = ::getButton(queue, menu_selector(GamePopUpManage::closeCallback), closeImage.c_str(), nullptr,
                                nullptr, nullptr, nullptr, kTouchPriority);
    if (!close)
        return;
    const Size c = close->getContentSize();
    // Keeps the button's edges 12 points from the right and 14 points from the top of the panel.
    close->setPosition(size.width - c.width / 2 - 12, size.height - c.height / 2 - 14);
    panel->addChild(close, kCloseTag, kCloseTag);
}

Node* GamePopUp::getPanel() const {
    return getChildByTag(kPanelTag);
}

Button* GamePopUp::buttonAt(int tag) const {
    Node* panel = getPanel();
    // The cast also gives null for a missing child, so callers need only one test.
    return panel ? dynamic_cast<Button*>(panel->getChildByTag(tag)) : nullptr;
}

LabelExtHTML* GamePopUp::labelAt(int tag) const {
    Node* panel = getPanel();
    // Texts lie one level deeper than buttons: panel, text area, then label.
    Node* area = panel ? panel->getChildByTag(kMessageAreaTag) : nullptr;
    return area ? dynamic_cast<LabelExtHTML*>(area->getChildByTag(tag)) : nullptr;
}

void GamePopUp::showButton(int tag, bool visible, const std::string& caption, const Color3B& colour) {
    Button* button = buttonAt(tag);
    if (!button)
        return;
    button->setVisible(visible);
    // A hidden button keeps its old caption, which is replaced when the button is next shown.
    if (!visible)
        return;
    Node* normal = button->imageForState(Button::kStateNormal);
    if (!normal)
        return;
    // The dialog may be filled more than once; without the removal the new caption would be drawn
    // over the old one.
    if (normal->getChildByTag(kCaptionTag))
        normal->removeChildByTag(kCaptionTag, true);
    LabelTTF* label = LabelTTF::create(caption, kUiFont, kTextSize);
    label->setColor(colour);
    label->setPosition(normal->getContentSize().width / 2, normal->getContentSize().height / 2);
    normal->addChild(label, 0, kCaptionTag);
}

void GamePopUp::show(const GamePopUpData& record) {
    if (LabelExtHTML* title = labelAt(kTitleTag))
        title->setString(trimmed(record.title));
    if (LabelExtHTML* message = labelAt(kMessageTag))
        message->setString(trimmed(record.message));

    // Anything but a two-button record gets the middle button, so every dialog can be closed.
    const bool twoButtons = record.type == GamePopUpData::kTwoButtons;
    showButton(kLeftTag, twoButtons, record.leftCaption, record.captionColor);
    showButton(kRightTag, twoButtons, record.rightCaption, record.captionColor);
    showButton(kMiddleTag, !twoButtons, record.middleCaption, record.captionColor);

    // The middle button is visible for this type too, so a message can be closed before its time
    // is up.
    if (record.type == GamePopUpData::kMessage) {
        m_delayTime = m_messageDuration;
        scheduleUpdate();
    }

    Node* panel = getPanel();
    // An entrance still running would go on scaling the panel alongside the new one.
    panel->stopActionByTag(kEntranceActionTag);
    // Only the panel grows from half size; the dialog and its backdrop keep the full window size.
    panel->setScale(0.5f);
    Action* entrance = ScaleTo::create(kEntranceSeconds, 1.0f);
    entrance->setTag(kEntranceActionTag);
    panel->runAction(entrance);
}

void GamePopUp::update(float dt) {
    // Zero or less means that no countdown is running.
    if (m_delayTime <= 0)
        return;
    m_delayTime -= dt;
    if (m_delayTime > 0)
        return;
    // The countdown is ended before the queue is called, so a new one started from that callback
    // is not cancelled here. Either call below may destroy the dialog, so no member is touched
    // after it.
    unscheduleUpdate();
    m_delayTime = 0;
    GamePopUpManage* queue = GamePopUpManage::getInstance();
    // Only the queue's own dialog closes as its middle button; a stray one just goes.
    if (queue->getShownPopUp() == this)
        queue->popupMCallback(this);
    else
        removeFromParentAndCleanup(true);
}

void GamePopUp::onEnter() {
    // Before the children: at equal priority the later registration is asked first, and the
    // buttons (also -133) must hear their touches before the dialog swallows the rest.
    registerWithTouchDispatcher();
    Layer::onEnter();
}

void GamePopUp::onExit() {
    // Undoes the registration made in onEnter; otherwise the dispatcher would go on offering
    // touches to a dialog that has left the stage.
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    Layer::onExit();
    // Called from here so that the queue hears of the departure however it came about, including
    // the removal of the whole scene.
    GamePopUpManage::popUpLeftStage(this);
}

void GamePopUp::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool GamePopUp::ccTouchBegan(Touch*, Event*) {
    engine::log("GamePopUp");
    // Claims the touch wherever it lands; as the registration swallows, delegates asked later do
    // not receive it.
    return true;
}

void GamePopUp::ccTouchMoved(Touch*, Event*) {}

void GamePopUp::ccTouchEnded(Touch*, Event*) {}

void GamePopUp::ccTouchCancelled(Touch*, Event*) {}
