#pragma once
// A one-box text field. There is no keyboard here: a tap on the box begins editing and makes it
// the active box; the host (or a test) then types into EditBox::activeEditBox() with
// insertText, deleteBackward and sendReturn. Input that the mode does not accept is dropped
// (numeric: digits only), the maximum length counts characters, not bytes, and a password box
// shows dots while keeping the text. Typing into a box that is not editing is ignored with a
// hint.

#include "engine/Scene.h"

#include <string>

namespace engine {

class LabelTTF;
class Scale9Sprite;

enum EditBoxInputMode {
    kEditBoxInputModeAny = 0, // newlines allowed
    kEditBoxInputModeEmailAddr,
    kEditBoxInputModeNumeric,
    kEditBoxInputModePhoneNumber,
    kEditBoxInputModeUrl,
    kEditBoxInputModeDecimal,
    kEditBoxInputModeSingleLine
};

// Keyboard hints; only the password flag changes what the box shows.
enum EditBoxInputFlag {
    kEditBoxInputFlagPassword = 0,
    kEditBoxInputFlagSensitive,
    kEditBoxInputFlagInitialCapsWord,
    kEditBoxInputFlagInitialCapsSentence,
    kEditBoxInputFlagInitialCapsAllCharacters
};

enum KeyboardReturnType {
    kKeyboardReturnTypeDefault = 0,
    kKeyboardReturnTypeDone,
    kKeyboardReturnTypeSend,
    kKeyboardReturnTypeSearch,
    kKeyboardReturnTypeGo
};

class EditBox;

// Not retained: the delegate normally owns the box.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

inline constexpr int kEditBoxTouchPriority = -128;

class EditBox : public Layer {
public:
    EditBox();
    ~EditBox() override;
    // `background` may be null; it is stretched to the size.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);

    // The box being edited, or null.
    static EditBox* activeEditBox();

    // ---- text ----
    // Cut to the maximum length; the delegate is not told.
    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    // Characters (code points); 0 or less: no limit.
    void setMaxLength(int maxLength);
    int getMaxLength() const { return m_maxLength; }

    // ---- look ----
    void setFont(const std::string& fontName, float fontSize);
    void setFontName(const std::string& fontName);
    void setFontSize(float fontSize);
    void setFontColor(const Color3B& color);
    void setPlaceholderFont(const std::string& fontName, float fontSize);
    void setPlaceholderFontName(const std::string& fontName);
    void setPlaceholderFontSize(float fontSize);
    void setPlaceholderFontColor(const Color3B& color);
    // What the box shows now (dots in password mode, the placeholder when empty).
    LabelTTF* getTextLabel() const { return m_label; }
    LabelTTF* getPlaceholderLabel() const { return m_placeholderLabel; }
    Scale9Sprite* getBackground() const { return m_background; }

    // ---- behaviour ----
    void setInputMode(EditBoxInputMode mode) { m_inputMode = mode; }
    EditBoxInputMode getInputMode() const { return m_inputMode; }
    void setInputFlag(EditBoxInputFlag flag);
    EditBoxInputFlag getInputFlag() const { return m_inputFlag; }
    void setReturnType(KeyboardReturnType type) { m_returnType = type; }
    KeyboardReturnType getReturnType() const { return m_returnType; }
    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_delegate; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // ---- editing ----
    bool isEditing() const { return m_editing; }
    // As a tap does: another active box ends editing first.
    void beginEditing();
    // The keyboard closes without a return.
    void endEditing();
    void insertText(const std::string& utf8);
    void deleteBackward();
    // Ends editing (did end), then the delegate's return.
    void sendReturn();

    void setContentSize(const Size& size) override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void onExit() override;

private:
    bool isInside(Touch* touch) const;
    std::u32string acceptable(const std::u32string& typed) const;
    void refreshLabels();
    void layoutChildren();

    std::string m_text;
    std::string m_placeholder;
    int m_maxLength = -1;
    EditBoxInputMode m_inputMode = kEditBoxInputModeSingleLine;
    EditBoxInputFlag m_inputFlag = kEditBoxInputFlagInitialCapsAllCharacters;
    KeyboardReturnType m_returnType = kKeyboardReturnTypeDefault;
    EditBoxDelegate* m_delegate = nullptr;
    bool m_enabled = true;
    bool m_editing = false;
    Scale9Sprite* m_background = nullptr;
    LabelTTF* m_label = nullptr;
    LabelTTF* m_placeholderLabel = nullptr;
};

} // namespace engine
