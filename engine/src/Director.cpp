/*
 * Drives the engine: owns the scene stack, the scheduler, the action manager, the input
 * dispatchers and the renderer, and advances them one frame per mainLoop() call. Scene requests
 * only fill m_nextScene; the switch happens inside the frame, after the scheduler's update and
 * before drawing. The stack, m_nextScene and m_runningScene each hold a reference of their own to
 * a scene. Ending works the same way: end() sets a flag that the next mainLoop() acts on, while
 * purge() tears everything down at once.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>

namespace engine {

namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director)
        g_director = new Director();
    return g_director;
}

void Director::purge() {
    if (!g_director)
        return;
    // The HTTP worker hands responses to the scheduler: stop it before the scheduler goes.
    HttpClient::destroyInstance();
    Director* d = g_director;
    // The running scene leaves while g_director and the managers still exist, because its exit and
    // cleanup callbacks may use them.
    if (d->m_runningScene) {
        d->m_runningScene->onExitTransitionDidStart();
        d->m_runningScene->onExit();
        d->m_runningScene->cleanup();
        d->m_runningScene->release();
    }
    for (Scene* s : d->m_sceneStack)
        s->release();
    d->m_sceneStack.clear();
    d->m_runningScene = nullptr;
    if (d->m_nextScene) {
        d->m_nextScene->release();
        d->m_nextScene = nullptr;
    }
    // Draining before and after the managers are emptied frees both the objects left over from the
    // scenes and those autoreleased by the removals.
    PoolManager::drain();
    d->m_scheduler->unscheduleAll();
    d->m_actionManager->removeAllActions();
    d->m_touchDispatcher->removeAllDelegates();
    d->m_keypadDispatcher->removeAllDelegates();
    PoolManager::drain();
    g_director = nullptr;
    delete d;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()), m_actionManager(new ActionManager()),
      m_touchDispatcher(std::make_unique<TouchDispatcher>()), m_keypadDispatcher(std::make_unique<KeypadDispatcher>()) {
    // Actions are stepped by the scheduler, so pausing the director stops them too. The lambda
    // holds a bare pointer, which is why the destructor unschedules before it releases the
    // manager.
    m_scheduler->scheduleUpdate(m_actionManager, kPrioritySystem, false,
                                [am = m_actionManager](float dt) { am->update(dt); });
}

Director::~Director() {
    // The renderer was built on the frame buffer's bare pointer, so it goes first.
    m_renderer.reset();
    m_frameBuffer.reset();
    for (Touch* t : m_touches)
        t->release();
    m_scheduler->unscheduleAll();
    m_touchDispatcher.reset();
    m_keypadDispatcher.reset();
    m_actionManager->release();
    m_scheduler.reset();
}

// ---- scenes ----

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("engine: Director::runWithScene(null) ignored");
        return;
    }
    if (m_runningScene || m_nextScene) {
        log("engine: Director::runWithScene: a scene is already running; hint: use replaceScene");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
    startAnimation();
}

void Director::pushScene(Scene* scene) {
    if (!scene)
        return;
    // The scene being covered will be resumed later, so it gets its exit calls but no cleanup().
    m_sendCleanupToScene = false;
    // Two references: this one belongs to the stack, the second to m_nextScene.
    scene->retain();
    m_sceneStack.push_back(scene);
    scene->retain();
    // A scene requested earlier in the same frame is dropped without having been entered; the last
    // request wins.
    if (m_nextScene)
        m_nextScene->release();
    m_nextScene = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("engine: Director::replaceScene(null) ignored");
        return;
    }
    if (m_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    m_sendCleanupToScene = true;
    scene->retain();
    // Only the stack's reference to the old scene is dropped. If it is running, m_runningScene
    // keeps it alive until setNextScene().
    m_sceneStack.back()->release();
    m_sceneStack.back() = scene;
    scene->retain();
    if (m_nextScene)
        m_nextScene->release();
    m_nextScene = scene;
}

void Director::popScene() {
    if (m_sceneStack.empty())
        return;
    m_sceneStack.back()->release();
    m_sceneStack.pop_back();
    // Popping the last scene ends the run instead of leaving an empty stage.
    if (m_sceneStack.empty()) {
        end();
        return;
    }
    m_sendCleanupToScene = true;
    Scene* next = m_sceneStack.back();
    next->retain();
    if (m_nextScene)
        m_nextScene->release();
    m_nextScene = next;
}

void Director::end() {
    // Only a flag, so a scene may call this from its own callback without being destroyed while
    // that code runs.
    m_purgePending = true;
}

void Director::setNextScene() {
    Scene* next = m_nextScene;
    // Cleared before the callbacks, so a scene change requested from onExit() or onEnter() is kept
    // and applied in the next frame.
    m_nextScene = nullptr;
    Scene* old = m_runningScene;
    // Happens when a scene is pushed and popped within one frame: the running scene is requested
    // again. It carries on without exit or enter calls, and the extra reference is given back.
    if (old == next) {
        next->release();
        return;
    }
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (m_sendCleanupToScene)
            old->cleanup();
    }
    m_runningScene = next; // keeps the reference taken when it was scheduled
    // The old scene is released only after its exit calls and after m_runningScene points to the
    // new one.
    if (old)
        old->release();
    m_runningScene->onEnter();
    m_runningScene->onEnterTransitionDidFinish();
}

// ---- frame loop ----

void Director::mainLoop() {
    if (m_ended)
        return;
    // Tested before m_animating, so a pending end is carried out even while animation is stopped.
    if (m_purgePending) {
        m_purgePending = false;
        if (m_runningScene) {
            m_runningScene->onExitTransitionDidStart();
            m_runningScene->onExit();
            m_runningScene->cleanup();
            m_runningScene->release();
            m_runningScene = nullptr;
        }
        for (Scene* s : m_sceneStack)
            s->release();
        m_sceneStack.clear();
        PoolManager::drain();
        m_ended = true;
        return;
    }
    if (!m_animating)
        return;

    double now = m_clock.now();
    // The first frame after a start or resume gets a delta of 0, so the idle time does not reach
    // the scheduler as one big step.
    if (m_nextDeltaZero) {
        m_deltaTime = 0;
        m_nextDeltaZero = false;
    } else {
        // Never negative, even if the clock reports an earlier time than in the last frame.
        m_deltaTime = static_cast<float>(std::max(0.0, now - m_lastTime));
    }
    m_lastTime = now;

    // Queued main-thread work runs even while paused; only the scheduler's update is held back.
    m_scheduler->runMainThreadQueue();
    if (!m_paused)
        m_scheduler->update(m_deltaTime);
    if (m_nextScene)
        setNextScene();
    if (m_drawing)
        drawFrame();
    ++m_totalFrames;
    // Objects autoreleased during the frame stay valid until here, after drawing.
    PoolManager::drain();
}

void Director::drawFrame() {
    if (!m_runningScene)
        return;
    int w = static_cast<int>(m_frameSize.width);
    int h = static_cast<int>(m_frameSize.height);
    if (!m_frameBuffer)
        m_frameBuffer = std::make_unique<FrameBuffer>(w, h);
    // Resized in place, so the pointer held by the renderer stays valid.
    if (m_frameBuffer->width() != w || m_frameBuffer->height() != h)
        m_frameBuffer->resize(w, h);
    if (!m_renderer)
        m_renderer = std::make_unique<Renderer>(m_frameBuffer.get());
    m_renderer->beginFrame(Color4B{0, 0, 0, 255});
    m_runningScene->visit();
    m_renderer->endFrame();
    if (m_drawHook)
        m_drawHook(m_runningScene);
}

void Director::pause() {
    m_paused = true;
}

void Director::resume() {
    if (!m_paused)
        return;
    m_paused = false;
    m_nextDeltaZero = true;
}

void Director::stopAnimation() {
    m_animating = false;
}

void Director::startAnimation() {
    // Before the first frame is counted the call goes through even if m_animating is already set,
    // so that frame starts with a delta of 0.
    if (m_animating && m_totalFrames > 0)
        return;
    m_animating = true;
    m_nextDeltaZero = true;
}

// ---- input ----

Touch* Director::touchFor(int id, float viewX, float viewY, bool create) {
    Touch* touch = nullptr;
    for (Touch* t : m_touches)
        if (t->getID() == id)
            touch = t;
    if (!touch && create) {
        touch = new Touch();
        m_touches.push_back(touch);
    }
    if (touch)
        touch->setTouchInfo(id, Point(viewX, viewY), convertToGL(Point(viewX, viewY)));
    return touch;
}

void Director::handleTouchBegin(int id, float viewX, float viewY) {
    // The platform may reuse an id whose end never arrived. Cancelling the old touch gives its
    // listeners a proper finish before the new one begins.
    if (touchFor(id, viewX, viewY, false)) {
        log("engine: touch %d began twice; the first is cancelled", id);
        finishTouch(id, viewX, viewY, true);
    }
    Touch* t = touchFor(id, viewX, viewY, true);
    m_touchDispatcher->touchesBegan({t});
}

void Director::handleTouchMove(int id, float viewX, float viewY) {
    if (Touch* t = touchFor(id, viewX, viewY, false))
        m_touchDispatcher->touchesMoved({t});
}

void Director::finishTouch(int id, float viewX, float viewY, bool cancelled) {
    Touch* t = touchFor(id, viewX, viewY, false);
    if (!t)
        return;
    if (cancelled)
        m_touchDispatcher->touchesCancelled({t});
    else
        m_touchDispatcher->touchesEnded({t});
    // Removed only after the dispatch, so the listeners still receive a live Touch.
    std::erase(m_touches, t);
    t->release();
}

void Director::handleTouchEnd(int id, float viewX, float viewY) {
    finishTouch(id, viewX, viewY, false);
}
void Director::handleTouchCancel(int id, float viewX, float viewY) {
    finishTouch(id, viewX, viewY, true);
}
void Director::handleKeyBack() {
    m_keypadDispatcher->dispatchKeypad(KeypadDispatcher::Key::Back);
}
void Director::handleKeyMenu() {
    m_keypadDispatcher->dispatchKeypad(KeypadDispatcher::Key::Menu);
}

// ---- display ----

void Director::setContentScaleFactor(float scale) {
    if (scale <= 0) {
        log("engine: Director::setContentScaleFactor(%f) ignored", scale);
        return;
    }
    m_contentScale = scale;
}

void Director::setFrameSize(float width, float height) {
    m_frameSize = {width, height};
    // Until a design size is set it follows the frame, which makes both scales 1.
    if (!m_designSet)
        m_designSize = m_frameSize;
    updateViewport();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        log("engine: Director::setDesignResolutionSize(%f, %f) ignored", width, height);
        return;
    }
    m_designSize = {width, height};
    m_designSet = true;
    m_policy = policy;
    updateViewport();
}

// Fits the design area to the frame and centres it. With a 400x300 design in a 1000x600 frame the
// raw scales are 2.5 and 2. NoBorder takes 2.5, giving a 1000x750 viewport at y -75, cropped above
// and below. ShowAll takes 2, giving 800x600 at x 100, with bars at the sides. Other policies keep
// both scales and fill the frame.
void Director::updateViewport() {
    m_scaleX = m_frameSize.width / m_designSize.width;
    m_scaleY = m_frameSize.height / m_designSize.height;
    if (m_policy == ResolutionPolicy::NoBorder)
        m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
    else if (m_policy == ResolutionPolicy::ShowAll)
        m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
    float w = m_designSize.width * m_scaleX;
    float h = m_designSize.height * m_scaleY;
    m_viewport = Rect((m_frameSize.width - w) / 2, (m_frameSize.height - h) / 2, w, h);
}

Size Director::getWinSizeInPixels() const {
    return {m_designSize.width * m_contentScale, m_designSize.height * m_contentScale};
}

Size Director::getVisibleSize() const {
    if (m_policy != ResolutionPolicy::NoBorder)
        return m_designSize;
    // Continuing the NoBorder example, 1000x600 divided by 2.5 leaves 400x240 of the design
    // visible.
    return {m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY};
}

Point Director::getVisibleOrigin() const {
    if (m_policy != ResolutionPolicy::NoBorder)
        return {};
    Size v = getVisibleSize();
    // The cropped part is split evenly: (300 - 240) / 2 puts the visible origin at (0, 30).
    return {(m_designSize.width - v.width) / 2, (m_designSize.height - v.height) / 2};
}

Point Director::convertToGL(const Point& view) const {
    // View coordinates grow downwards and design coordinates upwards, so y is flipped first. In
    // the NoBorder example the view's top left (0, 0) becomes (0, (600 + 75) / 2.5), that is (0,
    // 270).
    float yUp = m_frameSize.height - view.y;
    return {(view.x - m_viewport.origin.x) / m_scaleX, (yUp - m_viewport.origin.y) / m_scaleY};
}

// Exact inverse of convertToGL(), apart from rounding: scale, shift by the viewport, then flip y.
Point Director::convertToUI(const Point& gl) const {
    float x = gl.x * m_scaleX + m_viewport.origin.x;
    float yUp = gl.y * m_scaleY + m_viewport.origin.y;
    return {x, m_frameSize.height - yUp};
}

} // namespace engine
