#pragma once
// The quick-select popup of the picker and the bag: a modal box of option buttons whose choice goes to
// its delegate by the option's index. It claims every touch at its priority while on stage.

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Touch.h"

#include <string>
#include <vector>

class GameAdditionExt;

class GameAdditionExtDelegate {
public:
    virtual ~GameAdditionExtDelegate() = default;
    virtual void onScreeningOptionCallback(GameAdditionExt*, int) {}
};

class GameAdditionExt : public engine::Node, public engine::TouchDelegate {
public:
    static constexpr int kBaseTag = 0;
    static constexpr int kCentreTag = 1;
    static constexpr int kBackgroundTag = 0;
    static constexpr int kBoxTag = 1;
    static constexpr int kStripTag = 1;
    static constexpr float kStripHeight = 120;

    // A zero-sized rect takes the window.
    GameAdditionExt(const engine::Rect& rect, int priority, bool swallow);
    static GameAdditionExt* create(const engine::Rect& rect, int priority, bool swallow);

    virtual int getMenuHandlerPriorityAsRewrite() const { return m_priority; }
    virtual void setMenuHandlerPriorityAsRewrite(int value) { m_priority = value; }
    virtual bool getInvalidTouchPriority() const { return m_swallow; }
    virtual void setInvalidTouchPriority(bool value) { m_swallow = value; }
    virtual GameAdditionExtDelegate* getGameAdditionExtDelegate() const { return m_delegate; }
    virtual void setGameAdditionExtDelegate(GameAdditionExtDelegate* value) { m_delegate = value; }
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

    void onEnter() override;
    void onExit() override;

    // n option buttons (tags 0 to n - 1) with the option images; the texts and user data are not shown.
    void makeScreeningMenu(char n, const char* title, const std::vector<std::string>& texts,
                           const std::vector<std::string>& images, const std::vector<int>& userData);
    void onSecnodMenuCallback(engine::Object* sender);
    void onCloseCallback(engine::Object* sender);
    // The option button with that index, or null.
    engine::Node* optionButton(int index) const;

private:
    int m_priority = -128;
    bool m_swallow = true;
    GameAdditionExtDelegate* m_delegate = nullptr;
};
