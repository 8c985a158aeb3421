#pragma once
// The palace's sweep popup: counts the sweep's remaining time down every second and removes itself at
// 0 (the server is not told); cancel asks the server to stop the sweep, return goes to the home page.
// Modal: it swallows every touch at its own priority.

#include "hub/HubPanel.h"

#include <string>

class GameUndergroundPalaceExt : public HubPanel {
public:
    static constexpr int kShadeTag = 0;
    static constexpr int kContentTag = 1;
    static constexpr int kSweepTag = 2;
    // Children of the sweep layer.
    static constexpr int kBackTag = 0;
    static constexpr int kCancelTag = 1;
    static constexpr int kReturnTag = 2;
    static constexpr int kCountDownTag = 3;
    static constexpr int kFloorLineTag = 4;
    static constexpr int kSweepingTag = 5;
    // Children of the countdown node.
    static constexpr int kCountDownTextTag = 1;
    static constexpr int kCountDownDigitsTag = 2;

    static GameUndergroundPalaceExt* create();
    GameUndergroundPalaceExt();
    ~GameUndergroundPalaceExt() override;

    bool init() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    virtual int getSecondsCommon() const { return m_secondsCommon; }
    virtual void setSecondsCommon(int value) { m_secondsCommon = value; }

    void sweepLayer(std::string& name, int seconds);
    void setSweepLayer(std::string& name, int seconds);
    void onCancelCallback(engine::Object* sender);
    void onReturnscallback(engine::Object* sender);
    void onCommonCountDown(float dt);

private:
    engine::Node* sweep() const { return getChildByTag(kSweepTag); }

    int m_secondsCommon = 0;
};
