/*
 * Each effect overwrites both the blend function and the colour of the sprite, so effects do not
 * stack: the last call decides the look, and resetSprite undoes either of the others.
 */
#include "SkeletonFramework/Kit/Resource/SpriteEffects.h"

#include "engine/Sprite.h"

using namespace engine;

namespace {

void tint(Sprite* sprite, const BlendFunc& blend, const Color3B& colour) {
    if (!sprite)
        return;
    sprite->setBlendFunc(blend);
    sprite->setColor(colour);
}

constexpr BlendFunc kAdd{BlendFactor::One, BlendFactor::One};

} // namespace

void highLightSprite(Sprite* sprite) {
    tint(sprite, kAdd, Color3B{244, 244, 244});
}

void darkenSprite(Sprite* sprite) {
    tint(sprite, kAdd, Color3B{65, 66, 67});
}

void resetSprite(Sprite* sprite) {
    tint(sprite, BlendFunc{BlendFactor::One, BlendFactor::OneMinusSrcAlpha}, Color3White);
}
