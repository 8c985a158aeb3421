// Pictures composed through render textures, judged by their sizes and the pixels they hold.
#include "SkeletonFramework/Kit/Resource/SpriteComposition.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/ShaderSprites/RenderTextureSprite.h"

#include "engine/LabelTTF.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// A sprite of `side` x `side` pixels: `inside` (straight colour) where `covered` holds, clear elsewhere.
template <class Covered> Sprite* paintedSprite(int side, Color4B inside, Covered covered) {
    // Starts as all zeros, so pixels that `covered` rejects stay fully transparent.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(side) * side * 4, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (!covered(x, y))
                continue;
            unsigned char* p = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            // Colours are stored multiplied by alpha: a red of 200 at alpha 128 is stored as 200 *
            // 128 / 255 = 100.
            p[0] = static_cast<unsigned char>(inside.r * inside.a / 255);
            p[1] = static_cast<unsigned char>(inside.g * inside.a / 255);
            p[2] = static_cast<unsigned char>(inside.b * inside.a / 255);
            p[3] = inside.a;
        }
    auto* texture = new Texture2D();
    EXPECT_TRUE(texture->initWithRGBA(rgba.data(), side, side, true));
    Sprite* sprite = Sprite::createWithTexture(texture);
    // Gives up the reference from new; from here on the sprite's own reference keeps the texture
    // alive.
    texture->release();
    return sprite;
}

Sprite* solid(int side, Color4B colour) {
    return paintedSprite(side, colour, [](int, int) { return true; });
}

class SpriteCompositionTest : public ::testing::Test {
protected:
    test_support::Stage stage;
};

TEST_F(SpriteCompositionTest, StrokeIsTheLabelsSizeWidenedByTheRadiusInTheColourAndLeavesTheLabelAlone) {
    LabelTTF* label = LabelTTF::create("金币", kUiFont, 20);
    ASSERT_NE(label, nullptr);
    label->setPosition(50, 60);
    // Differs from the stroke's red in green and blue, so label colour leaking into the outline
    // would be counted as `other`.
    label->setColor(Color3B{10, 200, 30});
    const Size size = label->getContentSize();
    ASSERT_GT(size.width, 0);

    RenderTexture* stroke = createStroke(label, 3, Color3B{255, 0, 0});
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->getPosition(), Point(50, 60));
    const FrameBuffer& pixels = stroke->getFrameBuffer();
    // The radius is added on both sides, 2 * 3 = 6 points, rounded up and then doubled to pixels.
    // A label 40.5 points wide would give 46.5, then 47, then 94 pixels.
    EXPECT_EQ(pixels.width(), static_cast<int>(std::ceil(size.width + 6)) * 2) << "at the content scale of 2";
    EXPECT_EQ(pixels.height(), static_cast<int>(std::ceil(size.height + 6)) * 2);
    int red = 0, other = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            // Clear background is skipped. Any red above 0 counts, so the dimmer pixels at soft
            // glyph edges are still the stroke's colour.
            const Color4B c = pixels.pixel(x, y);
            if (c.a == 0)
                continue;
            (c.g == 0 && c.b == 0 && c.r > 0 ? red : other) += 1;
        }
    EXPECT_GT(red, 50) << "the outline is drawn";
    EXPECT_EQ(other, 0) << "in the stroke's colour only";
    // The label is as it was.
    EXPECT_EQ(label->getPosition(), Point(50, 60));
    // Position, colour and visibility are checked because the stroke is made from the label
    // itself, and the caller goes on using that label.
    EXPECT_EQ(label->getColor(), (Color3B{10, 200, 30}));
    EXPECT_TRUE(label->isVisible());

    // A null label or a negative radius gives null instead of an empty texture.
    EXPECT_EQ(createStroke(nullptr, 3, Color3B{}), nullptr);
    EXPECT_EQ(createStroke(label, -1, Color3B{}), nullptr);
}

// The mask is opaque in its top-left quarter only, so the result shows whether it came out upright.
TEST_F(SpriteCompositionTest, MaskSpriteKeepsThePictureWhereTheMaskIsOpaque) {
    Sprite* mask = paintedSprite(16, Color4B{255, 255, 255, 255}, [](int x, int y) { return x < 8 && y < 8; });
    Sprite* picture = solid(16, Color4B{0, 255, 0, 255});
    // An arbitrary place away from the origin, so the last position check can tell whether the
    // picture was really put back.
    picture->setPosition(3, 4);
    Sprite* masked = createMaskSprite(mask, picture);
    ASSERT_NE(masked, nullptr);
    // 16 pixels of mask make a 16-point texture, twice the mask's 8 points, the mask centred in it.
    EXPECT_EQ(masked->getContentSize(), Size(16, 16));
    Texture2D* result = masked->getTexture();
    // In these 32 pixels the centred mask covers 8 to 24 on each axis and its opaque quarter 8 to
    // 16. So (10, 10) is kept, (20, 10) and (10, 20) fall in the clear part of the mask, and (2,
    // 2) lies outside it.
    ASSERT_EQ(result->getPixelsWide(), 32);
    const Color4B kept = result->pixelAt(10, 10);
    EXPECT_EQ(kept.g, 255);
    EXPECT_EQ(kept.a, 255);
    EXPECT_EQ(kept.r, 0);
    EXPECT_EQ(result->pixelAt(20, 10).a, 0) << "right of the opaque quarter";
    EXPECT_EQ(result->pixelAt(10, 20).a, 0) << "below it";
    EXPECT_EQ(result->pixelAt(2, 2).a, 0) << "outside the mask";
    EXPECT_EQ(picture->getPosition(), Point(3, 4)) << "the picture is put back";

    EXPECT_EQ(createMaskSprite(nullptr, picture), nullptr);
    EXPECT_EQ(createMaskSprite(mask, nullptr), nullptr);
}

TEST_F(SpriteCompositionTest, HeadSpriteDrawsPictureMaskAndFrameAgainEachFrameOnStage) {
    Sprite* picture = solid(20, Color4B{0, 0, 255, 255});
    // Fully transparent, so the mask adds no colour and the middle pixel shows the picture alone.
    Sprite* mask = paintedSprite(20, Color4B{0, 0, 0, 0}, [](int, int) { return false; });
    // A frame opaque only in its border, so the picture shows in the middle.
    Sprite* frame = paintedSprite(20, Color4B{255, 0, 0, 255}, [](int x, int y) { return x < 2 || y < 2; });
    // The size is in points; 10 points are 20 pixels at the content scale of 2, the same as each
    // part.
    RenderTextureSprite* head = createHeadSprite(Size(10, 10), frame, mask, picture);
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->isAutoDrawn());
    EXPECT_EQ(head->getContentSize(), Size(10, 10));
    EXPECT_EQ(picture->getPosition(), Point(5, 5)) << "each part centred";
    Texture2D* texture = head->getTexture();
    EXPECT_EQ(texture->pixelAt(10, 10).b, 255) << "the picture in the middle";
    EXPECT_EQ(texture->pixelAt(0, 10).r, 255) << "the frame over it at its edge";

    Scene* scene = Scene::create();
    scene->addChild(head);
    stage.run(scene);
    // Black tints the blue picture to 0. Only a new drawing of the parts can bring that into the
    // texture, which is the same object as before.
    picture->setColor(Color3B{0, 0, 0});
    // The redraw happens as part of a frame, and only because the head is now in the running
    // scene.
    stage.frame();
    EXPECT_EQ(texture->pixelAt(10, 10).b, 0) << "redrawn: the darkened picture shows";

    EXPECT_EQ(createHeadSprite(Size(10, 10), nullptr, mask, picture), nullptr);
    EXPECT_EQ(createHeadSprite(Size(10, 10), frame, nullptr, picture), nullptr);
    EXPECT_NE(createHeadSprite(Size(10, 10), frame, mask, nullptr), nullptr) << "a portrait is optional";
    // A size without width is refused, as a missing frame or mask is.
    EXPECT_EQ(createHeadSprite(Size(0, 10), frame, mask, picture), nullptr);
}

} // namespace
