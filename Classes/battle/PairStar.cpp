/*
 * Cuts one half out of the cached two-state picture and hands it out as a sprite, or as an empty
 * node when the texture can't be had.
 */
#include "battle/PairStar.h"

#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "model/CommonHeader.h"

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {

const Size kStarFallback(14, 14);

} // namespace

Sprite* makePairStar(bool lit) {
    Texture2D* texture = addTexture2DCache(FIT_STR("forGui/pair06", "png", true));
    if (texture == nullptr)
        return nullptr;
    // For a 28 x 14 picture half is 14, so lit takes Rect(14, 0, 14, 14) and unlit Rect(0, 0, 14,
    // 14).
    const Size whole = texture->getContentSize();
    const float half = whole.width / 2;
    return Sprite::createWithTexture(texture, Rect(lit ? half : 0, 0, half, whole.height));
}

Node* pairStar(bool lit) {
    if (Sprite* half = makePairStar(lit))
        return half;
    Node* empty = Node::create();
    empty->setContentSize(kStarFallback);
    return empty;
}
