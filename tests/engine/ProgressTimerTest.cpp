/*
 * Checks how a ProgressTimer's percentage moves under actions and which part of its sprite it
 * shows. Timed tests step the stage clock and read the percentage; the geometry test reduces the
 * triangles to a total area and a bounding box, so it does not depend on how the shape is split.
 */
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

Sprite* makeSquareSprite() {
    std::vector<unsigned char> pixels(40 * 40 * 4, 255);
    auto* texture = new Texture2D();
    texture->initWithRGBA(pixels.data(), 40, 40, true);
    texture->autorelease();
    return Sprite::createWithTexture(texture, Rect(0, 0, 20, 20));
}

// Sums half the absolute cross product per triangle, so winding does not matter but overlaps count
// twice. For (0,0), (20,0), (20,20) it is 20 × 20 / 2 = 200.
float area(const std::vector<V2F_C4B_T2F>& tris) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        Point a = tris[i].vertices, b = tris[i + 1].vertices, c = tris[i + 2].vertices;
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

// Starts inside out so that the first vertex sets all four limits; the list must not be empty.
Rect bounds(const std::vector<V2F_C4B_T2F>& tris) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const V2F_C4B_T2F& v : tris) {
        x0 = std::min(x0, v.vertices.x);
        y0 = std::min(y0, v.vertices.y);
        x1 = std::max(x1, v.vertices.x);
        y1 = std::max(y1, v.vertices.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool nearRect(const Rect& a, const Rect& b) {
    return std::abs(a.origin.x - b.origin.x) < 1e-3f && std::abs(a.origin.y - b.origin.y) < 1e-3f &&
           std::abs(a.size.width - b.size.width) < 1e-3f && std::abs(a.size.height - b.size.height) < 1e-3f;
}

TEST(ProgressTimer, ProgressToRunsThePercentage) {
    test_support::Stage stage;
    ProgressTimer* timer = ProgressTimer::create(makeSquareSprite());
    Scene* scene = Scene::create();
    scene->addChild(timer);
    stage.run(scene);
    timer->runAction(ProgressTo::create(1.0f, 80));
    stage.advance(0.5);
    EXPECT_NEAR(timer->getPercentage(), 40, 80.0 / 30 + 1e-3); // within a frame of the middle
    // Takes the total to 1.1 s, past the end of the one-second action, where the value must be
    // exact.
    stage.advance(0.6);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80);

    // Reversed, the action runs from 50 to 100: the middle is 75, and a frame of 1/30 s moves it
    // by about 1.67.
    timer->runAction(ProgressFromTo::create(1.0f, 100, 50)->reverse());
    stage.advance(0.5);
    EXPECT_NEAR(timer->getPercentage(), 75, 50.0 / 30 + 1e-3);
    stage.advance(0.6);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);

    timer->setPercentage(140);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-3);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
}

// The sprite is 20 × 20 points: areas and boxes are in those units.
TEST(ProgressTimer, VisiblePartMatchesTheType) {
    test_support::Stage stage;
    struct Case {
        ProgressTimerType type;
        Point midpoint;
        Point rate;
        bool reverse;
        float percent;
        float area;
        Rect box;
    };
    // Radial progress starts at the top and turns clockwise: 12.5 % is 45°, the triangle from the
    // centre to the top right corner, 10 × 10 / 2 = 50. From midpoint (0, 0) the same angle cuts
    // the square in half, 200. A bar at 30 % is 6 × 20 = 120, and reversed it starts at x = 14.
    // With both rates at 1, 50 % shrinks both sides to 10 around the middle.
    const Case cases[] = {
        {ProgressTimerType::Radial, {0.5f, 0.5f}, {1, 1}, false, 0, 0, RectZero},
        {ProgressTimerType::Radial, {0.5f, 0.5f}, {1, 1}, false, 12.5f, 50, {10, 10, 10, 10}},
        {ProgressTimerType::Radial, {0.5f, 0.5f}, {1, 1}, false, 25, 100, {10, 10, 10, 10}},
        {ProgressTimerType::Radial, {0.5f, 0.5f}, {1, 1}, true, 25, 100, {0, 10, 10, 10}},
        {ProgressTimerType::Radial, {0.5f, 0.5f}, {1, 1}, false, 75, 300, {0, 0, 20, 20}},
        {ProgressTimerType::Radial, {0.5f, 0.5f}, {1, 1}, false, 100, 400, {0, 0, 20, 20}},
        {ProgressTimerType::Radial, {0, 0}, {1, 1}, false, 100, 400, {0, 0, 20, 20}},
        {ProgressTimerType::Radial, {0, 0}, {1, 1}, false, 12.5f, 200, {0, 0, 20, 20}},
        {ProgressTimerType::Bar, {0, 0.5f}, {1, 0}, false, 30, 120, {0, 0, 6, 20}},
        {ProgressTimerType::Bar, {0, 0.5f}, {1, 0}, true, 30, 120, {14, 0, 6, 20}},
        {ProgressTimerType::Bar, {0.5f, 0}, {0, 1}, false, 50, 200, {0, 0, 20, 10}},
        {ProgressTimerType::Bar, {0.5f, 0.5f}, {1, 1}, false, 50, 100, {5, 5, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.type == ProgressTimerType::Bar ? "bar " : "radial ") << c.percent
                                          << (c.reverse ? " reversed" : ""));
        ProgressTimer* timer = ProgressTimer::create(makeSquareSprite());
        timer->setType(c.type);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseProgress(c.reverse);
        timer->setPercentage(c.percent);
        std::vector<V2F_C4B_T2F> tris = timer->getTriangles();
        EXPECT_NEAR(area(tris), c.area, 1e-2);
        // At 0 % there may be no triangles, and bounds() needs at least one vertex.
        if (!tris.empty()) {
            EXPECT_TRUE(nearRect(bounds(tris), c.box));
        }
    }
}

TEST(ProgressTimer, NullSpriteAndForeignTargets) {
    test_support::Stage stage;
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    Node* node = Node::create();
    // A plain Node has no percentage; the check is that starting and updating the action on it
    // does no harm.
    ProgressTo* to = ProgressTo::create(1, 50);
    to->startWithTarget(node);
    to->update(0.5f);
}

} // namespace
