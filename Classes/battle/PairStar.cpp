#include "battle/PairStar.h"

#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "model/CommonHeader.h"

#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace engine;

Sprite* makePairStar(bool lit) {
    Texture2D* texture = addTexture2DCache(FIT_STR("forGui/pair06", "png", true));
    if (texture == nullptr)
        return nullptr;
    const Size whole = texture->getContentSize();
    const float half = whole.width / 2;
    return Sprite::createWithTexture(texture, Rect(lit ? half : 0, 0, half, whole.height));
}
