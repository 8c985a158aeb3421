#pragma once
// The palace's sweep popup: counts the sweep's remaining time down every second and removes itself at
// 0 (the server is not told); cancel asks the server to stop the sweep, return goes to the home page.
// Modal: it swallows every touch at its own priority.

#include "engine/Scene.h"

#include <string>

class GameUndergroundPalaceExt : public engine::Layer {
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
    ~GameUndergroundPalaceExt() override;

    bool init() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

    virtual int getMenuHandlerPriorityAsRewrite() const { return m_menuPriority; }
    virtual void setMenuHandlerPriorityAsRewrite(int value) { m_menuPriority = value; }
    virtual bool getHorn() const { return m_horn; }
    virtual void setHorn(bool value) { m_horn = value; }
    virtual bool getHeadline() const { return m_headline; }
    virtual void setHeadline(bool value) { m_headline = value; }
    virtual bool getOperation() const { return m_operation; }
    virtual void setOperation(bool value) { m_operation = value; }
    virtual int getSecondsCommon() const { return m_secondsCommon; }
    virtual void setSecondsCommon(int value) { m_secondsCommon = value; }

    void sweepLayer(std::string& name, int seconds);
    void setSweepLayer(std::string& name, int seconds);
    void onCancelCallback(engine::Object* sender);
    void onReturnscallback(engine::Object* sender);
    void onCommonCountDown(float dt);

private:
    engine::Node* sweep() const { return getChildByTag(kSweepTag); }

    int m_menuPriority = -128;
    bool m_horn = false;
    bool m_headline = false;
    bool m_operation = false;
    int m_secondsCommon = 0;
};
