/*
 * Composes pictures by drawing sprites into render textures. The outline and the masked picture
 * are drawn once, inside a begin and end pair, with each sprite's position and blending restored
 * after its draw. The head portrait instead hands its sprites to a RenderTextureSprite for
 * repeated drawing, so they keep the positions set here. All three start from a target rounded up
 * to whole points and place their parts around its centre.
 */
#include "SkeletonFramework/Kit/Resource/SpriteComposition.h"

#include "SkeletonFramework/Kit/ShaderSprites/RenderTextureSprite.h"

#include "engine/LabelTTF.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <cmath>
#include <numbers>

using namespace engine;

namespace {

constexpr int kStrokeCopies = 12;
// Each copy is weighted by its own alpha and added to what is there, so overlapping copies build
// up instead of covering each other.
constexpr BlendFunc kStrokeBlend{BlendFactor::SrcAlpha, BlendFactor::One};
// Replaces the target's colour and alpha with the source's, which leaves the mask's alpha stored
// for the next draw.
constexpr BlendFunc kCopyBlend{BlendFactor::One, BlendFactor::Zero};
// Multiplies the source by the alpha already in the target and discards the old colour, so it
// depends on the mask having been drawn first.
constexpr BlendFunc kMaskedBlend{BlendFactor::DstAlpha, BlendFactor::Zero};

// A render texture of whole points, at least `size`; `box` gets the size it has.
RenderTexture* renderTextureOf(const Size& size, Size& box) {
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (!(size.width > 0) || !(size.height > 0))
        return nullptr;
    // A size of 10.2 by 5 gives a box of 11 by 5; callers centre on this box, not on the size they
    // asked for.
    box = Size(std::ceil(size.width), std::ceil(size.height));
    return RenderTexture::create(static_cast<int>(box.width), static_cast<int>(box.height));
}

// Draws the sprite at `at` with `blend`, then puts its place and blending back.
void drawOnce(Sprite* sprite, const Point& at, const BlendFunc& blend) {
    const Point place = sprite->getPosition();
    const BlendFunc before = sprite->getBlendFunc();
    sprite->setPosition(at);
    sprite->setBlendFunc(blend);
    sprite->visit();
    sprite->setPosition(place);
    sprite->setBlendFunc(before);
}

// Where a node's box is centred on `centre`, whatever its anchor.
Point centredAt(const Node* node, const Point& centre) {
    const Size size = node->getContentSize();
    const Point anchor = node->getAnchorPoint();
    // With anchor (0, 0), a 40 by 20 node centred on (50, 50) is placed at (30, 40); with a middle
    // anchor the centre itself comes back.
    return Point(centre.x + (anchor.x - 0.5f) * size.width, centre.y + (anchor.y - 0.5f) * size.height);
}

} // namespace

RenderTexture* createStroke(LabelTTF* label, float radius, const Color3B& colour) {
    if (!label || !(radius >= 0))
        return nullptr;
    const Size size = label->getContentSize();
    Size box;
    // A 100 by 30 label with radius 3 needs 106 by 36, leaving room for a copy shifted by the
    // radius in any direction.
    RenderTexture* target = renderTextureOf(Size(size.width + 2 * radius, size.height + 2 * radius), box);
    // The label's own texture drawn as a sprite: a label has no blending of its own to change.
    Sprite* text = target ? Sprite::createWithTexture(label->getTexture()) : nullptr;
    if (!text)
        return nullptr;
    text->setColor(colour);
    const Point centre(box.width / 2, box.height / 2);
    target->begin();
    for (int i = 0; i < kStrokeCopies; ++i) {
        // Copy 3 of 12 has an angle of a quarter turn, so it is shifted straight up by the radius.
        const float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / kStrokeCopies;
        drawOnce(text, Point(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)), kStrokeBlend);
    }
    target->end();
    target->setPosition(label->getPosition());
    return target;
}

Sprite* createMaskSprite(Sprite* mask, Sprite* picture) {
    Texture2D* maskTexture = mask ? mask->getTexture() : nullptr;
    if (!maskTexture || !picture)
        return nullptr;
    Size box;
    RenderTexture* target = renderTextureOf(maskTexture->getContentSizeInPixels(), box);
    if (!target)
        return nullptr;
    const Point centre(box.width / 2, box.height / 2);
    target->begin();
    // The mask has to go first, since the picture's blending reads the alpha it leaves in the
    // target.
    drawOnce(mask, centredAt(mask, centre), kCopyBlend);
    drawOnce(picture, centredAt(picture, centre), kMaskedBlend);
    target->end();
    return Sprite::createWithTexture(target->getTexture());
}

RenderTextureSprite* createHeadSprite(const Size& size, Sprite* frame, Sprite* mask, Sprite* picture) {
    if (!frame || !mask)
        return nullptr;
    Size box;
    RenderTexture* target = renderTextureOf(size, box);
    if (!target)
        return nullptr;
    const Point centre(box.width / 2, box.height / 2);
    for (Sprite* part : {picture, mask, frame})
        if (part)
            part->setPosition(centredAt(part, centre));
    return RenderTextureSprite::createAutoDrawn(target, {picture, mask, frame});
}
