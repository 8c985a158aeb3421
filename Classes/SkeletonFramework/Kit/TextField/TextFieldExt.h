#pragma once
// The kit's single-line text input: a clipped layer around a text field, with placeholder,
// blinking text while the keyboard is up, password mode (each new character shown for 0.8 s),
// digits-only mode, a byte limit and an optional background. Refused input is simply dropped.
// It closes its keyboard on "FORCE_KEYBOARD_HIDE" (a modal layer's dismissal).

#include "SkeletonFramework/Kit/TextField/KitIMEDelegate.h"
#include "SkeletonFramework/Kit/TextField/KitTextFieldDelegate.h"
#include "engine/LabelProtocol.h"
#include "engine/Scene.h"

#include <string>

namespace engine {
class Action;
class LabelTTF;
} // namespace engine
class KitTextField;
class TextFieldExtDelegate;

class TextFieldExt : public engine::Layer, public KitTextFieldDelegate, public KitIMEDelegate {
public:
    static constexpr int kBlinkActionTag = 100000;
    static constexpr int kPasswordActionTag = 100001;
    static constexpr int kBackgroundZ = 100002;
    static constexpr int kTextFieldZ = 100004;
    static constexpr float kPasswordShowSeconds = 0.8f;

    // The field that last opened the keyboard.
    static KitTextField* trackedTextfieldTTF;

    static TextFieldExt* TextFieldExtWithConfigure(const engine::Rect& rect, const char* placeholder, float fontSize,
                                                   const char* fontName, engine::TextHAlignment alignment,
                                                   int touchPriority);
    TextFieldExt(const engine::Rect& rect, const char* placeholder, float fontSize, const char* fontName,
                 engine::TextHAlignment alignment, int touchPriority);
    ~TextFieldExt() override;

    virtual int getDefaultTouchPriority() const { return m_defaultTouchPriority; }
    virtual void setDefaultTouchPriority(int priority) { m_defaultTouchPriority = priority; }
    virtual TextFieldExtDelegate* getTextFieldDelegate() const { return m_textFieldDelegate; }
    virtual void setTextFieldDelegate(TextFieldExtDelegate* delegate) { m_textFieldDelegate = delegate; }
    virtual KitTextField* getTextfieldTTF() const { return m_textField; }
    virtual void setTextfieldTTF(KitTextField* field);
    virtual engine::LabelTTF* getMaxPageLabel() const { return m_maxPageLabel; }
    virtual void setMaxPageLabel(engine::LabelTTF* label) { m_maxPageLabel = label; }
    virtual bool getClipsToBounds() const { return m_clipsToBounds; }
    virtual void setClipsToBounds(bool on) { m_clipsToBounds = on; }
    virtual bool getTouchDispatch() const { return m_touchDispatch; }
    virtual void setTouchDispatch(bool on) { m_touchDispatch = on; }
    virtual bool getIsPassword() const { return m_isPassword; }
    virtual void setIsPassword(bool on) { m_isPassword = on; }
    virtual bool getIsEditable() const { return m_isEditable; }
    virtual void setIsEditable(bool on) { m_isEditable = on; }
    virtual bool getIsDigitalOnly() const { return m_isDigitalOnly; }
    virtual void setIsDigitalOnly(bool on) { m_isDigitalOnly = on; }
    virtual bool getDidEnter() const { return m_didEnter; }
    virtual void setDidEnter(bool on) { m_didEnter = on; }
    virtual int getTextNumLimited() const { return m_textNumLimited; }
    virtual void setTextNumLimited(int limit) { m_textNumLimited = limit; }

    // Text-field callbacks: true refuses.
    bool onTextFieldAttachWithIME(KitTextField* sender) override;
    bool onTextFieldDetachWithIME(KitTextField* sender) override;
    bool onTextFieldInsertText(KitTextField* sender, const char* text, std::size_t length) override;
    bool onTextFieldDeleteBackward(KitTextField* sender, const char* text, std::size_t length) override;
    void keyboardWillShow(IMEKeyboardNotificationInfo& info) override;
    void keyboardDidShow(IMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(IMEKeyboardNotificationInfo& info) override;
    void keyboardDidHide(IMEKeyboardNotificationInfo& info) override;

    void setTextFieldString(const std::string& text);
    std::string getTextFieldString() const;
    void setPlaceHolder(const std::string& text);
    void setColorSpaceHolder(const engine::Color3B& color);
    // Without leading and trailing spaces and tabs; "" without a field.
    std::string getPlaceHolder() const;
    void setBackgroundNode(engine::Node* node);
    engine::Node* getBackgroundNode() const { return m_backgroundNode; }
    void forceKeyboardHide(engine::Object* sender);
    bool isTouched() const { return m_touched; }

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onEnter() override;
    void onExit() override;
    void visit() override;
    void draw() override {}

private:
    bool isInside(const engine::Point& world) const;
    bool isShownOnStage() const;
    void startBlink();
    void stopBlink();
    void maskPassword();
    bool isTracked() const;

    engine::Point m_touchPoint;
    engine::Action* m_blinkAction = nullptr;
    engine::Node* m_backgroundNode = nullptr;
    bool m_touched = false;
    std::string m_passwordText;
    int m_defaultTouchPriority = 0;
    TextFieldExtDelegate* m_textFieldDelegate = nullptr;
    KitTextField* m_textField = nullptr;
    engine::LabelTTF* m_maxPageLabel = nullptr;
    bool m_clipsToBounds = true;
    bool m_touchDispatch = false;
    bool m_isPassword = false;
    bool m_isEditable = true;
    bool m_isDigitalOnly = false;
    bool m_didEnter = false;
    int m_textNumLimited = 0;
};
