/*
 * Loads particle effects from dictionaries, simulates them frame by frame and turns live particles
 * into textured triangles. Settings fill the member ranges, addParticle draws each new particle's
 * values from them, update emits, ages and removes particles, and getTriangles builds six vertices
 * for each one left. A system draws itself, or hands its triangles to a parent batch node, which
 * draws them with its own texture and blend function. Both classes hold a reference on their
 * texture, and emitterPosition must mean the same at a particle's birth and at drawing for the
 * offsets to agree.
 */
#include "engine/Particles.h"

#include "engine/Containers.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// Values beyond this are nonsense in a particle file and would overflow as particles move.
constexpr double kLargestValue = 1e6;

// Reads a setting as a finite float. NaN and infinities become 0, and they must be caught first
// because std::clamp would let a NaN through.
float number(const Dictionary* d, const char* key) {
    double v = d->valueForKey(key)->doubleValue();
    if (!std::isfinite(v))
        return 0.0f;
    return static_cast<float>(std::clamp(v, -kLargestValue, kLargestValue));
}

// Drops the fraction, so 2.9 gives 2. The clamp in number keeps the value well inside int, and a
// float holds whole numbers of that size exactly.
int integer(const Dictionary* d, const char* key) {
    return static_cast<int>(number(d, key));
}

Color4F colour(const Dictionary* d, const char* prefix) {
    std::string p(prefix);
    return {number(d, (p + "Red").c_str()), number(d, (p + "Green").c_str()), number(d, (p + "Blue").c_str()),
            number(d, (p + "Alpha").c_str())};
}

// A NaN fails the first comparison and so comes out as 0.
float clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

// Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1 becomes 255.5, cut to 255.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f);
}

// Keeps the trailing slash so that a file name can be appended directly: "fx/fire.plist" gives
// "fx/", and a bare file name gives an empty string.
std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

// Translates OpenGL's numeric blend constants. On an unknown value it returns false and leaves out
// untouched.
bool blendFactorFromGL(int value, BlendFactor& out) {
    switch (value) {
    case 0:
        out = BlendFactor::Zero;
        return true;
    case 1:
        out = BlendFactor::One;
        return true;
    case 0x0300:
        out = BlendFactor::SrcColor;
        return true;
    case 0x0301:
        out = BlendFactor::OneMinusSrcColor;
        return true;
    case 0x0302:
        out = BlendFactor::SrcAlpha;
        return true;
    case 0x0303:
        out = BlendFactor::OneMinusSrcAlpha;
        return true;
    case 0x0304:
        out = BlendFactor::DstAlpha;
        return true;
    case 0x0305:
        out = BlendFactor::OneMinusDstAlpha;
        return true;
    case 0x0306:
        out = BlendFactor::DstColor;
        return true;
    case 0x0307:
        out = BlendFactor::OneMinusDstColor;
        return true;
    default:
        return false;
    }
}

// ---- ParticleSystemQuad ----

ParticleSystemQuad::ParticleSystemQuad() = default;

ParticleSystemQuad::~ParticleSystemQuad() {
    if (m_texture)
        m_texture->release();
}

// Until autorelease is called the object belongs to this function alone, so a failed load can
// delete it directly. Afterwards the pool releases it when drained, so a caller who wants it
// longer must retain it or have something else hold a reference.
ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* p = new ParticleSystemQuad();
    if (!p->initWithFile(plistFile)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(unsigned int total) {
    auto* p = new ParticleSystemQuad();
    if (!p->initWithTotalParticles(total)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

// The rate is set to fill the system once per mean lifetime: 100 particles living 2 seconds give
// 50 per second. A life of zero or less gives rate 0, with which update emits nothing.
bool ParticleSystemQuad::initWithTotalParticles(unsigned int total) {
    setTotalParticles(total);
    m_emissionRate = m_life > 0 ? static_cast<float>(m_totalParticles) / m_life : 0;
    m_active = true;
    m_elapsed = 0;
    return true;
}

bool ParticleSystemQuad::initWithFile(const std::string& plistFile) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plistFile);
    Dictionary* dict = Dictionary::createWithContentsOfFile(full);
    if (!dict) {
        log("engine: ParticleSystemQuad: cannot read %s", plistFile.c_str());
        return false;
    }
    // The directory comes from the resolved path, so the texture is looked for beside the file
    // actually read.
    return initWithDictionary(dict, directoryOf(full));
}

bool ParticleSystemQuad::initWithDictionary(Dictionary* d, const std::string& directory) {
    if (!d) {
        log("engine: ParticleSystemQuad::initWithDictionary(null)");
        return false;
    }
    int total = integer(d, "maxParticles");
    if (total < 0 || static_cast<unsigned int>(total) > kParticleMaxTotal)
        log("engine: ParticleSystemQuad: maxParticles %d out of 0..%u; clamped", total, kParticleMaxTotal);
    // Clamping happens while the count is still signed, since a negative number cast to unsigned
    // would turn into a huge one. The rate computed in this call uses the old lifetime and is
    // worked out again below.
    initWithTotalParticles(static_cast<unsigned int>(std::clamp(total, 0, static_cast<int>(kParticleMaxTotal))));

    m_angle = number(d, "angle");
    m_angleVar = number(d, "angleVariance");
    m_duration = number(d, "duration");
    BlendFunc blend = kBlendPremultiplied;
    if (d->objectForKey("blendFuncSource") || d->objectForKey("blendFuncDestination")) {
        int src = integer(d, "blendFuncSource");
        int dst = integer(d, "blendFuncDestination");
        if (!blendFactorFromGL(src, blend.src) || !blendFactorFromGL(dst, blend.dst)) {
            log("engine: ParticleSystemQuad: unknown blend factors %d, %d; default kept", src, dst);
            // The source factor may already have been replaced when the destination turns out to
            // be unknown, so both go back to the default together.
            blend = kBlendPremultiplied;
        }
    }
    m_blendFunc = blend;

    m_startColor = colour(d, "startColor");
    m_startColorVar = colour(d, "startColorVariance");
    m_endColor = colour(d, "finishColor");
    m_endColorVar = colour(d, "finishColorVariance");
    m_startSize = number(d, "startParticleSize");
    m_startSizeVar = number(d, "startParticleSizeVariance");
    m_endSize = number(d, "finishParticleSize");
    m_endSizeVar = number(d, "finishParticleSizeVariance");
    // The node is moved only if the file gives at least one coordinate; otherwise a position set
    // earlier stays.
    if (d->objectForKey("sourcePositionx") || d->objectForKey("sourcePositiony"))
        setPosition(number(d, "sourcePositionx"), number(d, "sourcePositiony"));
    m_posVar = Point(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    m_startSpin = number(d, "rotationStart");
    m_startSpinVar = number(d, "rotationStartVariance");
    m_endSpin = number(d, "rotationEnd");
    m_endSpinVar = number(d, "rotationEndVariance");

    // Type 1 selects radius mode and every other value falls back to gravity mode. The settings of
    // both modes are read regardless, and addParticle uses those of the chosen one.
    m_emitterMode = integer(d, "emitterType") == 1 ? ParticleEmitterMode::Radius : ParticleEmitterMode::Gravity;
    m_gravity = Point(number(d, "gravityx"), number(d, "gravityy"));
    m_speed = number(d, "speed");
    m_speedVar = number(d, "speedVariance");
    m_radialAccel = number(d, "radialAcceleration");
    m_radialAccelVar = number(d, "radialAccelVariance");
    m_tangentialAccel = number(d, "tangentialAcceleration");
    m_tangentialAccelVar = number(d, "tangentialAccelVariance");
    m_rotationIsDir = d->valueForKey("rotationIsDir")->boolValue();
    // Particles start at maxRadius and travel towards minRadius, hence the pairing of maximum with
    // start and minimum with end.
    m_startRadius = number(d, "maxRadius");
    m_startRadiusVar = number(d, "maxRadiusVariance");
    m_endRadius = number(d, "minRadius");
    m_endRadiusVar = number(d, "minRadiusVariance");
    m_rotatePerSecond = number(d, "rotatePerSecond");
    m_rotatePerSecondVar = number(d, "rotatePerSecondVariance");

    m_life = number(d, "particleLifespan");
    m_lifeVar = number(d, "particleLifespanVariance");
    // Must follow the reading of m_life, which replaces the value the earlier rate was based on.
    m_emissionRate = m_life > 0 ? static_cast<float>(m_totalParticles) / m_life : 0;

    const std::string& textureName = d->valueForKey("textureFileName")->str();
    if (!textureName.empty()) {
        std::string path = FileUtils::isAbsolutePath(textureName) ? textureName : directory + textureName;
        Texture2D* texture = TextureCache::getInstance()->addImage(path);
        // Second try with the name as written, skipped when it is the path that has just failed.
        if (!texture && path != textureName)
            texture = TextureCache::getInstance()->addImage(textureName);
        if (!texture)
            log("engine: ParticleSystemQuad: no texture %s; particles draw untextured", textureName.c_str());
        setTexture(texture);
    }
    return true;
}

// Lowering the limit drops particles from the end of the list, the most recently emitted ones. The
// emission rate is not recalculated here.
void ParticleSystemQuad::setTotalParticles(unsigned int total) {
    m_totalParticles = std::min(total, kParticleMaxTotal);
    if (m_particles.size() > m_totalParticles)
        m_particles.resize(m_totalParticles);
}

// The new texture is retained before the old one is released, so passing the current texture again
// cannot drop its last reference in between. Null clears the texture.
void ParticleSystemQuad::setTexture(Texture2D* texture) {
    if (texture)
        texture->retain();
    if (m_texture)
        m_texture->release();
    m_texture = texture;
}

void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    // Removed without cleanup, the system still has its update; schedule it afresh.
    unscheduleUpdate();
    scheduleUpdate();
}

// Ends emission only: live particles stay in the list and update goes on ageing them until they
// die.
void ParticleSystemQuad::stopSystem() {
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0;
}

// Restarts emission from time zero and, unlike stopSystem, discards the live particles at once.
void ParticleSystemQuad::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

// Maps the generator's output to -1..1 for scaling variances: 0 gives -1 and 4294967295 gives 1.
// The arithmetic is done in double because a float cannot hold every 32-bit value.
float ParticleSystemQuad::random11() {
    // Straight from the generator's bits, so every standard library gives the same sequence.
    return static_cast<float>(static_cast<double>(m_random()) / 4294967295.0 * 2.0 - 1.0);
}

// Gives the reference point that addParticle stores in startPos and getTriangles compares with the
// current one. Free uses world space, so movement of any ancestor counts; Relative uses the
// position within the parent, so only the node's own movement counts; Grouped needs no reference.
Point ParticleSystemQuad::emitterPosition() const {
    switch (m_positionType) {
    case ParticlePositionType::Free:
        return convertToWorldSpace(PointZero);
    case ParticlePositionType::Relative:
        return m_position;
    case ParticlePositionType::Grouped:
        break;
    }
    return PointZero;
}

// Fills one particle from base values plus or minus a random share of their variances. Changes
// over the lifetime are stored as rates per second, so advanceParticle only has to multiply by dt.
// The caller checks that there is room.
void ParticleSystemQuad::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.0f, m_life + m_lifeVar * random11());
    p.pos = Point(m_sourcePosition.x + m_posVar.x * random11(), m_sourcePosition.y + m_posVar.y * random11());

    // Each channel gets its own random number, and the separate statements draw them in the order
    // r, g, b, a. Clamping here makes the fade run between two valid colours.
    auto vary = [this](const Color4F& base, const Color4F& var) {
        float r = clamp01(base.r + var.r * random11());
        float g = clamp01(base.g + var.g * random11());
        float b = clamp01(base.b + var.b * random11());
        float a = clamp01(base.a + var.a * random11());
        return Color4F{r, g, b, a};
    };
    Color4F start = vary(m_startColor, m_startColorVar);
    Color4F end = vary(m_endColor, m_endColorVar);
    // A particle that dies at once changes nothing; avoid dividing by zero.
    float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    p.color = start;
    // Going from alpha 1 to alpha 0 over 2 seconds gives -0.5 per second.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    float startSize = std::max(0.0f, m_startSize + m_startSizeVar * random11());
    p.size = startSize;
    // The marker value is compared with the setting itself, before variance is added, because a
    // varied value would no longer equal it.
    if (m_endSize == kParticleStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, m_endSize + m_endSizeVar * random11());
        p.deltaSize = (endSize - startSize) / life;
    }

    float startSpin = m_startSpin + m_startSpinVar * random11();
    float endSpin = m_endSpin + m_endSpinVar * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
    p.startPos = emitterPosition();

    float angle = (m_angle + m_angleVar * random11()) * kRadians;
    if (m_emitterMode == ParticleEmitterMode::Gravity) {
        float speed = m_speed + m_speedVar * random11();
        // The angle runs counterclockwise from the positive x axis, so 90 degrees sends the
        // particle upwards.
        p.dir = Point(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = m_radialAccel + m_radialAccelVar * random11();
        p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * random11();
        // The minus sign is undone by the one in getTriangles, which turns the quad's x axis along
        // the direction of travel. A particle moving straight up gets -90. This is set once at
        // birth; later turning comes from deltaRotation alone.
        if (m_rotationIsDir)
            p.rotation = -std::atan2(p.dir.y, p.dir.x) / kRadians;
    } else {
        float startRadius = m_startRadius + m_startRadiusVar * random11();
        float endRadius = m_endRadius + m_endRadiusVar * random11();
        p.radius = startRadius;
        p.deltaRadius = m_endRadius == kParticleStartRadiusEqualToEndRadius ? 0 : (endRadius - startRadius) / life;
        p.angle = angle;
        // Stored in radians per second, since advanceParticle adds it straight to the angle, which
        // is in radians too.
        p.degreesPerSecond = (m_rotatePerSecond + m_rotatePerSecondVar * random11()) * kRadians;
    }
    m_particles.push_back(p);
}

// Moves one particle by dt seconds under the current emitter mode. The mode must match the one the
// particle was created with, because addParticle fills only that mode's fields.
void ParticleSystemQuad::advanceParticle(Particle& p, float dt) {
    if (m_emitterMode == ParticleEmitterMode::Gravity) {
        Point radial;
        float length = p.pos.length();
        // A particle exactly on the origin has no outward direction, and normalising it would
        // divide by zero.
        if (length > 0)
            radial = p.pos * (1.0f / length);
        // The outward direction turned a quarter counterclockwise. At (3, 4) the length is 5,
        // radial is (0.6, 0.8) and tangential is (-0.8, 0.6).
        Point tangential(-radial.y, radial.x);
        Point accel = radial * p.radialAccel + tangential * p.tangentialAccel + m_gravity;
        // Velocity is updated first and the new velocity then moves the particle; swapping the two
        // lines would change every path.
        p.dir = p.dir + accel * dt;
        p.pos = p.pos + p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The position is rebuilt from angle and radius each step, replacing the start position
        // given at birth. The minus signs put it opposite the angle: angle 0 with radius 10 gives
        // (-10, 0).
        p.pos = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    // Float steps can carry a channel slightly outside 0..1; toByte clamps it when the vertices
    // are built.
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
               p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystemQuad::update(float dt) {
    if (m_active && m_emissionRate > 0) {
        float interval = 1.0f / m_emissionRate;
        // Time is not saved up while the system is full, so room that opens later is not filled by
        // a burst.
        if (m_particles.size() < m_totalParticles)
            m_emitCounter += dt;
        // Time left over carries into the next frame. At 50 per second the interval is 0.02, so a
        // dt of 0.05 emits two particles and leaves about 0.01.
        while (m_particles.size() < m_totalParticles && m_emitCounter > interval) {
            addParticle();
            m_emitCounter -= interval;
        }
        m_elapsed += dt;
        // A negative duration never ends the emission.
        if (m_duration >= 0 && m_duration < m_elapsed)
            stopSystem();
    }
    // Particles emitted above are aged by this frame's dt as well. Those whose time is up are not
    // moved, since they are erased just below.
    for (Particle& p : m_particles) {
        p.timeToLive -= dt;
        if (p.timeToLive > 0)
            advanceParticle(p, dt);
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.timeToLive <= 0; });
    // Removal waits until emission has stopped and the last particle has died, so the effect fades
    // out completely.
    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && m_parent) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true); // may free this: nothing may follow
    }
}

// Null when there is no parent or the parent is another kind of node; draw then renders the system
// on its own.
ParticleBatchNode* ParticleSystemQuad::getBatchNode() const {
    return dynamic_cast<ParticleBatchNode*>(m_parent);
}

// Rebuilds the vertices in a buffer kept between calls. The returned reference shows the same
// buffer each time, so the next call overwrites its contents.
const std::vector<V2F_C4B_T2F>& ParticleSystemQuad::getTriangles() const {
    std::vector<V2F_C4B_T2F>& out = m_triangles;
    out.clear();
    // Room for a full system at once, so a drawn frame never allocates.
    out.reserve(static_cast<std::size_t>(std::max<std::size_t>(m_totalParticles, m_particles.size())) * 6);
    Point current = emitterPosition();
    for (const Particle& p : m_particles) {
        // Subtracting the emitter's movement since birth leaves older particles behind. If the
        // emitter was at (0, 0) and is now at (10, 0), a particle at local (2, 0) is placed at
        // (-8, 0), which the node's shift brings back to where it was. Grouped particles skip this
        // and move with the node.
        Point pos = m_positionType == ParticlePositionType::Grouped ? p.pos : p.pos - (current - p.startPos);
        // Straight colour: the renderer premultiplies.
        Color4B c{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a)};
        float half = p.size / 2;
        float r = -p.rotation * kRadians; // clockwise
        float cr = std::cos(r), sr = std::sin(r);
        // Rotates a corner about the quad's centre and then moves it to the particle's position.
        // The lower corners take v = 1 and the upper ones v = 0.
        auto corner = [&](float x, float y, float u, float v) {
            return V2F_C4B_T2F{{pos.x + x * cr - y * sr, pos.y + x * sr + y * cr}, c, {u, v}};
        };
        V2F_C4B_T2F bl = corner(-half, -half, 0, 1), br = corner(half, -half, 1, 1);
        V2F_C4B_T2F tl = corner(-half, half, 0, 0), tr = corner(half, half, 1, 0);
        // Two triangles sharing the diagonal from bottom left to top right, which accounts for the
        // factor of six in the reserve.
        out.insert(out.end(), {bl, br, tr, bl, tr, tl});
    }
    return out;
}

void ParticleSystemQuad::draw() {
    Renderer* renderer = Renderer::current();
    if (!renderer || m_particles.empty())
        return;
    const std::vector<V2F_C4B_T2F>& triangles = getTriangles();
    // Under a batch node the batch's texture and blend function apply, not this system's own blend
    // setting.
    if (ParticleBatchNode* batch = getBatchNode()) {
        batch->drawParticleTriangles(this, triangles);
        return;
    }
    static const std::string kNoName;
    renderer->drawTriangles(m_texture, triangles.data(), triangles.size(), m_blendFunc, nullptr,
                            m_texture ? m_texture->getName() : kNoName, m_tag);
}

// ---- ParticleBatchNode ----

ParticleBatchNode::~ParticleBatchNode() {
    if (m_texture)
        m_texture->release();
}

ParticleBatchNode* ParticleBatchNode::create(const std::string& imageFile, unsigned int capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
    if (!texture) {
        log("engine: ParticleBatchNode::create: no image %s", imageFile.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, unsigned int capacity) {
    return createAutoreleased<ParticleBatchNode>(texture, capacity);
}

bool ParticleBatchNode::init(Texture2D* texture, unsigned int) {
    if (!texture) {
        log("engine: ParticleBatchNode: no texture; hint: check the image loaded");
        return false;
    }
    // This reference is released by the destructor. After a successful init the texture is
    // non-null, which addChild and drawParticleTriangles rely on when they ask for its name.
    texture->retain();
    m_texture = texture;
    return true;
}

void ParticleBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* system = dynamic_cast<ParticleSystemQuad*>(child);
    // Textures are compared by pointer, so two texture objects loaded from the same image count as
    // different. A null child passes this test and is left to Node::addChild.
    if (child && (!system || system->getTexture() != m_texture)) {
        log("engine: ParticleBatchNode::addChild: refused; hint: a particle batch takes only particle systems "
            "with its texture (%s)",
            m_texture->getName().c_str());
        return;
    }
    // The first system decides how the batch blends.
    if (system && m_blendFromFirstChild) {
        // The blend function is copied once, as the first system is added. Systems added later are
        // drawn with it whatever their own setting.
        m_blendFunc = system->getBlendFunc();
        m_blendFromFirstChild = false;
    }
    Node::addChild(child, zOrder, tag);
}

// Called from a child's draw with triangles it has already built; each call issues its own
// drawTriangles. A null system is accepted and reported with tag -1.
void ParticleBatchNode::drawParticleTriangles(const ParticleSystemQuad* system,
                                              const std::vector<V2F_C4B_T2F>& triangles) {
    Renderer* renderer = Renderer::current();
    if (!renderer || triangles.empty())
        return;
    renderer->drawTriangles(m_texture, triangles.data(), triangles.size(), m_blendFunc, nullptr, m_texture->getName(),
                            system ? system->getTag() : -1);
}

} // namespace engine
