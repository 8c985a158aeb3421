/*
 * Runs particle systems from plist fixtures and from code, mostly by calling update or advancing
 * the stage by set times and then looking at particle counts and triangle vertices. Expected
 * numbers follow from emission rate, life and duration: a system emits for its duration, its
 * particles live on for their life, and then it may leave its parent. Other tests cover broken
 * input, seeds, position types, circling motion and which systems a batch accepts.
 */
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kSprites = std::string(KESTREL_SOURCE_DIR) + "/tests/engine/fixtures/sprites/";

// The corners bl and tr are opposite, so their mean is the centre even for a turned quad. Particle
// n starts at vertex 6 * n, and the caller must make sure it exists, since the index is not
// checked.
Point centreOf(const std::vector<V2F_C4B_T2F>& tris, std::size_t particle) {
    // Two triangles per particle: bl, br, tr, bl, tr, tl; the centre is halfway along bl-tr.
    const V2F_C4B_T2F* v = &tris[particle * 6];
    return (v[0].vertices + v[2].vertices) * 0.5f;
}

TEST(ParticleSystem, ReadsTheDesignerPlist) {
    test_support::Stage stage;
    ParticleSystemQuad* burst = ParticleSystemQuad::create(kSprites + "burst.plist");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getTotalParticles(), 20u);
    EXPECT_FLOAT_EQ(burst->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(burst->getEmissionRate(), 20.0f); // max / life
    EXPECT_EQ(burst->getEmitterMode(), ParticleEmitterMode::Gravity);
    EXPECT_TRUE(burst->getGravity().equals(Point(0, -100)));
    EXPECT_EQ(burst->getBlendFunc(), kBlendAdditive);
    EXPECT_FLOAT_EQ(burst->getEndSize(), kParticleStartSizeEqualToEndSize);
    ASSERT_NE(burst->getTexture(), nullptr); // textureFileName, next to the plist
    EXPECT_EQ(burst->getTexture()->getPixelsWide(), 32);

    ParticleSystemQuad* orbit = ParticleSystemQuad::create(kSprites + "orbit.plist");
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->getEmitterMode(), ParticleEmitterMode::Radius);
    EXPECT_EQ(orbit->getBlendFunc(), kBlendPremultiplied);
    EXPECT_LT(orbit->getDuration(), 0);
    EXPECT_EQ(orbit->getTexture(), nullptr); // named texture missing: drawn untextured
    EXPECT_TRUE(logContains("missing_texture.png"));

    // A file that is absent and one that is not a plist both give null, not an empty system.
    EXPECT_EQ(ParticleSystemQuad::create(kSprites + "absent.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create(kSprites + "make_pngs.py"), nullptr);
}

TEST(ParticleSystem, GarbageValuesNeverBreakIt) {
    test_support::Stage stage;
    ParticleSystemQuad* garbage = ParticleSystemQuad::create(kSprites + "particle_garbage.plist");
    ASSERT_NE(garbage, nullptr);
    EXPECT_LE(garbage->getTotalParticles(), kParticleMaxTotal);
    EXPECT_EQ(garbage->getBlendFunc(), kBlendPremultiplied);
    garbage->setLife(1); // its own life read as 0: nothing would be emitted
    garbage->setEmissionRate(100);
    for (int i = 0; i < 30; ++i)
        garbage->update(1.0f / 30);
    for (const V2F_C4B_T2F& v : garbage->getTriangles())
        ASSERT_TRUE(std::isfinite(v.vertices.x) && std::isfinite(v.vertices.y));
}

TEST(ParticleSystem, AutoRemovesAfterDurationAndLastLife) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    ParticleSystemQuad* burst = ParticleSystemQuad::create(kSprites + "burst.plist");
    ASSERT_NE(burst, nullptr);
    burst->setAutoRemoveOnFinish(true);
    // The scene drops the burst once it finishes; without this reference the checks on getParent
    // at the end could read a freed node.
    RefPtr<ParticleSystemQuad> hold(burst);
    scene->addChild(burst);
    stage.run(scene);

    stage.advance(0.45);
    EXPECT_TRUE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 5u);
    stage.advance(0.2); // emission has ended (0.5 s); particles live 1 s each
    EXPECT_FALSE(burst->isActive());
    unsigned int left = burst->getParticleCount();
    EXPECT_GT(left, 0u);
    stage.advance(0.6); // 1.25 s: the last ones, born near 0.5 s, still live
    EXPECT_EQ(burst->getParent(), scene);
    EXPECT_GT(burst->getParticleCount(), 0u);
    // Those born in the first quarter second are past their life by now, so the count has to be
    // lower than at 0.65 s.
    EXPECT_LT(burst->getParticleCount(), left);
    stage.advance(0.4); // 1.65 s: every particle is gone, and so is the system
    EXPECT_EQ(burst->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(ParticleSystem, InfiniteOrNotAutoRemovedSystemsStay) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    ParticleSystemQuad* forever = ParticleSystemQuad::createWithTotalParticles(10);
    // Auto removal has no effect while the system keeps emitting; it takes hold after stopSystem
    // below, once the last particles have lived out their second.
    forever->setAutoRemoveOnFinish(true);
    RefPtr<ParticleSystemQuad> holdForever(forever);
    ParticleSystemQuad* kept = ParticleSystemQuad::create(kSprites + "burst.plist");
    scene->addChild(forever);
    scene->addChild(kept);
    stage.run(scene);
    stage.advance(3);
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_TRUE(forever->isActive());
    EXPECT_GE(forever->getParticleCount(), 9u); // ten a second, living a second each
    // Finished and empty, yet still a child, since auto removal was not asked for; that is what
    // lets resetSystem start it again in place.
    EXPECT_EQ(kept->getParticleCount(), 0u);

    kept->resetSystem();
    EXPECT_TRUE(kept->isActive());
    stage.advance(0.2);
    EXPECT_GT(kept->getParticleCount(), 0u);
    forever->stopSystem();
    stage.advance(1.1);
    EXPECT_EQ(forever->getParent(), nullptr);
}

TEST(ParticleSystem, SeedMakesRunsRepeat) {
    test_support::Stage stage;
    // Updates a system outside any scene ten times, about a third of a second, and collects the
    // vertex x values. The seed goes in before the first update, so that the particles are emitted
    // under it.
    auto run = [](std::uint32_t seed) {
        ParticleSystemQuad* p = ParticleSystemQuad::create(kSprites + "burst.plist");
        p->setRandomSeed(seed);
        for (int i = 0; i < 10; ++i)
            p->update(1.0f / 30);
        std::vector<float> xs;
        for (const V2F_C4B_T2F& v : p->getTriangles())
            xs.push_back(v.vertices.x);
        return xs;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(ParticleSystem, PositionTypeDecidesWhoFollowsAMove) {
    test_support::Stage stage;
    for (ParticlePositionType type :
         {ParticlePositionType::Free, ParticlePositionType::Relative, ParticlePositionType::Grouped}) {
        SCOPED_TRACE(static_cast<int>(type));
        Scene* scene = Scene::create();
        Node* holder = Node::create();
        ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(1);
        p->setPositionType(type);
        p->setLife(5);
        p->setEmissionRate(1);
        holder->addChild(p);
        scene->addChild(holder);
        // At one particle a second, 1.5 s is enough to emit the single particle, and its life of 5
        // s keeps it for the checks.
        p->update(1.5f); // one still particle at the emitter
        ASSERT_EQ(p->getParticleCount(), 1u);
        p->setPosition(10, 0);      // the system moves in its parent
        holder->setPosition(0, 20); // the parent moves in the world
        // No update runs between the moves and this call, so the triangles must take the current
        // positions into account. A free particle is shifted back by both moves, (-10, -20), a
        // relative one by the system's own, (-10, 0), and a grouped one by neither.
        Point c = centreOf(p->getTriangles(), 0);
        // In the system's space: free stays put in the world, relative in the parent, grouped moves along.
        Point expected = type == ParticlePositionType::Free       ? Point(-10, -20)
                         : type == ParticlePositionType::Relative ? Point(-10, 0)
                                                                  : Point(0, 0);
        EXPECT_TRUE(c.equals(expected)) << c.x << "," << c.y;
    }
}

TEST(ParticleSystem, RadiusModeCircles) {
    test_support::Stage stage;
    ParticleSystemQuad* orbit = ParticleSystemQuad::create(kSprites + "orbit.plist");
    orbit->setTotalParticles(1);
    orbit->update(0.6f); // emitted at angle 0 and radius 40, then turned for 0.6 s
    orbit->update(1.0f);
    ASSERT_EQ(orbit->getParticleCount(), 1u);
    // 1.6 s at 90 degrees per second.
    float angle = 144.0f * 3.14159265f / 180.0f;
    Point c = centreOf(orbit->getTriangles(), 0);
    // Angle 0 lies on the negative x side. At 144 degrees the cosine is about -0.809 and the sine
    // 0.588, so the centre is near (32.4, -23.5).
    EXPECT_NEAR(c.x, -std::cos(angle) * 40, 1e-3);
    EXPECT_NEAR(c.y, -std::sin(angle) * 40, 1e-3);
}

TEST(ParticleBatch, TakesOnlySystemsOfItsTexture) {
    test_support::Stage stage;
    std::vector<unsigned char> pixels(16 * 16 * 4, 255);
    auto* texture = new Texture2D();
    texture->initWithRGBA(pixels.data(), 16, 16, true);
    texture->autorelease();
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(texture);
    ParticleSystemQuad* same = ParticleSystemQuad::createWithTotalParticles(5);
    same->setTexture(texture);
    // Set before the system is added, because the batch takes its blend function from the first
    // system it accepts.
    same->setBlendFunc(kBlendAdditive);
    batch->addChild(same);
    // A system without the batch's texture and a plain node are both turned away, so the count
    // stays at one.
    batch->addChild(ParticleSystemQuad::createWithTotalParticles(5)); // no texture
    batch->addChild(Node::create());
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_EQ(same->getBatchNode(), batch);
    EXPECT_EQ(batch->getBlendFunc(), kBlendAdditive); // taken from the first system
    EXPECT_EQ(ParticleBatchNode::createWithTexture(nullptr), nullptr);
}

} // namespace
