/*
 * Plays a list of sprite frames on a Sprite, each frame lasting a number of delay units. An
 * Animation holds retained frames plus the seconds per unit and a loop count. An Animate turns
 * that data into an interval action: init() precomputes where each frame starts, startWithTarget()
 * saves the sprite's current frame if it must be restored, update() picks the frame for the
 * current time, and stop() puts the saved one back. The cache keeps animations by name and holds a
 * reference to each until it is removed, replaced or purged.
 */
#include "engine/Animation.h"

#include "engine/Containers.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

AnimationCache* g_animationCache = nullptr;

// Negative, infinite and NaN values become 0; NaN fails the v > 0 test. This keeps delays
// summable, so frame starts never decrease.
float nonNegative(float v) {
    return v > 0 && std::isfinite(v) ? v : 0.0f;
}

} // namespace

// ---- AnimationFrame ----

AnimationFrame::~AnimationFrame() {
    if (m_frame)
        m_frame->release();
    if (m_userInfo)
        m_userInfo->release();
}

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits, Dictionary* userInfo) {
    return createAutoreleased<AnimationFrame>(frame, delayUnits, userInfo);
}

// A null frame fails before anything is retained, so the destructor has nothing to release.
// userInfo may be null.
bool AnimationFrame::init(SpriteFrame* frame, float delayUnits, Dictionary* userInfo) {
    if (!frame) {
        log("engine: AnimationFrame: null sprite frame");
        return false;
    }
    frame->retain();
    m_frame = frame;
    if (userInfo)
        userInfo->retain();
    m_userInfo = userInfo;
    setDelayUnits(delayUnits);
    return true;
}

// The copy is a new frame object, but it shares the sprite frame and the user info with this one.
AnimationFrame* AnimationFrame::clone() const {
    return create(m_frame, m_delayUnits, m_userInfo);
}

void AnimationFrame::setDelayUnits(float units) {
    m_delayUnits = nonNegative(units);
}

// ---- Animation ----

Animation::~Animation() {
    for (AnimationFrame* f : m_frames)
        f->release();
}

// The delay starts at 0 seconds per unit. Set it before building an Animate, which reads the
// duration once in its init().
Animation* Animation::create() {
    return create(std::vector<AnimationFrame*>{}, 0, 1);
}

Animation* Animation::createWithSpriteFrames(Array* frames, float delay, unsigned int loops) {
    std::vector<SpriteFrame*> list;
    if (frames)
        for (Object* o : *frames) {
            // The cast also gives null for an object of another class, so one bad entry costs only
            // itself and the rest still play.
            auto* frame = dynamic_cast<SpriteFrame*>(o);
            if (!frame) {
                log("engine: Animation::createWithSpriteFrames: an entry is not a sprite frame; skipped");
                continue;
            }
            list.push_back(frame);
        }
    return createWithSpriteFrames(list, delay, loops);
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned int loops) {
    Animation* animation = create(std::vector<AnimationFrame*>{}, delay, loops);
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    return animation;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops) {
    return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops) {
    for (AnimationFrame* f : frames)
        append(f);
    setDelayPerUnit(delayPerUnit);
    m_loops = loops;
    return true;
}

// Frames are cloned too, so changing a delay in the copy leaves this animation alone. The restore
// flag is not a create() argument and has to be carried over by hand.
Animation* Animation::clone() const {
    std::vector<AnimationFrame*> copies;
    for (AnimationFrame* f : m_frames)
        copies.push_back(f->clone());
    Animation* a = create(copies, m_delayPerUnit, m_loops);
    a->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return a;
}

void Animation::append(AnimationFrame* frame) {
    if (!frame) {
        log("engine: Animation: null frame skipped");
        return;
    }
    frame->retain();
    m_frames.push_back(frame);
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("engine: Animation::addSpriteFrame(null) skipped");
        return;
    }
    // One unit per frame, so the animation's delay per unit is also the time each such frame stays
    // up.
    append(AnimationFrame::create(frame, 1));
}

void Animation::addSpriteFrameWithFileName(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("engine: Animation::addSpriteFrameWithFileName: no image %s", file.c_str());
        return;
    }
    addSpriteFrameWithTexture(texture, Rect(PointZero, texture->getContentSize()));
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

float Animation::getTotalDelayUnits() const {
    float total = 0;
    for (AnimationFrame* f : m_frames)
        total += f->getDelayUnits();
    return total;
}

void Animation::setDelayPerUnit(float seconds) {
    m_delayPerUnit = nonNegative(seconds);
}

// ---- Animate ----

Animate::~Animate() {
    if (m_animation)
        m_animation->release();
    if (m_originalFrame)
        m_originalFrame->release();
}

Animate* Animate::create(Animation* animation) {
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) {
        log("engine: Animate: null animation");
        return false;
    }
    animation->retain();
    m_animation = animation;
    // The action spans all loops. With a loop count of 0 the duration passed is 0, which
    // initWithDuration() raises to 1e-7, so the first step already calls update(1) and shows the
    // last frame.
    initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    float total = animation->getTotalDelayUnits();
    float units = 0;
    for (AnimationFrame* f : animation->getFrames()) {
        // Start of each frame as a fraction of one loop: delays of 1, 2 and 1 units give 0, 0.25
        // and 0.75. There is one entry per frame in frame order, because update() uses the
        // position found here as the frame index.
        m_starts.push_back(total > 0 ? units / total : 0.0f);
        units += f->getDelayUnits();
    }
    return true;
}

Animate* Animate::clone() const {
    return create(m_animation->clone());
}

// Each delay travels with its frame: units 1, 3 become 3, 1, so the starts change from 0, 0.25 to
// 0, 0.75.
Animate* Animate::reverse() const {
    std::vector<AnimationFrame*> frames;
    for (auto it = m_animation->getFrames().rbegin(); it != m_animation->getFrames().rend(); ++it)
        frames.push_back((*it)->clone());
    Animation* backwards = Animation::create(frames, m_animation->getDelayPerUnit(), m_animation->getLoops());
    backwards->setRestoreOriginalFrame(m_animation->getRestoreOriginalFrame());
    return create(backwards);
}

Sprite* Animate::sprite() const {
    return dynamic_cast<Sprite*>(m_target);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame counts as shown yet, so the first update() of a rerun sets its frame even if the
    // last run ended on the same one.
    m_shown = -1;
    // A frame may still be held if the action is started again without a stop() in between.
    if (m_originalFrame) {
        m_originalFrame->release();
        m_originalFrame = nullptr;
    }
    Sprite* s = sprite();
    if (!s) {
        log("engine: Animate: the target is not a sprite; hint: run it on a Sprite");
        return;
    }
    // Saved before the first update() replaces the sprite's frame, and retained because the sprite
    // may drop it then.
    if (m_animation->getRestoreOriginalFrame()) {
        m_originalFrame = s->displayFrame();
        if (m_originalFrame)
            m_originalFrame->retain();
    }
}

void Animate::stop() {
    // Looked up first, since Action::stop() clears m_target, which sprite() reads.
    Sprite* s = sprite();
    if (s && m_originalFrame && m_animation->getRestoreOriginalFrame())
        s->setDisplayFrame(m_originalFrame);
    if (m_originalFrame) {
        m_originalFrame->release();
        m_originalFrame = nullptr;
    }
    ActionInterval::stop();
}

void Animate::update(float time) {
    Sprite* s = sprite();
    const auto& frames = m_animation->getFrames();
    if (!s || frames.empty())
        return;
    // At time 1 the last frame stays. The loop arithmetic below would wrap to 0 and flash the
    // first frame at the end.
    std::size_t index = frames.size() - 1;
    if (time < 1) {
        float loops = static_cast<float>(std::max(1u, m_animation->getLoops()));
        float x = std::max(0.0f, time) * loops;
        // Position within the current loop: with 2 loops, time 0.7 gives x = 1.4 and local = 0.4.
        float local = x - std::floor(x);
        // The last frame that has started by `local`.
        auto it = std::upper_bound(m_starts.begin(), m_starts.end(), local + 1e-6f);
        // With starts 0, 0.25, 0.75 and local 0.4, upper_bound stops at 0.75 (position 2), so
        // frame 1 is shown. The 1e-6 added above lets a frame begin on time when rounding leaves
        // local a hair short of its start.
        index = it == m_starts.begin() ? 0 : static_cast<std::size_t>(it - m_starts.begin() - 1);
    }
    // Most steps fall within the same frame, and the sprite is touched only when the index
    // changes.
    if (static_cast<int>(index) == m_shown)
        return;
    m_shown = static_cast<int>(index);
    s->setDisplayFrame(frames[index]->getSpriteFrame());
}

// ---- AnimationCache ----

AnimationCache* AnimationCache::getInstance() {
    if (!g_animationCache)
        g_animationCache = new AnimationCache();
    return g_animationCache;
}

void AnimationCache::purge() {
    delete g_animationCache;
    g_animationCache = nullptr;
}

AnimationCache::~AnimationCache() {
    for (auto& [name, animation] : m_animations)
        animation->release();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        log("engine: AnimationCache::addAnimation(null, %s) ignored", name.c_str());
        return;
    }
    // Retained before the old entry is released, so adding the same animation again under its name
    // cannot destroy it. emplace() leaves an existing entry untouched, hence the swap by hand.
    animation->retain();
    auto [it, inserted] = m_animations.emplace(name, animation);
    if (!inserted) {
        it->second->release();
        it->second = animation;
    }
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = m_animations.find(name);
    if (it == m_animations.end()) {
        log("engine: AnimationCache: no animation named %s", name.c_str());
        return nullptr;
    }
    // The cache's own reference is returned without a retain; a caller that needs it beyond the
    // entry's removal must retain it.
    return it->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    auto it = m_animations.find(name);
    if (it == m_animations.end())
        return;
    it->second->release();
    m_animations.erase(it);
}

} // namespace engine
