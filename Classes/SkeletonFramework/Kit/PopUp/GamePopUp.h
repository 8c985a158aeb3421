#pragma once
// GamePopUp: the dialog the popup queue shows for one record: a panel with a title and a message in
// rich text, the middle button (types 0 and 1) or the left and right buttons (type 2), and a close
// button, all at touch priority -133; the dialog itself swallows every other touch at -133. A type-0
// dialog closes itself 2.0 s after it is shown, as its middle button would. Without the panel art the
// dialog has no buttons. Main thread only.

#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"

#include "engine/Scene.h"

class Button;
class LabelExtHTML;

class GamePopUp : public engine::Layer {
public:
    static constexpr int kTouchPriority = -133;
    static constexpr int kPanelTag = 1;
    static constexpr int kBackgroundTag = 1;
    static constexpr int kMessageAreaTag = 2;
    static constexpr int kLeftTag = 3;
    static constexpr int kMiddleTag = 4;
    static constexpr int kRightTag = 5;
    static constexpr int kCloseTag = 6;
    static constexpr int kTitleTag = 0;
    static constexpr int kMessageTag = 1;
    static constexpr int kEntranceActionTag = 11;
    static constexpr float kMessageDuration = 2.0f;

    static GamePopUp* create();
    bool init() override;
    // Fills the dialog from a record.
    void show(const GamePopUpData& record);

    float getdelayTime() const { return m_delayTime; }
    void setdelayTime(float seconds) { m_delayTime = seconds; }

    // The panel's parts, or null when the panel art is missing.
    engine::Node* getPanel() const;
    Button* buttonAt(int tag) const;
    LabelExtHTML* labelAt(int tag) const;

    // The message countdown of a type-0 dialog.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw() override {}
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    GamePopUp() = default;
    ~GamePopUp() override;

private:
    void buildPanel();
    void buildButtons(engine::Node* panel);
    void showButton(int tag, bool visible, const std::string& caption, const engine::Color3B& colour);

    float m_delayTime = 0;
    float m_messageDuration = kMessageDuration;
};
