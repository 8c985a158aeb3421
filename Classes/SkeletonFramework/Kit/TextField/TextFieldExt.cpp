#include "SkeletonFramework/Kit/TextField/TextFieldExt.h"

#include "SkeletonFramework/Kit/TextField/KitIMEDispatcher.h"
#include "SkeletonFramework/Kit/TextField/KitTextField.h"
#include "SkeletonFramework/Kit/TextField/TextFieldExtDelegate.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/NotificationCenter.h"
#include "engine/Renderer.h"

using namespace engine;

KitTextField* TextFieldExt::trackedTextfieldTTF = nullptr;

namespace {

const char* const kForceKeyboardHide = "FORCE_KEYBOARD_HIDE";

std::size_t utf8Length(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

bool allDigits(const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

} // namespace

TextFieldExt* TextFieldExt::TextFieldExtWithConfigure(const Rect& rect, const char* placeholder, float fontSize,
                                                      const char* fontName, TextHAlignment alignment,
                                                      int touchPriority) {
    auto* field = new TextFieldExt(rect, placeholder, fontSize, fontName, alignment, touchPriority);
    field->autorelease();
    return field;
}

TextFieldExt::TextFieldExt(const Rect& rect, const char* placeholder, float fontSize, const char* fontName,
                           TextHAlignment alignment, int touchPriority)
    : m_defaultTouchPriority(touchPriority) {
    Layer::init();
    setTouchEnabled(true);
    // Centred anchor so the touch box around it is the layer's own rectangle.
    setAnchorPoint(Point(0.5f, 0.5f));
    ignoreAnchorPointForPosition(true);
    setContentSize(rect.size);
    setPosition(rect.origin);
    m_blinkAction = RepeatForever::create(
        Sequence::create(FadeOut::create(0.25f), FadeIn::create(0.25f), DelayTime::create(1.0f), nullptr));
    m_blinkAction->retain();
    m_blinkAction->setTag(kBlinkActionTag);
    m_textField = KitTextField::textFieldWithPlaceHolder(placeholder ? placeholder : "", Size(rect.size.width, 0),
                                                         alignment, fontName ? fontName : "", fontSize);
    if (m_textField) {
        m_textField->setPosition(Point(rect.size.width / 2, rect.size.height / 2));
        m_textField->setDelegate(this);
        addChild(m_textField, kTextFieldZ);
    }
    NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(TextFieldExt::forceKeyboardHide),
                                                   kForceKeyboardHide, nullptr);
    KitIMEDispatcher::getInstance()->addDelegate(this);
}

TextFieldExt::~TextFieldExt() {
    NotificationCenter::getInstance()->removeObserver(this, kForceKeyboardHide);
    KitIMEDispatcher::getInstance()->removeDelegate(this);
    if (m_textField && trackedTextfieldTTF == m_textField)
        trackedTextfieldTTF = nullptr;
    if (m_textField)
        m_textField->setDelegate(nullptr);
    m_blinkAction->release();
}

void TextFieldExt::setTextfieldTTF(KitTextField* field) {
    m_textField = field;
}

// ---- text ----

void TextFieldExt::setTextFieldString(const std::string& text) {
    if (!m_textField)
        return;
    if (!m_isPassword) {
        m_textField->setString(text);
        return;
    }
    m_passwordText = text;
    m_textField->setString(std::string(text.size(), '*'));
}

std::string TextFieldExt::getTextFieldString() const {
    if (m_isPassword)
        return m_passwordText;
    return m_textField ? m_textField->getString() : std::string();
}

void TextFieldExt::setPlaceHolder(const std::string& text) {
    if (m_textField)
        m_textField->setPlaceHolder(text);
}

void TextFieldExt::setColorSpaceHolder(const Color3B& color) {
    if (m_textField)
        m_textField->setColorSpaceHolder(color);
}

std::string TextFieldExt::getPlaceHolder() const {
    if (!m_textField)
        return "";
    const std::string& text = m_textField->getPlaceHolder();
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void TextFieldExt::setBackgroundNode(Node* node) {
    if (m_backgroundNode)
        m_backgroundNode->removeFromParentAndCleanup(true);
    m_backgroundNode = node;
    if (!node)
        return;
    node->setPosition(Point(m_contentSize.width / 2, m_contentSize.height / 2));
    addChild(node, kBackgroundZ);
}

void TextFieldExt::forceKeyboardHide(Object*) {
    if (!m_textField)
        return;
    m_textField->detachWithIME();
    // After the detach, which clears it.
    m_didEnter = true;
}

// ---- touches ----

void TextFieldExt::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_defaultTouchPriority, true);
}

bool TextFieldExt::isShownOnStage() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

bool TextFieldExt::isInside(const Point& world) const {
    const Point p = convertToNodeSpaceAR(world);
    const float s = getScale();
    const Rect box(-m_contentSize.width * s / 2, -m_contentSize.height * s / 2, m_contentSize.width * s,
                   m_contentSize.height * s);
    return box.containsPoint(p);
}

bool TextFieldExt::ccTouchBegan(Touch* touch, Event*) {
    if (!m_isEditable || !isShownOnStage() || m_touchDispatch)
        return false;
    m_touchPoint = touch->getLocation();
    if (isInside(m_touchPoint)) {
        m_touched = true;
        return true;
    }
    m_didEnter = false;
    stopBlink();
    return false;
}

void TextFieldExt::ccTouchEnded(Touch* touch, Event*) {
    if (!m_textField || !isInside(touch->getLocation()))
        return;
    // Emptied rather than set to a space, which would count as a hidden character.
    if (m_isPassword && !m_textField->getString().empty()) {
        m_textField->setString("");
        m_passwordText.clear();
    }
    m_didEnter = false;
    m_touched = true;
    trackedTextfieldTTF = m_textField;
    m_textField->attachWithIME();
    startBlink();
}

// ---- input ----

bool TextFieldExt::onTextFieldAttachWithIME(KitTextField*) {
    if (!m_touched)
        return true;
    m_didEnter = false;
    return false;
}

bool TextFieldExt::onTextFieldDetachWithIME(KitTextField* sender) {
    if (m_textFieldDelegate) {
        if (sender && sender->getString().empty())
            m_textFieldDelegate->textFieldExtEmptied(this);
        m_textFieldDelegate->textFieldExtDetached(this);
    }
    m_didEnter = false;
    return !m_touched;
}

bool TextFieldExt::onTextFieldInsertText(KitTextField* sender, const char* text, std::size_t length) {
    if (!text)
        return true;
    if (length == 1 && text[0] == '\n') {
        if (m_isPassword) {
            // Nothing may stay in clear once editing ends.
            stopActionByTag(kPasswordActionTag);
            maskPassword();
        }
        stopBlink();
        if (sender)
            sender->detachWithIME();
        m_didEnter = true;
        return true;
    }
    startBlink();
    if (m_isDigitalOnly && !allDigits(text, length))
        return true;
    if (m_textNumLimited > 0 && getTextFieldString().size() + length > static_cast<std::size_t>(m_textNumLimited))
        return true;
    if (!m_isPassword || !sender)
        return false;
    m_passwordText.append(text, length);
    sender->setString(std::string(utf8Length(sender->getString()), '*'));
    if (!getActionByTag(kPasswordActionTag)) {
        Action* mask = Sequence::create(DelayTime::create(kPasswordShowSeconds),
                                        CallFunc::create([this] { maskPassword(); }), nullptr);
        mask->setTag(kPasswordActionTag);
        runAction(mask);
    }
    return false;
}

bool TextFieldExt::onTextFieldDeleteBackward(KitTextField*, const char*, std::size_t) {
    if (m_isPassword && !m_passwordText.empty())
        m_passwordText.pop_back();
    return false;
}

void TextFieldExt::maskPassword() {
    if (m_textField)
        m_textField->setString(std::string(utf8Length(m_textField->getString()), '*'));
}

// ---- keyboard ----

bool TextFieldExt::isTracked() const {
    return !m_textField || m_textField == trackedTextfieldTTF;
}

void TextFieldExt::keyboardWillShow(IMEKeyboardNotificationInfo& info) {
    if (!isTracked() || !m_touched)
        return;
    startBlink();
    if (m_textFieldDelegate)
        m_textFieldDelegate->textFieldExtKeyboardWillShow(this, info);
}

void TextFieldExt::keyboardDidShow(IMEKeyboardNotificationInfo& info) {
    if (isTracked() && m_textFieldDelegate)
        m_textFieldDelegate->textFieldExtKeyboardDidShow(this, info);
}

void TextFieldExt::keyboardWillHide(IMEKeyboardNotificationInfo& info) {
    if (!isTracked() || !m_touched)
        return;
    stopBlink();
    if (m_textFieldDelegate)
        m_textFieldDelegate->textFieldExtKeyboardWillHide(this, info);
}

void TextFieldExt::keyboardDidHide(IMEKeyboardNotificationInfo& info) {
    if (!isTracked())
        return;
    m_touched = false;
    if (m_textFieldDelegate)
        m_textFieldDelegate->textFieldExtKeyboardDidHide(this, info);
}

void TextFieldExt::startBlink() {
    if (!m_textField)
        return;
    m_textField->stopActionByTag(kBlinkActionTag);
    m_textField->setOpacity(255);
    Action* blink = m_blinkAction->clone();
    blink->setTag(kBlinkActionTag);
    m_textField->runAction(blink);
}

void TextFieldExt::stopBlink() {
    if (!m_textField)
        return;
    m_textField->stopActionByTag(kBlinkActionTag);
    m_textField->setOpacity(255);
}

// ---- stage ----

void TextFieldExt::onEnter() {
    Layer::onEnter();
    // Observed again after an exit stopped it.
    NotificationCenter::getInstance()->removeObserver(this, kForceKeyboardHide);
    NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(TextFieldExt::forceKeyboardHide),
                                                   kForceKeyboardHide, nullptr);
}

void TextFieldExt::onExit() {
    forceKeyboardHide(nullptr);
    NotificationCenter::getInstance()->removeObserver(this, kForceKeyboardHide);
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    Layer::onExit();
}

void TextFieldExt::visit() {
    Renderer* renderer = Renderer::current();
    if (!m_clipsToBounds || !renderer || !m_visible) {
        Layer::visit();
        return;
    }
    renderer->pushScissor(nodeToWorldTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height)));
    Layer::visit();
    renderer->popScissor();
}
