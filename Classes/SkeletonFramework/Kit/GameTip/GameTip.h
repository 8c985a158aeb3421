#pragma once
// GameTip: a short-lived modal note, a framed rich-text box that swallows the touches reaching it (-128,
// so panels and popups above still work) and removes itself from its parent after the given seconds.
// The caller places it (usually centred in the hub's panel layer). Missing frame art leaves the text
// without its frame. Main thread only.

#include "engine/Scene.h"

#include <string>

class LabelExtHTML;

class GameTip : public engine::Layer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kHolderTag = 1;
    static constexpr int kBoxTag = 0;
    static constexpr int kLabelTag = 0;
    static constexpr float kBoxWidth = 200;
    static constexpr float kBoxHeight = 80;
    static constexpr float kTextWidth = 160;

    static GameTip* create();
    bool init() override;
    // Centred text; removes the tip after `seconds` (a second call replaces text and countdown).
    void gameInit(const std::string& text, float seconds);
    // The same with left-aligned text.
    void gameInit_Left(const std::string& text, float seconds);
    void onCountDown(float dt);
    void clearMemory() {}

    // The framed box, or null before gameInit.
    engine::Node* getBox() const;
    LabelExtHTML* getText() const;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    GameTip() = default;
    ~GameTip() override;

private:
    void build(const std::string& text, float seconds, int alignment);
};
