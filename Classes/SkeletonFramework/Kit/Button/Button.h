#pragma once
// The game's push button: a node with one image, an optional background and an optional title per
// state (1 normal, 8 pressed, 4 disabled), placed at its origin, that takes touches while it is on
// stage on the area of its content size centred on that origin, where its pictures show whatever its
// anchor point. A release inside calls the target and posts "BUTTON_CLICK". A touch is refused (left
// to lower-priority handlers) when the button or an ancestor is hidden, the button is disabled, the
// touch lies outside the button or its view rect, or it comes less than 222 ms after this button's
// last accepted touch (then "time is less than 222 " is logged). Time is the engine clock's, so tests
// run it virtually.

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Selectors.h"
#include "engine/Touch.h"

#include <map>
#include <string>

class Button : public engine::Node, public engine::TouchDelegate {
public:
    static constexpr unsigned int kStateNormal = 1;
    static constexpr unsigned int kStatePressed = 8;
    static constexpr unsigned int kStateDisabled = 4;
    static constexpr int kTagBackground = 1000001;
    static constexpr int kTagImage = 1000002;
    static constexpr int kTagTitle = 1000003;
    static constexpr long long kTapGuardMillis = 222;
    static constexpr float kPressedScale = 0.9f;
    static constexpr const char* kTitleFont = "fonts/FZLBJW--GB1-0.ttf";
    static constexpr float kTitleFontSize = 13;

    Button();
    ~Button() override;

    // Image names go through getSprite; a null name gives that state no image.
    static Button* buttonWithFiles(engine::Object* target, engine::SEL_MenuHandler selector, const char* normalName,
                                   const char* pressedName, const char* disabledName, int touchPriority);
    bool initWithFile(engine::Object* target, engine::SEL_MenuHandler selector, const char* normalName,
                      const char* pressedName, const char* disabledName, int touchPriority);

    // Any node may serve; the button takes its content size. A null node does nothing.
    void setImageForState(engine::Node* node, unsigned int state);
    void setBackgroundImageForState(engine::Node* node, unsigned int state);
    engine::Node* imageForState(unsigned int state) const;
    engine::Node* backgroundImageForState(unsigned int state) const;

    // The title label is made on first use; a null text does nothing.
    void setTitleForState(const char* text, unsigned int state);
    void setTitleForState(const std::string& text, unsigned int state) { setTitleForState(text.c_str(), state); }
    // Null when the state has no title.
    const char* titleForState(unsigned int state) const;
    // The first colour recorded for a state stays recorded; the label is recoloured when the state
    // is the current one. Changing state later does not reapply a recorded colour.
    void setTitleColorForState(const engine::Color3B& colour, unsigned int state);
    // Black when none is recorded.
    engine::Color3B titleColorForState(unsigned int state) const;
    // Ignored without a title label or for a negative scale.
    void setTitleScale(float scale);

    void setState(unsigned int state);
    unsigned int getState() const { return m_state; }
    // True: state 4; false: state 1.
    void setDisable(bool disabled);
    bool isDisabled() const { return m_disabled; }
    int getTouchPriority() const { return m_touchPriority; }

    // World rectangle outside which touches are ignored; the window after construction.
    virtual engine::Rect getViewRect() const { return m_viewRect; }
    virtual void setViewRect(const engine::Rect& rect) { m_viewRect = rect; }
    // While on, touches never change the state; the owner sets it.
    virtual bool getIsToggle() const { return m_toggle; }
    virtual void setIsToggle(bool toggle) { m_toggle = toggle; }
    virtual engine::Object* getTarget() const { return m_target; }
    virtual void setTarget(engine::Object* target) { m_target = target; }
    virtual engine::SEL_MenuHandler getSelector() const { return m_selector; }
    virtual void setSelector(engine::SEL_MenuHandler selector) { m_selector = selector; }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void onEnter() override;
    void onExit() override;
    void draw() override {}

private:
    using NodeMap = std::map<unsigned int, engine::RefPtr<engine::Node>>;

    bool containsTouchLocation(engine::Touch* touch) const;
    bool isShownWithAncestors() const;
    bool passesTapGuard();
    void showStateNode(const NodeMap& nodes, unsigned int state, int tag, int zOrder);
    engine::Node* titleLabel();
    static void storeNode(NodeMap& nodes, engine::Node* node, unsigned int state);

    bool m_touching = false;
    engine::Point m_touchStart;
    int m_touchPriority = 0;
    bool m_disabled = false;
    bool m_hasAcceptedTouch = false;
    long long m_lastAcceptedMillis = 0;
    unsigned int m_state = kStateNormal;
    NodeMap m_backgrounds;
    NodeMap m_images;
    std::map<unsigned int, std::string> m_titles;
    std::map<unsigned int, engine::Color3B> m_titleColours;
    engine::Rect m_viewRect;
    bool m_toggle = false;
    engine::Object* m_target = nullptr;
    engine::SEL_MenuHandler m_selector = nullptr;
};
