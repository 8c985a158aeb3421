/*
 * Checks three sprites that draw in a special way: one as grey, one cut out by a mask's alpha, and
 * one that shows a render texture. The tests write small PNG files, create the sprite from them,
 * draw a frame and read pixels near its centre. The grey and mask sprites also have to keep their
 * look after the notification for returning to the foreground, and the tests of reference counts
 * and observers check that sprites neither lose what they draw with nor stay registered after they
 * are gone.
 */
#include "Classes/SkeletonFramework/Kit/KitFiles.h"
#include "SkeletonFramework/Kit/ShaderSprites/BYGraySprite.h"
#include "SkeletonFramework/Kit/ShaderSprites/MaskSprite.h"
#include "SkeletonFramework/Kit/ShaderSprites/RenderTextureSprite.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;

namespace {

// A 16 × 16 PNG in the package, opaque pixels given straight.
void writeImage(const test_support::KitFiles& files, const std::string& name,
                const std::function<Color4B(int x, int y)>& pixel) {
    // The colours are multiplied by alpha before they go into the buffer, so callers pass straight
    // ones: red 200 at alpha 128 is stored as 200 * 128 / 255 = 100.
    FrameBuffer image(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            Color4B c = pixel(x, y);
            image.setPixel(x, y,
                           Color4B{static_cast<std::uint8_t>(c.r * c.a / 255),
                                   static_cast<std::uint8_t>(c.g * c.a / 255),
                                   static_cast<std::uint8_t>(c.b * c.a / 255), c.a});
        }
    }
    // A failed ASSERT in a helper leaves only the helper. The calling test goes on and then fails
    // at its own checks for the sprite.
    ASSERT_TRUE(image.writePng(files.root() + name));
}

// Puts `node` at the window's centre, draws a frame and reads the frame pixel at the centre
// moved by (dx, dy) frame pixels (y down).
Color4B drawnAt(test_support::Stage& stage, Node* node, int dx = 0, int dy = 0) {
    Scene* scene = Scene::create();
    const Size win = Director::getInstance()->getWinSize();
    node->setPosition(Point(win.width / 2, win.height / 2));
    scene->addChild(node);
    stage.run(scene);
    Director::getInstance()->drawFrame();
    FrameBuffer* fb = Director::getInstance()->getFrameBuffer();
    return fb->pixel(fb->width() / 2 + dx, fb->height() / 2 + dy);
}

// The default tolerance of 2 absorbs rounding in shader arithmetic and in the 8-bit channels.
void expectNear(const Color4B& got, const Color4B& want, int tolerance = 2) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
    EXPECT_NEAR(got.a, want.a, tolerance);
}

} // namespace

TEST(BYGraySprite, MissingImageGivesNull) {
    test_support::Stage stage;
    test_support::KitFiles files;
    EXPECT_EQ(BYGraySprite::create("ui/none.png"), nullptr);
    // A create that fails must not leave an observer behind.
    EXPECT_EQ(NotificationCenter::getInstance()->observerCount(), 0u);
}

TEST(BYGraySprite, DrawsItsColoursAsLumaGrey) {
    // The greys follow from the weights 0.299, 0.587 and 0.114: 255 * 0.299 is about 76, 255 *
    // 0.587 about 150 and 255 * 0.114 about 29. The weights add up to 1, so white stays white.
    const struct {
        Color4B source;
        std::uint8_t grey;
    } cases[] = {
        {{255, 0, 0, 255}, 76},
        {{0, 255, 0, 255}, 150},
        {{0, 0, 255, 255}, 29},
        {{255, 255, 255, 255}, 255},
    };
    for (const auto& c : cases) {
        test_support::Stage stage;
        test_support::KitFiles files;
        writeImage(files, "card.png", [&](int, int) { return c.source; });
        BYGraySprite* sprite = BYGraySprite::create("card.png");
        ASSERT_NE(sprite, nullptr);
        expectNear(drawnAt(stage, sprite), Color4B{c.grey, c.grey, c.grey, 255});
    }
}

TEST(BYGraySprite, KeepsItsProgramTextAndOneDrawCall) {
    test_support::Stage stage;
    test_support::KitFiles files;
    writeImage(files, "card.png", [](int, int) { return Color4B{200, 10, 10, 255}; });
    BYGraySprite* sprite = BYGraySprite::create("card.png");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getShaderProgram(), nullptr);
    EXPECT_NE(sprite->getShaderProgram()->fragmentSource().find("vec3(0.299, 0.587, 0.114)"), std::string::npos);
    EXPECT_NE(sprite->getShaderProgram()->vertexSource().find("a_texCoord"), std::string::npos);
    drawnAt(stage, sprite);
    ASSERT_NE(Director::getInstance()->getRenderer(), nullptr);
    // Recording starts only after drawnAt has put the sprite into the running scene, so the count
    // covers exactly one later frame, in which the sprite must be a single quad.
    Director::getInstance()->getRenderer()->setRecording(true);
    Director::getInstance()->drawFrame();
    int quads = 0;
    for (const DrawRecord& r : Director::getInstance()->getRenderer()->records())
        quads += r.kind == "quad" ? 1 : 0;
    EXPECT_EQ(quads, 1);
}

TEST(BYGraySprite, StaysGreyAfterReturningFromTheBackground) {
    test_support::Stage stage;
    test_support::KitFiles files;
    writeImage(files, "card.png", [](int, int) { return Color4B{255, 0, 0, 255}; });
    BYGraySprite* sprite = BYGraySprite::create("card.png");
    ASSERT_NE(sprite, nullptr);
    sprite->retain();
    expectNear(drawnAt(stage, sprite), Color4B{76, 76, 76, 255});
    ShaderProgram* before = sprite->getShaderProgram();
    // Keeps the old program alive until the comparison. If it were freed first, the new one could
    // be allocated at the same address and the check for a different pointer would mean nothing.
    before->retain();
    // The context is gone: the old program's state cannot be trusted.
    before->setFragmentFunction(nullptr);
    // The sprite reacts to this event by building a new program. With the old one stripped of its
    // fragment function, a grey result in the next frame has to come from the replacement.
    NotificationCenter::getInstance()->postNotification("event_come_to_foreground", nullptr);
    EXPECT_NE(sprite->getShaderProgram(), before);
    before->release();
    Director::getInstance()->drawFrame();
    FrameBuffer* fb = Director::getInstance()->getFrameBuffer();
    expectNear(fb->pixel(fb->width() / 2, fb->height() / 2), Color4B{76, 76, 76, 255});
    sprite->removeFromParent();
    sprite->release();
}

TEST(BYGraySprite, StopsObservingWhenDestroyed) {
    test_support::Stage stage;
    test_support::KitFiles files;
    writeImage(files, "card.png", [](int, int) { return Color4B{255, 0, 0, 255}; });
    const unsigned int observers = NotificationCenter::getInstance()->observerCount();
    BYGraySprite* sprite = BYGraySprite::create("card.png");
    ASSERT_NE(sprite, nullptr);
    // Keeps the sprite alive over the frame below, so that the later release is the last one and
    // the moment of destruction is known.
    sprite->retain();
    EXPECT_EQ(NotificationCenter::getInstance()->observerCount(), observers + 1);
    stage.frame(); // drains the autorelease pool
    sprite->release();
    EXPECT_EQ(NotificationCenter::getInstance()->observerCount(), observers);
    // If the destroyed sprite were still registered, this would call into freed memory.
    NotificationCenter::getInstance()->postNotification("event_come_to_foreground", nullptr);
}

TEST(MaskSprite, RefusesMissingPieces) {
    test_support::Stage stage;
    test_support::KitFiles files;
    writeImage(files, "card.png", [](int, int) { return Color4B{255, 255, 255, 255}; });
    Sprite* mask = Sprite::create("card.png");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(MaskSprite::create("none.png", mask), nullptr);
    // The casts choose between the overloads that take a file name and a sprite, since a bare
    // nullptr would fit both.
    EXPECT_EQ(MaskSprite::create("card.png", static_cast<Sprite*>(nullptr)), nullptr);
    EXPECT_EQ(MaskSprite::create(static_cast<Sprite*>(nullptr), mask), nullptr);
    EXPECT_EQ(MaskSprite::create(Sprite::create(), mask), nullptr); // no texture
    EXPECT_EQ(NotificationCenter::getInstance()->observerCount(), 0u);
}

TEST(MaskSprite, ShowsTheImageOnlyWhereTheMaskIsOpaque) {
    // Variant 0 creates the sprite from a file name and variant 1 from an existing sprite; both
    // must mask alike. Each pass gets its own stage and files.
    for (int variant = 0; variant < 2; ++variant) {
        test_support::Stage stage;
        test_support::KitFiles files;
        writeImage(files, "card.png", [](int, int) { return Color4B{40, 200, 90, 255}; });
        // Left half opaque, right half transparent.
        writeImage(files, "mask.png", [](int x, int) {
            // The mask is black all over, so the card's colours on the left show that only the
            // mask's alpha counts, not its colour.
            return Color4B{0, 0, 0, static_cast<std::uint8_t>(x < 8 ? 255 : 0)};
        });
        Sprite* mask = Sprite::create("mask.png");
        ASSERT_NE(mask, nullptr);
        MaskSprite* sprite =
            variant == 0 ? MaskSprite::create("card.png", mask) : MaskSprite::create(Sprite::create("card.png"), mask);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getMaskTexture(), mask->getTexture());
        EXPECT_NE(sprite->getShaderProgram()->fragmentSource().find("u_mask"), std::string::npos);
        EXPECT_NE(sprite->getShaderProgram()->fragmentSource().find("u_texture"), std::string::npos);
        // The mask changes from opaque to transparent at column 8 of 16, which falls on the
        // window's centre. Reading four frame pixels to either side tests both halves in the same
        // frame.
        const Color4B left = drawnAt(stage, sprite, -4, 0);
        FrameBuffer* fb = Director::getInstance()->getFrameBuffer();
        const Color4B right = fb->pixel(fb->width() / 2 + 4, fb->height() / 2);
        expectNear(left, Color4B{40, 200, 90, 255});
        EXPECT_EQ(right.g, 0) << variant;
    }
}

TEST(MaskSprite, VertexColourTintsTheResult) {
    test_support::Stage stage;
    test_support::KitFiles files;
    writeImage(files, "card.png", [](int, int) { return Color4B{255, 255, 255, 255}; });
    // The card serves as its own mask; it is opaque throughout, so only the tint can change the
    // white.
    Sprite* mask = Sprite::create("card.png");
    MaskSprite* sprite = MaskSprite::create("card.png", mask);
    ASSERT_NE(sprite, nullptr);
    sprite->setColor(Color3B{255, 0, 0});
    expectNear(drawnAt(stage, sprite), Color4B{255, 0, 0, 255});
    // The program is rebuilt here, and the new one must apply the tint and the mask as the old one
    // did.
    NotificationCenter::getInstance()->postNotification("event_come_to_foreground", nullptr);
    Director::getInstance()->drawFrame();
    FrameBuffer* fb = Director::getInstance()->getFrameBuffer();
    expectNear(fb->pixel(fb->width() / 2, fb->height() / 2), Color4B{255, 0, 0, 255});
}

TEST(RenderTextureSprite, ShowsTheRenderTextureAndKeepsItAlive) {
    test_support::Stage stage;
    EXPECT_EQ(RenderTextureSprite::create(nullptr), nullptr);
    RenderTexture* target = RenderTexture::create(16, 16);
    ASSERT_NE(target, nullptr);
    // The channels run from 0 to 1, so this clears to opaque blue, which is read back as (0, 0,
    // 255, 255).
    target->clear(0, 0, 1, 1);
    const unsigned int before = target->retainCount();
    RenderTextureSprite* sprite = RenderTextureSprite::create(target);
    ASSERT_NE(sprite, nullptr);
    // The sprite holds one reference of its own, which is what keeps the render texture alive
    // while it is shown.
    EXPECT_EQ(target->retainCount(), before + 1);
    EXPECT_EQ(sprite->getRenderTexture(), target);
    EXPECT_EQ(sprite->getTexture(), target->getTexture());
    expectNear(drawnAt(stage, sprite), Color4B{0, 0, 255, 255});
    // Redrawn content shows at once: the texture is shared.
    target->clear(1, 0, 0, 1);
    Director::getInstance()->drawFrame();
    FrameBuffer* fb = Director::getInstance()->getFrameBuffer();
    expectNear(fb->pixel(fb->width() / 2, fb->height() / 2), Color4B{255, 0, 0, 255});
}

TEST(MaskSprite, KeepsTheMaskAfterTheMaskSpriteIsGone) {
    test_support::Stage stage;
    test_support::KitFiles files;
    writeImage(files, "card.png", [](int, int) { return Color4B{40, 200, 90, 255}; });
    writeImage(files, "mask.png", [](int x, int) {
        return Color4B{0, 0, 0, static_cast<std::uint8_t>(x < 8 ? 255 : 0)};
    });
    Texture2D* maskTexture = nullptr;
    MaskSprite* sprite = nullptr;
    {
        Sprite* mask = Sprite::create("mask.png");
        ASSERT_NE(mask, nullptr);
        maskTexture = mask->getTexture();
        sprite = MaskSprite::create("card.png", mask);
        ASSERT_NE(sprite, nullptr);
        // The test's own reference carries the masked sprite through the frame below; the mask
        // sprite gets none and goes.
        sprite->retain();
    }
    // Takes away the cache's hold on the texture before the mask sprite goes, so afterwards the
    // masked sprite has to keep it alive by itself. Drawing then shows that the texture is still
    // usable, not just that the pointer is unchanged.
    TextureCache::getInstance()->removeTexture(maskTexture);
    stage.frame(); // the mask sprite is released here
    EXPECT_EQ(sprite->getMaskTexture(), maskTexture);
    const Color4B left = drawnAt(stage, sprite, -4, 0);
    FrameBuffer* fb = Director::getInstance()->getFrameBuffer();
    expectNear(left, Color4B{40, 200, 90, 255});
    EXPECT_EQ(fb->pixel(fb->width() / 2 + 4, fb->height() / 2).g, 0);
    sprite->release();
}
