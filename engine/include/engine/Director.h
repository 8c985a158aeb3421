#pragma once
// Owns the running scene, the clock, the scheduler, the action manager and the input
// dispatchers, and runs one frame per mainLoop() call: main-thread queue, scheduler, scene
// switch, drawing (only when asked), autorelease pool drain.

#include "engine/Clock.h"
#include "engine/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Scene;
class Scheduler;
class ActionManager;
class TouchDispatcher;
class KeypadDispatcher;
class Touch;
class FrameBuffer;
class Renderer;

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll };

class Director {
public:
    static Director* getInstance();
    // Ends the running scene and frees every engine singleton's state (tests, host shutdown).
    static void purge();

    Clock& getClock() { return m_clock; }
    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager; }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return m_keypadDispatcher.get(); }

    // ---- scenes ----
    // The scene becomes the running one at the next frame.
    void runWithScene(Scene* scene);
    // The old scene exits and is released at the next frame, before that frame is drawn.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return m_runningScene; }
    // The running scene leaves and is released at the next frame; the loop then ends.
    void end();
    bool isEnded() const { return m_ended; }

    // ---- frame loop ----
    void mainLoop();
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    // While stopped, mainLoop() does nothing; restarting does not replay the stopped time.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    unsigned int getTotalFrames() const { return m_totalFrames; }
    float getDeltaTime() const { return m_deltaTime; }
    // Draw the next frame(s); off by default so tests and headless runs stay fast.
    void setDrawingEnabled(bool on) { m_drawing = on; }
    // Frame statistics are not drawn here; the flag is kept for the game's set-up.
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }
    bool isDrawingEnabled() const { return m_drawing; }
    // Called with the scene after a frame is drawn (the host saves screenshots here).
    void setDrawHook(std::function<void(Scene*)> hook) { m_drawHook = std::move(hook); }
    // The frame buffer (window pixels) and its renderer; drawn only while drawing is enabled.
    FrameBuffer* getFrameBuffer() const { return m_frameBuffer.get(); }
    Renderer* getRenderer() const { return m_renderer.get(); }
    // Draws the running scene now, whatever the drawing switch says.
    void drawFrame();
    // Missing images and frames become labelled placeholders instead of failing (host only).
    void setPlaceholderArtEnabled(bool on) { m_placeholderArt = on; }
    bool isPlaceholderArtEnabled() const { return m_placeholderArt; }

    // ---- display ----
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return m_contentScale; }
    // Window size in pixels.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size (points).
    Size getWinSize() const { return m_designSize; }
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // Frame pixels per design point.
    float getViewScale() const { return m_scaleX; }
    // Window pixel (y down) to design space (y up) and back.
    Point convertToGL(const Point& view) const;
    Point convertToUI(const Point& gl) const;

    // ---- input from the platform (window pixels, y down) ----
    void handleTouchBegin(int id, float viewX, float viewY);
    void handleTouchMove(int id, float viewX, float viewY);
    void handleTouchEnd(int id, float viewX, float viewY);
    void handleTouchCancel(int id, float viewX, float viewY);
    void handleKeyBack();
    void handleKeyMenu();

private:
    Director();
    Touch* touchFor(int id, float viewX, float viewY, bool create);
    void finishTouch(int id, float viewX, float viewY, bool cancelled);
    ~Director();
    void setNextScene();
    void updateViewport();

    Clock m_clock;
    std::unique_ptr<Scheduler> m_scheduler;
    ActionManager* m_actionManager = nullptr;
    std::unique_ptr<TouchDispatcher> m_touchDispatcher;
    std::unique_ptr<KeypadDispatcher> m_keypadDispatcher;

    std::vector<Touch*> m_touches;
    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    std::vector<Scene*> m_sceneStack;
    bool m_sendCleanupToScene = false;
    bool m_purgePending = false;
    bool m_ended = false;

    bool m_paused = false;
    bool m_animating = true;
    bool m_nextDeltaZero = true;
    bool m_drawing = false;
    double m_lastTime = 0;
    double m_animationInterval = 1.0 / 60;
    float m_deltaTime = 0;
    unsigned int m_totalFrames = 0;
    std::function<void(Scene*)> m_drawHook;
    std::unique_ptr<FrameBuffer> m_frameBuffer;
    std::unique_ptr<Renderer> m_renderer;
    bool m_placeholderArt = false;
    bool m_displayStats = false;

    float m_contentScale = 1;
    Size m_frameSize{320, 480};
    Size m_designSize{320, 480};
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
    bool m_designSet = false;
    float m_scaleX = 1, m_scaleY = 1;
    Rect m_viewport{0, 0, 320, 480};
};

} // namespace engine
