#pragma once
// Test stage: boots the director at a window size on a virtual clock, runs frames at 1/30 s,
// and sends taps, drags and keys in design space. Its destructor tears every engine singleton
// down, so each test starts clean.

#include "engine/Director.h"
#include "engine/Geometry.h"

#include <string>

namespace engine {
class Scene;
}

namespace test_support {

class Stage {
public:
    // Window in pixels; design size in points (0 × 0: the window size) with the no-border policy.
    explicit Stage(float windowWidth = 640, float windowHeight = 960, float designWidth = 320,
                   float designHeight = 480);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    engine::Director* director() const;
    // Runs a scene and one frame so it is on stage.
    void run(engine::Scene* scene);
    // One frame of dt seconds of virtual time.
    void frame(double dt = 1.0 / 30);
    // Frames of 1/30 s until `seconds` have passed (the last step is shortened to land exactly).
    void advance(double seconds);
    double now() const;

    // Touch input in design-space points (y up).
    void touchDown(const engine::Point& p, int id = 0);
    void touchMove(const engine::Point& p, int id = 0);
    void touchUp(const engine::Point& p, int id = 0);
    void touchCancel(const engine::Point& p, int id = 0);
    void tap(const engine::Point& p);
    // Down at `from`, moves in `steps` even steps (one frame each), up at `to`.
    void drag(const engine::Point& from, const engine::Point& to, int steps = 5);
    void pressBack();
    void pressMenu();

private:
    engine::Point toView(const engine::Point& p) const;
};

} // namespace test_support
