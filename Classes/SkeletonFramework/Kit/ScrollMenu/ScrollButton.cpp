/*
 * Keeps up to three image nodes as children, one per state, and shows one by toggling visibility,
 * with an optional title above them. Images come in through initWithFile or setImageForState, and
 * setState picks the visible one. The content size follows the image set last, and
 * containsTouchLocation tests against that size.
 */
#include "SkeletonFramework/Kit/ScrollMenu/ScrollButton.h"

#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"

#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

using namespace engine;

ScrollButton::~ScrollButton() = default;

ScrollButton* ScrollButton::buttonWithFiles(Object* target, SEL_MenuHandler selector, const char* normalName,
                                            const char* pressedName, const char* disabledName) {
    auto* button = new ScrollButton();
    if (!button->initWithFile(target, selector, normalName, pressedName, disabledName)) {
        delete button;
        return nullptr;
    }
    // The caller gets an autoreleased button and must retain it or add it to a parent to keep it.
    button->autorelease();
    return button;
}

bool ScrollButton::initWithFile(Object* target, SEL_MenuHandler selector, const char* normalName,
                                const char* pressedName, const char* disabledName) {
    if (!Node::init())
        return false;
    m_target = target;
    m_selector = selector;
    // Cleared before any image is loaded, because setImageForState removes whatever a slot already
    // holds.
    m_normalImage = m_pressedImage = m_disabledImage = m_titleLabel = nullptr;
    if (normalName) {
        if (Node* normal = getSprite(normalName, nullptr)) {
            m_normalImage = normal;
            setContentSize(normal->getContentSize());
            addChild(normal, 1, kTagImage);
        }
    }
    if (pressedName)
        setImageForState(getSprite(pressedName, nullptr), kStatePressed);
    if (disabledName)
        setImageForState(getSprite(disabledName, nullptr), kStateDisabled);
    return true;
}

// Returns the address of the member so that setImageForState can replace it; an unknown state
// gives null.
Node** ScrollButton::slotForState(unsigned int state) {
    switch (state) {
    case kStateNormal:
        return &m_normalImage;
    case kStatePressed:
        return &m_pressedImage;
    case kStateDisabled:
        return &m_disabledImage;
    default:
        return nullptr;
    }
}

void ScrollButton::setImageForState(Node* node, unsigned int state) {
    if (!node)
        return;
    node->setTag(kTagImage);
    // Each image set resizes the button, hidden ones too: a normal image of 100x40 followed by a
    // pressed one of 110x44 leaves 110x44.
    setContentSize(node->getContentSize());
    Node** slot = slotForState(state);
    if (!slot)
        return;
    if (*slot && *slot != node)
        (*slot)->removeFromParentAndCleanup(true);
    *slot = node;
    // Setting the same node again must not add it twice.
    if (node->getParent() != this)
        addChild(node, 1);
    if (state == kStateNormal) {
        setState(kStateNormal);
        return;
    }
    // Pressed and disabled images wait hidden until setState asks for them.
    node->setVisible(false);
}

Node* ScrollButton::imageForState(unsigned int state) const {
    switch (state) {
    case kStateNormal:
        return m_normalImage;
    case kStatePressed:
        return m_pressedImage;
    case kStateDisabled:
        return m_disabledImage;
    default:
        return nullptr;
    }
}

void ScrollButton::setState(unsigned int state) {
    if (m_titleLabel)
        m_titleLabel->setVisible(true);
    // A state without an image leaves the current picture and m_state as they were, so the button
    // never goes blank.
    if (!imageForState(state))
        return;
    m_state = state;
    if (state == kStateNormal)
        setScale(1.0f);
    if (m_normalImage)
        m_normalImage->setVisible(state == kStateNormal);
    if (m_pressedImage)
        m_pressedImage->setVisible(state == kStatePressed);
    if (m_disabledImage)
        m_disabledImage->setVisible(state == kStateDisabled);
}

void ScrollButton::setDisable(bool disabled) {
    m_disabled = disabled;
    // Without a disabled image the flag still changes, but the look does not.
    setState(disabled ? kStateDisabled : kStateNormal);
}

void ScrollButton::setTitle(const char* text, float fontSize) {
    if (!text)
        return;
    m_title = text;
    // An existing text label only gets the new string; fontSize counts only when a label is
    // created.
    if (auto* label = dynamic_cast<LabelTTF*>(m_titleLabel)) {
        label->setString(m_title);
        return;
    }
    LabelTTF* label = LabelTTF::create(m_title, kTitleFont, fontSize);
    if (!label)
        return;
    label->setColor(m_titleColor);
    m_titleLabel = label;
    addChild(label, 2, kTagTitle);
}

void ScrollButton::setTitleLabel(Node* label, const char* text) {
    if (!label)
        return;
    if (m_titleLabel && m_titleLabel != label)
        m_titleLabel->removeFromParentAndCleanup(true);
    m_titleLabel = label;
    // The text is only remembered here; the label's own string is not touched.
    m_title = text ? text : "";
    if (label->getParent() != this)
        addChild(label, 2, kTagTitle);
}

void ScrollButton::setTitleColor(const Color3B& colour) {
    // Stored even without a label, so that setTitle can apply it to one created later.
    m_titleColor = colour;
    if (auto* label = dynamic_cast<LabelTTF*>(m_titleLabel))
        label->setColor(colour);
}

void ScrollButton::setTitleScale(float scale) {
    // Negative scales, which would mirror the title, are ignored.
    if (m_titleLabel && scale >= 0)
        m_titleLabel->setScale(scale);
}

bool ScrollButton::containsTouchLocation(Touch* touch) const {
    const Size size = getContentSize();
    const float scale = getScaleX();
    // The touch is measured from the anchor point, so the area is centred on the origin: 100x40 at
    // scale 1 covers x from -50 to 50 and y from -20 to 20. This fits a centred anchor.
    const Rect area(-size.width * scale / 2, -size.height * scale / 2, size.width * scale, size.height * scale);
    return area.containsPoint(convertTouchToNodeSpaceAR(touch));
}
