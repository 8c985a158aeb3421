#pragma once
// One item of a ScrollMenu: a node with a normal, a pressed and a disabled image (states 1, 8, 4)
// and an optional title. It takes no touches itself; the menu decides which item was tapped.
// Images and the title sit on the button's origin, like those of Button.

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Selectors.h"
#include "engine/Touch.h"

#include <string>

class ScrollButton : public engine::Node {
public:
    static constexpr unsigned int kStateNormal = 1;
    static constexpr unsigned int kStatePressed = 8;
    static constexpr unsigned int kStateDisabled = 4;
    static constexpr int kTagImage = 1000002;
    static constexpr int kTagTitle = 1000003;
    static constexpr const char* kTitleFont = "fonts/FZLBJW--GB1-0.ttf";

    ~ScrollButton() override;
    // Null names give that state no image; names go through getSprite.
    static ScrollButton* buttonWithFiles(engine::Object* target, engine::SEL_MenuHandler selector,
                                         const char* normalName, const char* pressedName, const char* disabledName);
    bool initWithFile(engine::Object* target, engine::SEL_MenuHandler selector, const char* normalName,
                      const char* pressedName, const char* disabledName);

    // A null node does nothing; the button takes the node's content size.
    void setImageForState(engine::Node* node, unsigned int state);
    // Null for a state without an image (or other than 1, 8, 4).
    engine::Node* imageForState(unsigned int state) const;
    // Without an image for `state` only the title is shown again.
    void setState(unsigned int state);
    unsigned int getState() const { return m_state; }
    void setDisable(bool disabled);
    bool isDisabled() const { return m_disabled; }

    // A null text does nothing.
    void setTitle(const char* text, float fontSize);
    // A title label built elsewhere (a bitmap-font one, say) takes the title's place; null does nothing.
    void setTitleLabel(engine::Node* label, const char* text);
    const std::string& getTitle() const { return m_title; }
    void setTitleColor(const engine::Color3B& colour);
    engine::Color3B titleColor() const { return m_titleColor; }
    // Ignored without a title or for a negative scale.
    void setTitleScale(float scale);

    engine::Object* getTarget() const { return m_target; }
    void setTarget(engine::Object* target) { m_target = target; }
    engine::SEL_MenuHandler getSelector() const { return m_selector; }
    void setSelector(engine::SEL_MenuHandler selector) { m_selector = selector; }

    bool containsTouchLocation(engine::Touch* touch) const;

private:
    engine::Node** slotForState(unsigned int state);

    bool m_disabled = false;
    unsigned int m_state = 0; // 0 until a normal image is set
    // Children of the button, so the tree keeps them alive.
    engine::Node* m_disabledImage = nullptr;
    engine::Node* m_normalImage = nullptr;
    engine::Node* m_pressedImage = nullptr;
    engine::Node* m_titleLabel = nullptr;
    std::string m_title;
    engine::Color3B m_titleColor;
    engine::Object* m_target = nullptr;
    engine::SEL_MenuHandler m_selector = nullptr;
};
