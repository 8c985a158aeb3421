#pragma once
// GameGc: the wait overlay a screen puts up while it waits for the reply with a given action ID. A dimmed
// full-window layer over the running scene (z and tag 20000) with a looping wait animation; it swallows
// every touch at -134. Every dismissal destroys it and the next show builds a new one; after 60 one-second
// ticks of unscaled time (a battle's time scale does not shorten it) without its reply it takes itself down and logs
// "服务器延迟-----------". getInstance answers null only when the layer cannot be built; show without a running scene
// does nothing. Main thread only.

#include "engine/Scene.h"

class WaitOverlay;

class GameGc : public engine::Layer {
public:
    static constexpr int kZOrder = 20000;
    static constexpr int kTag = 20000;
    static constexpr int kTouchPriority = -134;
    static constexpr int kTimeoutTicks = 60;

    // The overlay, built when none exists (not shown yet).
    static GameGc* getInstance();
    // Drops the overlay whether shown or not (tests).
    static void purgeInstance();
    // show and the dismissals as the link's wait-overlay seam (registered at launch).
    static WaitOverlay* waitOverlay();

    // Puts the overlay over the running scene, now waiting for actionId (an earlier ID is forgotten).
    static void show(int actionId);
    // Dismisses it when actionId is the awaited one or force is set.
    static void disappear(int actionId, bool force);
    // Dismisses it whatever it waits for.
    static void disappear();
    static bool isShow();

    int getanID() const { return m_anID; }
    void setanID(int id) { m_anID = id; }
    int getalertCount() const { return m_alertCount; }
    void setalertCount(int count) { m_alertCount = count; }

    bool init() override;
    // Every frame; counts the one-second ticks of unscaled time.
    void update(float dt) override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    GameGc() = default;
    ~GameGc() override;

    static GameGc* existing();
    void attach(int actionId);
    // Takes the overlay down and frees it: nothing may touch this object afterwards.
    void dismiss();
    void buildWaitArt();
    void startWaitAnimation();

    bool m_shown = false;
    int m_anID = 0;
    int m_alertCount = 0;
    float m_unscaledSeconds = 0;
};
