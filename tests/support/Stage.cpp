/*
 * Drives the engine's shared Director from a test, with time that moves only as frames are run.
 * Stage keeps no state of its own: each call goes to the current Director, so a second Stage would
 * reset the first one's engine. Input calls deliver touches at once, and only run(), frame(),
 * advance() and drag() run the main loop.
 */
#include "support/Stage.h"

#include "engine/EngineReset.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"

#include <cmath>

namespace test_support {

using namespace engine;

Stage::Stage(float windowWidth, float windowHeight, float designWidth, float designHeight) {
    Director::purge();
    NotificationCenter::purge();
    clearLogRecord();
    Director* d = Director::getInstance();
    d->getClock().setVirtual(true);
    d->setFrameSize(windowWidth, windowHeight);
    // Both sizes must be positive; a zero in either one leaves the design resolution unset.
    if (designWidth > 0 && designHeight > 0)
        d->setDesignResolutionSize(designWidth, designHeight, ResolutionPolicy::NoBorder);
    d->setContentScaleFactor(2.0f);
    d->setAnimationInterval(1.0 / 30);
}

Stage::~Stage() {
    purgeEngineState(true);
}

Director* Stage::director() const {
    return Director::getInstance();
}

void Stage::run(Scene* scene) {
    Director* d = director();
    if (d->getRunningScene())
        d->replaceScene(scene);
    else
        d->runWithScene(scene);
    frame();
}

void Stage::frame(double dt) {
    // The clock moves before the loop runs, so the frame already sees the new time.
    director()->getClock().advance(dt);
    director()->mainLoop();
}

void Stage::advance(double seconds) {
    constexpr double kStep = 1.0 / 30;
    // Count whole frames first so float error never adds a stray frame.
    long frames = std::lround(std::floor(seconds / kStep + 1e-9));
    for (long i = 0; i < frames; ++i)
        frame(kStep);
    // For 0.05 s one whole frame runs and about 0.0167 s is left for a shorter one. A remainder up
    // to 1e-9, or slightly negative after the rounding above, is dropped.
    double rest = seconds - frames * kStep;
    if (rest > 1e-9)
        frame(rest);
}

double Stage::now() const {
    return director()->getClock().now();
}

Point Stage::toView(const Point& p) const {
    return director()->convertToUI(p);
}

void Stage::touchDown(const Point& p, int id) {
    Point v = toView(p);
    director()->handleTouchBegin(id, v.x, v.y);
}
void Stage::touchMove(const Point& p, int id) {
    Point v = toView(p);
    director()->handleTouchMove(id, v.x, v.y);
}
void Stage::touchUp(const Point& p, int id) {
    Point v = toView(p);
    director()->handleTouchEnd(id, v.x, v.y);
}
void Stage::touchCancel(const Point& p, int id) {
    Point v = toView(p);
    director()->handleTouchCancel(id, v.x, v.y);
}

void Stage::tap(const Point& p) {
    touchDown(p);
    touchUp(p);
}

void Stage::drag(const Point& from, const Point& to, int steps) {
    touchDown(from);
    for (int i = 1; i <= steps; ++i) {
        // With 5 steps from x = 0 to x = 100 the moves land at 20, 40, 60, 80 and 100, so the last
        // one is already at the release point. Zero steps give a plain down and up.
        float f = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(from + (to - from) * f);
        frame();
    }
    touchUp(to);
}

void Stage::pressBack() {
    director()->handleKeyBack();
}
void Stage::pressMenu() {
    director()->handleKeyMenu();
}

} // namespace test_support
