#pragma once
// Frame animations: an Animation is a list of sprite frames, each shown for a number of delay
// units; Animate plays one on a Sprite over units × delay per unit × loops seconds; the cache
// keeps animations by name. A missing frame or image is left out with a log line; Animate on a
// node that is not a sprite does nothing (with a hint); a missing name gives null.

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/Object.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class Array;
class Dictionary;
class Sprite;
class SpriteFrame;
class Texture2D;

class AnimationFrame : public Object {
public:
    ~AnimationFrame() override;
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits, Dictionary* userInfo = nullptr);
    bool init(SpriteFrame* frame, float delayUnits, Dictionary* userInfo);
    AnimationFrame* clone() const;

    SpriteFrame* getSpriteFrame() const { return m_frame; }
    float getDelayUnits() const { return m_delayUnits; }
    void setDelayUnits(float units);
    Dictionary* getUserInfo() const { return m_userInfo; }

private:
    SpriteFrame* m_frame = nullptr;
    float m_delayUnits = 1;
    Dictionary* m_userInfo = nullptr;
};

class Animation : public Object {
public:
    ~Animation() override;
    static Animation* create();
    // Each frame one delay unit; null entries (and entries that are not frames) are skipped.
    static Animation* createWithSpriteFrames(Array* frames, float delay = 0, unsigned int loops = 1);
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay = 0,
                                             unsigned int loops = 1);
    // AnimationFrame entries with their own delay units.
    static Animation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops = 1);
    bool init(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops);
    Animation* clone() const;

    void addSpriteFrame(SpriteFrame* frame);
    // The whole image as one frame; nothing is added when it is missing.
    void addSpriteFrameWithFileName(const std::string& file);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    const std::vector<AnimationFrame*>& getFrames() const { return m_frames; }
    float getTotalDelayUnits() const;
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setDelayPerUnit(float seconds);
    // One loop.
    float getDuration() const { return getTotalDelayUnits() * m_delayPerUnit; }
    unsigned int getLoops() const { return m_loops; }
    void setLoops(unsigned int loops) { m_loops = loops; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }

private:
    void append(AnimationFrame* frame);
    std::vector<AnimationFrame*> m_frames;
    float m_delayPerUnit = 0;
    unsigned int m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

class Animate : public ActionInterval {
public:
    ~Animate() override;
    // Null for a null animation.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    Animation* getAnimation() const { return m_animation; }

    Animate* clone() const override;
    // Plays the frames backwards.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

private:
    Sprite* sprite() const;
    Animation* m_animation = nullptr;
    // Where each frame starts, as a fraction of one loop.
    std::vector<float> m_starts;
    SpriteFrame* m_originalFrame = nullptr;
    int m_shown = -1;
};

class AnimationCache {
public:
    static AnimationCache* getInstance();
    // Drops every animation and the instance (tests, host shutdown).
    static void purge();

    // Replaces an animation of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null and a log line when missing.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    std::size_t animationCount() const { return m_animations.size(); }

private:
    AnimationCache() = default;
    ~AnimationCache();
    std::map<std::string, Animation*> m_animations;
};

} // namespace engine
