#pragma once
// Particle systems: an emitter of textured quads that move by gravity (with radial and
// tangential acceleration) or circle around the emitter, fading from a start to an end colour
// and size. Systems read the common particle-designer plist; they advance in update() (scheduled
// on enter), so they follow the virtual clock, and draw their variances from a seeded generator
// so a run repeats exactly. A plist that cannot be read gives null with a log line; bad values
// in it (not numbers, infinities) read as 0 and numbers are clamped to ±1e6; maxParticles is
// capped at kParticleMaxTotal; an unknown blend factor keeps the default. Embedded textureImageData is ignored: the
// texture comes from textureFileName only. A ParticleBatchNode draws systems of one texture together.

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {

class Dictionary;
class ParticleBatchNode;
class Texture2D;

enum class ParticlePositionType {
    Free,     // particles stay where they were emitted in the world when the system moves
    Relative, // they stay in the parent's space (move with the parent, not with the system)
    Grouped,  // they move with the system
};

enum class ParticleEmitterMode { Gravity, Radius };

inline constexpr float kParticleDurationInfinity = -1;
inline constexpr float kParticleStartSizeEqualToEndSize = -1;
inline constexpr float kParticleStartRadiusEqualToEndRadius = -1;
inline constexpr unsigned int kParticleMaxTotal = 10000;
inline constexpr std::uint32_t kParticleDefaultSeed = 1;

// GL blend enum values as particle plists write them (0, 1, 0x0300 ... 0x0307); false for others.
bool blendFactorFromGL(int value, BlendFactor& out);

class ParticleSystemQuad : public Node {
public:
    ParticleSystemQuad();
    ~ParticleSystemQuad() override;
    static ParticleSystemQuad* create(const std::string& plistFile);
    // No texture, white quads of 16 points living 1 s, emitted at total / life per second, forever.
    static ParticleSystemQuad* createWithTotalParticles(unsigned int total);
    bool initWithFile(const std::string& plistFile);
    // `directory` is where textureFileName is looked up first ("" or ending in '/').
    bool initWithDictionary(Dictionary* plist, const std::string& directory);
    bool initWithTotalParticles(unsigned int total);

    void onEnter() override;
    void update(float dt) override;
    void draw() override;

    // ---- running ----
    // Stops emitting; living particles play out.
    void stopSystem();
    // Removes every particle and starts emitting again from elapsed 0.
    void resetSystem();
    bool isActive() const { return m_active; }
    bool isFull() const { return m_particles.size() >= m_totalParticles; }
    unsigned int getParticleCount() const { return static_cast<unsigned int>(m_particles.size()); }
    // Removes itself from its parent once it is inactive and its last particle has died.
    void setAutoRemoveOnFinish(bool on) { m_autoRemoveOnFinish = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    // Seconds of emission; kParticleDurationInfinity (any negative) for no end.
    void setDuration(float seconds) { m_duration = seconds; }
    float getDuration() const { return m_duration; }
    float getElapsed() const { return m_elapsed; }
    void setRandomSeed(std::uint32_t seed) { m_random.seed(seed); }

    // ---- emitter ----
    void setTotalParticles(unsigned int total);
    unsigned int getTotalParticles() const { return m_totalParticles; }
    void setEmissionRate(float perSecond) { m_emissionRate = perSecond; }
    float getEmissionRate() const { return m_emissionRate; }
    void setPositionType(ParticlePositionType type) { m_positionType = type; }
    ParticlePositionType getPositionType() const { return m_positionType; }
    void setEmitterMode(ParticleEmitterMode mode) { m_emitterMode = mode; }
    ParticleEmitterMode getEmitterMode() const { return m_emitterMode; }
    void setSourcePosition(const Point& p) { m_sourcePosition = p; }
    const Point& getSourcePosition() const { return m_sourcePosition; }
    void setPosVar(const Point& v) { m_posVar = v; }
    const Point& getPosVar() const { return m_posVar; }
    void setLife(float seconds) { m_life = seconds; }
    float getLife() const { return m_life; }
    void setLifeVar(float seconds) { m_lifeVar = seconds; }
    // Degrees, counter-clockwise from +x.
    void setAngle(float degrees) { m_angle = degrees; }
    float getAngle() const { return m_angle; }
    void setAngleVar(float degrees) { m_angleVar = degrees; }

    // ---- gravity mode ----
    void setGravity(const Point& g) { m_gravity = g; }
    const Point& getGravity() const { return m_gravity; }
    void setSpeed(float s) { m_speed = s; }
    float getSpeed() const { return m_speed; }
    void setSpeedVar(float s) { m_speedVar = s; }
    void setRadialAccel(float a) { m_radialAccel = a; }
    void setRadialAccelVar(float a) { m_radialAccelVar = a; }
    void setTangentialAccel(float a) { m_tangentialAccel = a; }
    void setTangentialAccelVar(float a) { m_tangentialAccelVar = a; }
    // Each particle turns to face its direction of travel.
    void setRotationIsDir(bool on) { m_rotationIsDir = on; }

    // ---- radius mode ----
    void setStartRadius(float r) { m_startRadius = r; }
    void setStartRadiusVar(float r) { m_startRadiusVar = r; }
    void setEndRadius(float r) { m_endRadius = r; }
    void setEndRadiusVar(float r) { m_endRadiusVar = r; }
    // Degrees per second.
    void setRotatePerSecond(float d) { m_rotatePerSecond = d; }
    void setRotatePerSecondVar(float d) { m_rotatePerSecondVar = d; }

    // ---- look ----
    void setStartColor(const Color4F& c) { m_startColor = c; }
    const Color4F& getStartColor() const { return m_startColor; }
    void setStartColorVar(const Color4F& c) { m_startColorVar = c; }
    void setEndColor(const Color4F& c) { m_endColor = c; }
    const Color4F& getEndColor() const { return m_endColor; }
    void setEndColorVar(const Color4F& c) { m_endColorVar = c; }
    void setStartSize(float points) { m_startSize = points; }
    float getStartSize() const { return m_startSize; }
    void setStartSizeVar(float points) { m_startSizeVar = points; }
    // kParticleStartSizeEqualToEndSize keeps the start size.
    void setEndSize(float points) { m_endSize = points; }
    float getEndSize() const { return m_endSize; }
    void setEndSizeVar(float points) { m_endSizeVar = points; }
    // Degrees, clockwise.
    void setStartSpin(float d) { m_startSpin = d; }
    void setStartSpinVar(float d) { m_startSpinVar = d; }
    void setEndSpin(float d) { m_endSpin = d; }
    void setEndSpinVar(float d) { m_endSpinVar = d; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    ParticleBatchNode* getBatchNode() const;
    // Every living particle as two triangles in node space, in storage the system reuses: valid
    // until the next call.
    const std::vector<V2F_C4B_T2F>& getTriangles() const;

private:
    struct Particle {
        Point pos, startPos;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // gravity mode
        Point dir;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    float random11();
    void addParticle();
    void advanceParticle(Particle& p, float dt);
    Point emitterPosition() const;

    std::vector<Particle> m_particles;
    mutable std::vector<V2F_C4B_T2F> m_triangles; // kept between drawn frames
    std::mt19937 m_random{kParticleDefaultSeed};
    Texture2D* m_texture = nullptr;
    BlendFunc m_blendFunc = kBlendPremultiplied;

    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
    float m_duration = kParticleDurationInfinity;
    float m_elapsed = 0;
    float m_emitCounter = 0;
    unsigned int m_totalParticles = 0;
    float m_emissionRate = 0;
    ParticlePositionType m_positionType = ParticlePositionType::Free;
    ParticleEmitterMode m_emitterMode = ParticleEmitterMode::Gravity;
    Point m_sourcePosition, m_posVar;
    float m_life = 1, m_lifeVar = 0;
    float m_angle = 90, m_angleVar = 0;

    Point m_gravity;
    float m_speed = 0, m_speedVar = 0;
    float m_radialAccel = 0, m_radialAccelVar = 0;
    float m_tangentialAccel = 0, m_tangentialAccelVar = 0;
    bool m_rotationIsDir = false;

    float m_startRadius = 0, m_startRadiusVar = 0;
    float m_endRadius = 0, m_endRadiusVar = 0;
    float m_rotatePerSecond = 0, m_rotatePerSecondVar = 0;

    Color4F m_startColor{1, 1, 1, 1}, m_startColorVar{0, 0, 0, 0};
    Color4F m_endColor{1, 1, 1, 0}, m_endColorVar{0, 0, 0, 0};
    float m_startSize = 16, m_startSizeVar = 0;
    float m_endSize = kParticleStartSizeEqualToEndSize, m_endSizeVar = 0;
    float m_startSpin = 0, m_startSpinVar = 0;
    float m_endSpin = 0, m_endSpinVar = 0;
};

// Draws the particle systems under it with its texture and blend function. Only systems of the
// same texture are taken; any other child is refused with a log hint.
class ParticleBatchNode : public Node {
public:
    ~ParticleBatchNode() override;
    static ParticleBatchNode* create(const std::string& imageFile, unsigned int capacity = 500);
    static ParticleBatchNode* createWithTexture(Texture2D* texture, unsigned int capacity = 500);
    bool init(Texture2D* texture, unsigned int capacity);

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    Texture2D* getTexture() const { return m_texture; }
    // Until set, the first system added decides.
    void setBlendFunc(const BlendFunc& blend) {
        m_blendFunc = blend;
        m_blendFromFirstChild = false;
    }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    // Called by the batch's systems as they are visited (vertices in the system's space).
    void drawParticleTriangles(const ParticleSystemQuad* system, const std::vector<V2F_C4B_T2F>& triangles);

private:
    Texture2D* m_texture = nullptr;
    BlendFunc m_blendFunc = kBlendPremultiplied;
    bool m_blendFromFirstChild = true;
};

} // namespace engine
