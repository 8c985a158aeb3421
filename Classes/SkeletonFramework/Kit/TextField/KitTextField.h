#pragma once
// A TrueType text field: a label that shows its text, or its placeholder in the placeholder
// colour while empty, and takes typed text while attached to the keyboard. Its delegate may
// refuse each step. create() is null when the label cannot be built.

#include "engine/LabelTTF.h"

#include <string>

class KitTextFieldDelegate;

class KitTextField : public engine::LabelTTF {
public:
    static KitTextField* textFieldWithPlaceHolder(const std::string& placeholder, const engine::Size& dimensions,
                                                  engine::TextHAlignment alignment, const std::string& fontName,
                                                  float fontSize);
    ~KitTextField() override;

    void setDelegate(KitTextFieldDelegate* delegate) { m_delegate = delegate; }
    KitTextFieldDelegate* getDelegate() const { return m_delegate; }

    // False when the delegate refuses.
    bool attachWithIME();
    bool detachWithIME();
    bool isAttached() const { return m_attached; }

    // Typed text; "\n" is the enter key, which detaches unless the delegate takes it.
    void insertText(const std::string& text);
    // Removes the last UTF-8 character.
    void deleteBackward();

    void setString(const std::string& text) override;
    const std::string& getString() const override { return m_text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setColorSpaceHolder(const engine::Color3B& color);
    const engine::Color3B& getColorSpaceHolder() const { return m_placeholderColor; }
    void setTextColor(const engine::Color3B& color);
    // What the label shows now.
    const std::string& getShownText() const { return engine::LabelTTF::getString(); }

private:
    void refresh();

    KitTextFieldDelegate* m_delegate = nullptr;
    std::string m_text;
    std::string m_placeholder;
    engine::Color3B m_placeholderColor{127, 127, 127};
    engine::Color3B m_textColor = engine::Color3White;
    bool m_attached = false;
};
