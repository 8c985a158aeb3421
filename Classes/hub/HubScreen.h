#pragma once
// The thin base of a screen or panel the hub opens over its pages. It swallows every touch at its touch
// priority, so nothing under it takes a tap; its buttons sit at its control priority. It builds the two
// base layers, keeps the hub bars a panel gives back when it closes, and on destruction purges the effect
// cache and the textures nothing uses any more, as the screen asks. Nothing here fails; without a running
// hub the bar calls do nothing.

#include "engine/Geometry.h"
#include "engine/Scene.h"

class HubScreen : public engine::Layer {
public:
    struct Priorities {
        int touch;   // the swallowing layer
        int control; // the screen's buttons
    };
    // What the destructor purges: the effect cache and then the textures nothing uses any more, only the
    // effect cache, or nothing (a small popup over a screen that keeps its art).
    enum class Purge { kEffectsAndTextures, kEffects, kNothing };

    // The hub's three standing bars at once.
    static void setHubBars(bool horn, bool headline, bool operation);

    // ---- the panel block: a panel opened over another screen ----
    // A panel's own priority: its layer swallows at `value`, its buttons one step above.
    virtual int getMenuHandlerPriorityAsRewrite() const { return m_priorities.touch; }
    virtual void setMenuHandlerPriorityAsRewrite(int value) { m_priorities = Priorities{value, value - 1}; }
    virtual bool getHorn() const { return m_horn; }
    virtual void setHorn(bool value) { m_horn = value; }
    virtual bool getHeadline() const { return m_headline; }
    virtual void setHeadline(bool value) { m_headline = value; }
    virtual bool getOperation() const { return m_operation; }
    virtual void setOperation(bool value) { m_operation = value; }
    // Shows or hides the hub's bars now.
    void setfullScreen(bool horn, bool headline, bool operation);
    // The bars to give back on close.
    void setOriginal(bool horn, bool headline, bool operation);

    int touchPriority() const { return m_priorities.touch; }
    int controlPriority() const { return m_priorities.control; }

    void registerWithTouchDispatcher() override;
    // Claims every touch that reaches it.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

protected:
    explicit HubScreen(Priorities priorities, Purge purge = Purge::kEffectsAndTextures);
    ~HubScreen() override;

    // Layer::init, then the transparent full-window layer (tag 0) and the content layer (tag and z
    // `contentTag`, `heightCut` points lower than the window, its centre `lift` above the window's), then
    // touches on. False only when the layer cannot init.
    bool initWithBaseLayers(float heightCut, float lift, const engine::Color4B& colour, int contentTag);
    // Gives back the bars setOriginal kept.
    void restoreBars();

private:
    Priorities m_priorities;
    Purge m_purge;
    bool m_horn = false;
    bool m_headline = false;
    bool m_operation = false;
};
