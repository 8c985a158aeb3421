/*
 * Keeps the nodes and titles of each state in maps, and setState puts those of the current state
 * on stage. onEnter registers the button with the touch dispatcher and onExit removes it.
 * ccTouchBegan decides whether to take a touch, and m_touching then tells whether its release
 * still counts as a click. The maps hold references to the nodes, so a picture can leave the stage
 * and come back later.
 */
#include "SkeletonFramework/Kit/Button/Button.h"

#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"

#include "engine/Director.h"
#include "engine/LabelProtocol.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"

using namespace engine;

// The view rect is copied from the window size here, so the Director must know that size before a
// button is constructed.
Button::Button() {
    const Size window = Director::getInstance()->getWinSize();
    m_viewRect = Rect(0, 0, window.width, window.height);
}

Button::~Button() {
    m_titleColours.clear();
    removeAllChildrenWithCleanup(true);
}

Button* Button::buttonWithFiles(Object* target, SEL_MenuHandler selector, const char* normalName,
                                const char* pressedName, const char* disabledName, int touchPriority) {
    auto* button = new Button();
    if (!button->initWithFile(target, selector, normalName, pressedName, disabledName, touchPriority)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool Button::initWithFile(Object* target, SEL_MenuHandler selector, const char* normalName, const char* pressedName,
                          const char* disabledName, int touchPriority) {
    if (!Node::init())
        return false;
    // The target is held as a plain pointer, so it must outlive the button or be cleared with
    // setTarget.
    m_target = target;
    m_selector = selector;
    m_touchPriority = touchPriority;
    if (Sprite* normal = normalName ? getSprite(normalName) : nullptr) {
        // The normal image goes on stage here without setState, so it needs the tag by which
        // showStateNode finds the picture to replace.
        normal->setTag(kTagImage);
        addChild(normal, 1);
        storeNode(m_images, normal, kStateNormal);
        setContentSize(normal->getContentSize());
    }
    if (Sprite* pressed = pressedName ? getSprite(pressedName) : nullptr) {
        pressed->setTag(kTagImage);
        // The pressed image is only stored; it joins the stage when setState asks for it.
        storeNode(m_images, pressed, kStatePressed);
    }
    if (Sprite* disabled = disabledName ? getSprite(disabledName) : nullptr) {
        disabled->setTag(kTagImage);
        storeNode(m_images, disabled, kStateDisabled);
    }
    m_hasAcceptedTouch = false;
    m_lastAcceptedMillis = 0;
    m_touching = false;
    return true;
}

void Button::storeNode(NodeMap& nodes, Node* node, unsigned int state) {
    // Assigning replaces an earlier node of the same state and drops the map's reference to it.
    nodes[state] = RefPtr<Node>(node);
}

void Button::setImageForState(Node* node, unsigned int state) {
    if (!node)
        return;
    // The content size is also the touch area, so the node given last sets that area, whatever its
    // state.
    setContentSize(node->getContentSize());
    storeNode(m_images, node, state);
    // A normal image shows at once and puts the button in the normal state, which also ends a
    // disabled state. Nodes for other states wait for the next setState.
    if (state == kStateNormal)
        setState(kStateNormal);
}

void Button::setBackgroundImageForState(Node* node, unsigned int state) {
    if (!node)
        return;
    setContentSize(node->getContentSize());
    storeNode(m_backgrounds, node, state);
    if (state == kStateNormal)
        setState(kStateNormal);
}

Node* Button::imageForState(unsigned int state) const {
    auto it = m_images.find(state);
    return it == m_images.end() ? nullptr : it->second.get();
}

Node* Button::backgroundImageForState(unsigned int state) const {
    auto it = m_backgrounds.find(state);
    return it == m_backgrounds.end() ? nullptr : it->second.get();
}

Node* Button::titleLabel() {
    // The tag identifies the label, so later calls reuse it instead of adding a second one.
    if (Node* label = getChildByTag(kTagTitle))
        return label;
    LabelTTF* label = LabelTTF::create("", kTitleFont, kTitleFontSize);
    // Order 2 keeps the title above the background at 0 and the image at 1.
    addChild(label, 2, kTagTitle);
    return label;
}

void Button::setTitleForState(const char* text, unsigned int state) {
    if (!text)
        return;
    Node* label = titleLabel();
    // The label changes only for the current state. Text for another state is stored below, and
    // setState shows it when that state comes.
    if (state == m_state)
        if (auto* protocol = dynamic_cast<LabelProtocol*>(label))
            protocol->setString(text);
    m_titles[state] = text;
}

const char* Button::titleForState(unsigned int state) const {
    auto it = m_titles.find(state);
    return it == m_titles.end() ? nullptr : it->second.c_str();
}

void Button::setTitleColorForState(const Color3B& colour, unsigned int state) {
    m_titleColours.emplace(state, colour);
    Node* label = titleLabel();
    if (state == m_state)
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(label))
            rgba->setColor(colour);
}

Color3B Button::titleColorForState(unsigned int state) const {
    auto it = m_titleColours.find(state);
    return it == m_titleColours.end() ? Color3Black : it->second;
}

void Button::setTitleScale(float scale) {
    Node* label = getChildByTag(kTagTitle);
    if (label && scale >= 0)
        label->setScale(scale);
}

// Swaps the child that carries the tag for the node of the new state. When the state has no node
// it returns early and the old one stays, so a button without a pressed image goes on showing its
// normal one.
void Button::showStateNode(const NodeMap& nodes, unsigned int state, int tag, int zOrder) {
    auto it = nodes.find(state);
    if (it == nodes.end())
        return;
    // Kept by the map, so taking the old child off never frees the node about to go on.
    Node* node = it->second.get();
    // Nodes handed in by a caller may carry another tag; setting it here lets the next swap find
    // them.
    node->setTag(tag);
    if (Node* old = getChildByTag(tag)) {
        old->setVisible(false);
        old->removeFromParentAndCleanup(true);
    }
    node->setVisible(true);
    addChild(node, zOrder);
}

void Button::setState(unsigned int state) {
    // The state is stored first because setTitleForState, called below, updates the label only
    // when the two match.
    m_state = state;
    m_disabled = state == kStateDisabled;
    showStateNode(m_backgrounds, state, kTagBackground, 0);
    if (m_images.count(state)) {
        if (getScaleX() != 1.0f || getScaleY() != 1.0f)
            setScale(1.0f);
        showStateNode(m_images, state, kTagImage, 1);
    } else if (state == kStatePressed) {
        // Without a pressed image, the press is shown by shrinking the whole button to 0.9.
        setScale(kPressedScale);
    } else if (getScaleX() != 1.0f || getScaleY() != 1.0f) {
        // A scale other than 1 set from outside is undone here as well, so a state change does not
        // keep it.
        setScale(1.0f);
    }
    auto title = m_titles.find(state);
    if (title != m_titles.end()) {
        // setTitleForState writes to this same map entry, so it is given a copy and not a pointer
        // into the string being assigned.
        const std::string text = title->second;
        setTitleForState(text, state);
    }
}

void Button::setDisable(bool disabled) {
    setState(disabled ? kStateDisabled : kStateNormal);
}

bool Button::isShownWithAncestors() const {
    // A node's own flag does not tell whether a parent is hidden, so the walk goes up to the root.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

bool Button::containsTouchLocation(Touch* touch) const {
    const Size size = getContentSize();
    const float scale = getScaleX();
    // At scale 1 a button of 100 by 40 takes touches from -50 to 50 across and from -20 to 20 up.
    const Rect area(-size.width * scale / 2, -size.height * scale / 2, size.width * scale, size.height * scale);
    // Around the origin, where the pictures are centred: a button given an anchor point draws away from
    // it, and the tap has to land on what the player sees.
    return area.containsPoint(convertTouchToNodeSpace(touch)) && m_viewRect.containsPoint(touch->getLocation());
}

// Refuses a touch that follows the last accepted one too closely. After one accepted at 1000 ms, a
// touch at 1221 is refused and one at 1222 is taken. A refusal leaves the stored time alone, so
// quick tapping does not prolong the wait.
bool Button::passesTapGuard() {
    const long long now = Director::getInstance()->getClock().nowMillis();
    // The flag lets the first touch through even when the clock still reads less than 222.
    if (m_hasAcceptedTouch && now - m_lastAcceptedMillis < kTapGuardMillis) {
        logText("time is less than 222 ");
        m_touching = false;
        return false;
    }
    m_hasAcceptedTouch = true;
    m_lastAcceptedMillis = now;
    return true;
}

bool Button::ccTouchBegan(Touch* touch, Event*) {
    if (!isShownWithAncestors() || m_disabled || !containsTouchLocation(touch))
        return false;
    // This check comes last because passing it records the time; a touch that misses the button
    // must not start the wait.
    if (!passesTapGuard())
        return false;
    m_touching = true;
    m_touchStart = touch->getLocationInView();
    if (!m_toggle)
        setState(kStatePressed);
    return true;
}

void Button::ccTouchMoved(Touch* touch, Event*) {
    if (m_disabled || containsTouchLocation(touch))
        return;
    if (m_state != kStateNormal && !m_toggle)
        setState(kStateNormal);
    // Sliding off gives up the click for good: sliding back on does not set m_touching again, so a
    // release there does nothing.
    m_touching = false;
}

void Button::ccTouchEnded(Touch* touch, Event*) {
    if (m_disabled || !m_touching) {
        m_touching = false;
        return;
    }
    // The state returns to normal before the handler runs, so a handler that disables the button
    // is not overruled afterwards.
    if (!m_toggle && m_state != kStateNormal)
        setState(kStateNormal);
    m_touching = false;
    // Without a target or a selector the release ends here, and no notification is posted either.
    if (!containsTouchLocation(touch) || !m_target || !m_selector)
        return;
    // The handler may take the button off the stage; keep it alive until the click is posted.
    RefPtr<Button> keep(this);
    (m_target->*m_selector)(this);
    NotificationCenter::getInstance()->postNotification("BUTTON_CLICK");
}

void Button::ccTouchCancelled(Touch*, Event*) {
    if (!m_toggle)
        setState(kStateNormal);
    m_touching = false;
}

void Button::onEnter() {
    Node::onEnter();
    // The last argument makes the button swallow the touches it accepts, so handlers of lower
    // priority do not get them. The priority is read only here, on entering the stage.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void Button::onExit() {
    // This undoes the registration in onEnter, so a button off the stage gets no touches.
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    Node::onExit();
}
