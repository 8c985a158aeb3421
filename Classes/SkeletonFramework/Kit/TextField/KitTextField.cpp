#include "SkeletonFramework/Kit/TextField/KitTextField.h"

#include "SkeletonFramework/Kit/TextField/KitIMEDispatcher.h"
#include "SkeletonFramework/Kit/TextField/KitTextFieldDelegate.h"

using namespace engine;

KitTextField* KitTextField::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
    auto* field = new KitTextField();
    if (!field->initWithString(placeholder, fontName, fontSize, dimensions, alignment)) {
        delete field;
        return nullptr;
    }
    // The label's own init set the placeholder as text through setString.
    field->m_text.clear();
    field->m_placeholder = placeholder;
    field->refresh();
    field->autorelease();
    return field;
}

KitTextField::~KitTextField() {
    if (m_attached && KitIMEDispatcher::getInstance()->getAttachedField() == this)
        KitIMEDispatcher::getInstance()->closeKeyboard();
    KitIMEDispatcher::getInstance()->forgetField(this);
}

bool KitTextField::attachWithIME() {
    if (m_delegate && m_delegate->onTextFieldAttachWithIME(this))
        return false;
    m_attached = true;
    KitIMEDispatcher::getInstance()->openKeyboard(this);
    return true;
}

bool KitTextField::detachWithIME() {
    if (m_delegate && m_delegate->onTextFieldDetachWithIME(this))
        return false;
    const bool wasAttached = m_attached;
    m_attached = false;
    KitIMEDispatcher* ime = KitIMEDispatcher::getInstance();
    if (wasAttached && (ime->getAttachedField() == this || !ime->getAttachedField()))
        ime->closeKeyboard();
    return true;
}

void KitTextField::insertText(const std::string& text) {
    const std::size_t newline = text.find('\n');
    const std::string typed = text.substr(0, newline);
    if (!typed.empty() && !(m_delegate && m_delegate->onTextFieldInsertText(this, typed.c_str(), typed.size()))) {
        m_text += typed;
        refresh();
    }
    if (newline == std::string::npos)
        return;
    if (m_delegate && m_delegate->onTextFieldInsertText(this, "\n", 1))
        return;
    detachWithIME();
}

void KitTextField::deleteBackward() {
    if (m_text.empty())
        return;
    std::size_t start = m_text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(m_text[start]) & 0xC0) == 0x80)
        --start;
    const std::string removed = m_text.substr(start);
    if (m_delegate && m_delegate->onTextFieldDeleteBackward(this, removed.c_str(), removed.size()))
        return;
    m_text.erase(start);
    refresh();
}

void KitTextField::setString(const std::string& text) {
    m_text = text;
    refresh();
}

void KitTextField::setPlaceHolder(const std::string& text) {
    m_placeholder = text;
    refresh();
}

void KitTextField::setColorSpaceHolder(const Color3B& color) {
    m_placeholderColor = color;
    refresh();
}

void KitTextField::setTextColor(const Color3B& color) {
    m_textColor = color;
    refresh();
}

void KitTextField::refresh() {
    const bool empty = m_text.empty();
    LabelTTF::setString(empty ? m_placeholder : m_text);
    LabelTTF::setColor(empty ? m_placeholderColor : m_textColor);
}
