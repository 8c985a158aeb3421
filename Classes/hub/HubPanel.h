#pragma once
// The base of the modal panels laid over a screen: the list panels (the information panel, the reward
// centre, the letter) and the mode screens' popups. Its opener sets its touch priority, which it swallows
// at (its buttons one step above), and the hub bars it shows while up and gives back when it closes. On
// destruction it purges the effect cache and, unless told to keep them, the textures nothing uses any
// more. Nothing here fails; without a running hub the bar calls do nothing.

#include "engine/Scene.h"

class HubPanel : public engine::Layer {
public:
    ~HubPanel() override;

    virtual int getMenuHandlerPriorityAsRewrite() const { return m_menuHandlerPriorityAsRewrite; }
    virtual void setMenuHandlerPriorityAsRewrite(int value) { m_menuHandlerPriorityAsRewrite = value; }
    virtual bool getHorn() const { return m_horn; }
    virtual void setHorn(bool value) { m_horn = value; }
    virtual bool getHeadline() const { return m_headline; }
    virtual void setHeadline(bool value) { m_headline = value; }
    virtual bool getOperation() const { return m_operation; }
    virtual void setOperation(bool value) { m_operation = value; }

    // Shows or hides the hub's three bars now.
    void setfullScreen(bool horn, bool headline, bool operation);
    // The bars closing gives back.
    void setOriginal(bool horn, bool headline, bool operation);

    void registerWithTouchDispatcher() override;
    // Modal: every touch that reaches it is its own.
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

protected:
    enum class Textures { kPurgeUnused, kKeep };

    // `name` is the class's, for the destructor's log line.
    explicit HubPanel(const char* name, Textures textures = Textures::kPurgeUnused);

    int buttonPriority() const { return m_menuHandlerPriorityAsRewrite - 1; }
    // Gives back the bars setOriginal kept.
    void restoreBars();
    // Empties the panel and takes it off the tree; safe from its own buttons and actions.
    void closeNow();
    // restoreBars, then closeNow.
    void closeRestoringBars();

    // Read by the panels' builders where they lay their controls.
    int m_menuHandlerPriorityAsRewrite = -128;
    bool m_horn = false;
    bool m_headline = false;
    bool m_operation = false;

private:
    const char* m_name;
    Textures m_textures;
};
