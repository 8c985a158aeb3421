/*
 * Turns an effect number into atlas and frame names, loads the atlas and builds a sprite with its
 * animation. Both play calls get these from makeEffect and differ only in the action they run: an
 * endless loop, or one pass that ends in onCartoonRecycle. The player keeps no list of what is
 * running; an effect is found again only through its tag on the parent node. Frames stay in the
 * shared SpriteFrameCache until a purge drops the unused ones.
 */
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"

#include "engine/Log.h"

#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "model/CommonHeader.h"

#include "engine/Animation.h"
#include "engine/Containers.h"
#include "engine/FileUtils.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace engine;

namespace {

GameEffectCache* s_instance = nullptr;

// Marks the action of a played-once effect so that onCartoonRecycle can find it.
constexpr int kRecycleActionTag = 0;

std::string effectBase(int n) {
    char name[48];
    std::snprintf(name, sizeof name, "effect/effect_%d", n);
    return name;
}

std::string frameName(int n, int frame) {
    char name[48];
    std::snprintf(name, sizeof name, "effect_%d_%02d.png", n, frame);
    return name;
}

int frameCountOf(const std::string& plist) {
    // The copy that was loaded, so the count matches its frames.
    const std::string path = FileUtils::getInstance()->fullPathForFilename(getFile(plist));
    Dictionary* atlas = Dictionary::createWithContentsOfFile(path);
    if (!atlas)
        return 0;
    // The cast yields null for a missing "frames" entry as well as for one of another type, and
    // both count as 0.
    auto* frames = dynamic_cast<Dictionary*>(atlas->objectForKey("frames"));
    return frames ? static_cast<int>(frames->count()) : 0;
}

// The frames in number order. Some atlases start at 01 rather than 00, so one missing number is
// tolerated and the count the plist gives is still collected.
std::vector<SpriteFrame*> effectFrames(int n, int count) {
    std::vector<SpriteFrame*> frames;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // With count 3, an atlas starting at 00 stops after 02 because three frames are in hand; one
    // starting at 01 misses 00 and goes on to collect 01, 02 and 03. Names that are not in the
    // cache are skipped, so the result can be shorter than count.
    for (int number = 0; number <= count && static_cast<int>(frames.size()) < count; ++number) {
        const std::string name = frameName(n, number);
        if (cache->hasSpriteFrame(name))
            frames.push_back(cache->spriteFrameByName(name));
    }
    return frames;
}

} // namespace

GameEffectCache* GameEffectCache::getInstance() {
    if (!s_instance)
        s_instance = new GameEffectCache();
    return s_instance;
}

void GameEffectCache::purgeInstance() {
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
}

// With true, the destructor does the dropping of unused frames, and the next getInstance builds a
// fresh player. Deleting when none exists does nothing.
void GameEffectCache::purgeInstance(bool deleteInstance) {
    if (!deleteInstance) {
        purgeInstance();
        return;
    }
    delete s_instance;
    s_instance = nullptr;
}

GameEffectCache::~GameEffectCache() {
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::log("~GameEffectCache");
}

// The animation is set only on the path that returns a sprite, so callers need to test just the
// sprite. Each failure before that leaves it null and nothing added to any node.
Sprite* GameEffectCache::makeEffect(int n, float frameDelay, bool flipX, float scale, Animation*& animation) {
    animation = nullptr;
    if (n < 1)
        return nullptr;
    const std::string base = effectBase(n);
    const std::string plist = FIT_STR(base.c_str(), "plist", true);
    if (!addSpriteFrameCache(FIT_STR(base.c_str(), "png", true), plist))
        return nullptr;
    const std::vector<SpriteFrame*> frames = effectFrames(n, frameCountOf(plist));
    if (frames.empty())
        return nullptr;
    Sprite* sprite = Sprite::createWithSpriteFrame(frames.front());
    if (!sprite)
        return nullptr;
    sprite->setScale(scale);
    sprite->setFlipX(flipX);
    animation = Animation::createWithSpriteFrames(frames, frameDelay);
    return sprite;
}

Sprite* GameEffectCache::playCartoon_UnRecycle(Node* node, int n, int tag, float frameDelay, const Point& position,
                                               bool flipX, float scale) {
    if (!node)
        return nullptr;
    Animation* animation = nullptr;
    Sprite* sprite = makeEffect(n, frameDelay, flipX, scale, animation);
    if (!sprite)
        return nullptr;
    sprite->setAnchorPoint(Point(0.5f, 0.5f));
    sprite->ignoreAnchorPointForPosition(false);
    sprite->setPosition(position);
    // The tag doubles as the z order, so an effect with a higher tag draws above its siblings with
    // lower ones. The tag is also the handle for stopCartoon_UnRecycle and isCartoonPlaying.
    node->addChild(sprite, tag, tag);
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    return sprite;
}

Sprite* GameEffectCache::playCartoon_Recycle(Node* node, int n, int tag, float frameDelay, const Point& position,
                                             bool flipX, float scale) {
    if (!node)
        return nullptr;
    Animation* animation = nullptr;
    Sprite* sprite = makeEffect(n, frameDelay, flipX, scale, animation);
    if (!sprite)
        return nullptr;
    sprite->setPosition(position);
    node->addChild(sprite, tag, tag);
    // The callback looks the player up again and does not capture this, so an effect still ends
    // properly if the player was deleted while it ran.
    Action* once = Sequence::create(Animate::create(animation), CallFuncN::create([](Node* target) {
                                        GameEffectCache::getInstance()->onCartoonRecycle(target);
                                    }));
    once->setTag(kRecycleActionTag);
    sprite->runAction(once);
    return sprite;
}

int GameEffectCache::frameCount(int n) {
    if (n < 1)
        return 0;
    const std::string base = effectBase(n);
    const std::string plist = FIT_STR(base.c_str(), "plist", true);
    if (!addSpriteFrameCache(FIT_STR(base.c_str(), "png", true), plist))
        return 0;
    // Counts the frames found in the cache, not the plist entries, through the same steps as
    // makeEffect, so it matches what is played: 12 frames at a delay of 0.1 last 1.2 seconds.
    return static_cast<int>(effectFrames(n, frameCountOf(plist)).size());
}

void GameEffectCache::stopCartoon_UnRecycle(Node* node, int tag) {
    if (!node)
        return;
    if (Node* effect = node->getChildByTag(tag))
        node->removeChild(effect, true);
}

// Goes by the tag alone, whatever the child is. The answer describes the moment before the call:
// with stop set, it is still true although the child has just been removed.
bool GameEffectCache::isCartoonPlaying(Node* node, int tag, bool stop) {
    if (!node)
        return false;
    Node* effect = node->getChildByTag(tag);
    if (!effect)
        return false;
    if (stop)
        onCartoonRecycle(effect);
    return true;
}

void GameEffectCache::onCartoonRecycle(Node* sprite) {
    if (!sprite)
        return;
    // A looping effect gets no such tag from playCartoon_UnRecycle; for it, the removal with
    // cleanup below ends the action.
    if (sprite->getActionByTag(kRecycleActionTag))
        sprite->stopActionByTag(kRecycleActionTag);
    sprite->removeFromParentAndCleanup(true);
    engine::log("---------------------->onCartoonRecycle<-------------------");
}
