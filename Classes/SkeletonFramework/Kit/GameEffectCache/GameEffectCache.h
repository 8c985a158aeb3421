#pragma once
// GameEffectCache: plays the numbered effect animations (atlas "effect/effect_<n>", frames
// "effect_<n>_<nn>.png") on any node, looping until stopped or once and then removing itself. An effect
// whose atlas or frames are missing adds nothing and the play calls return null; so does n < 1 or a null
// node. purgeInstance() lets the engine drop the frames nothing uses any more. Main thread only.

#include "engine/Geometry.h"

namespace engine {
class Animation;
class Node;
class Sprite;
} // namespace engine

class GameEffectCache {
public:
    static GameEffectCache* getInstance();
    // Drops the animation frames that nothing uses; the player stays.
    static void purgeInstance();
    // Deletes the player as well (tests).
    static void purgeInstance(bool deleteInstance);

    // Adds effect n to node with z and tag equal to tag and loops it; the sprite, or null.
    engine::Sprite* playCartoon_UnRecycle(engine::Node* node, int n, int tag, float frameDelay,
                                          const engine::Point& position, bool flipX, float scale);
    // The same, played once; the sprite removes itself after its last frame.
    engine::Sprite* playCartoon_Recycle(engine::Node* node, int n, int tag, float frameDelay,
                                        const engine::Point& position, bool flipX, float scale);
    // Frames of effect n (loading its atlas); 0 when it is missing. A caller times what follows the effect by it.
    int frameCount(int n);
    // Removes one child with that tag, when there is one.
    void stopCartoon_UnRecycle(engine::Node* node, int tag);
    // Whether node has a child with that tag; with stop, that child goes as a finished effect.
    bool isCartoonPlaying(engine::Node* node, int tag, bool stop);
    // The end of a played-once effect.
    void onCartoonRecycle(engine::Node* sprite);

private:
    GameEffectCache() = default;
    ~GameEffectCache();
    GameEffectCache(const GameEffectCache&) = delete;
    GameEffectCache& operator=(const GameEffectCache&) = delete;

    // The effect's first frame as a sprite with its animation built, or null.
    engine::Sprite* makeEffect(int n, float frameDelay, bool flipX, float scale, engine::Animation*& animation);
};
