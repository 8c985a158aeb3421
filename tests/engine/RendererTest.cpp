/*
 * Checks the renderer by the pixels it leaves in a FrameBuffer and by the DrawRecords it keeps.
 * Most tests build nodes, pass them to show() and read the director's frame; others drive their
 * own Renderer, with draws between beginFrame() and endFrame(). Design points have y up and cover
 * two pixels each way, while buffer rows count down from the top, so pixel reads flip y. Several
 * tests draw one picture along two code paths and demand equal bytes, and the last group compares
 * frames with stored PNGs.
 */
#include "engine/Renderer.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/Object.h"
#include "engine/PixelPaths.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include "support/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <tuple>

using namespace engine;

namespace {

const std::string kRender = std::string(KESTREL_SOURCE_DIR) + "/tests/engine/fixtures/render/";
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// A tuple can be compared, ordered and printed by the test library, which lets colours go into a
// std::set and show up in failure messages.
std::tuple<int, int, int, int> rgba(const Color4B& c) {
    return {c.r, c.g, c.b, c.a};
}

// An empty texture, autoreleased.
Texture2D* emptyTexture() {
    auto* texture = new Texture2D();
    texture->autorelease();
    return texture;
}

void expectNear(const Color4B& got, const Color4B& want, int tolerance = 1) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
    EXPECT_NEAR(got.a, want.a, tolerance);
}

// Draws its texture (white when none) over its content size as one quad.
class TestQuadNode : public Node {
public:
    // A null texture is allowed and gives a white quad, tinted by the vertex colours.
    static TestQuadNode* create(Texture2D* texture, const Size& size) {
        auto* node = createAutoreleased<TestQuadNode>();
        node->m_texture.reset(texture);
        node->setContentSize(size);
        return node;
    }
    void draw() override {
        // There is a current renderer only while something is being drawn, so a visit outside a
        // frame draws nothing.
        Renderer* renderer = Renderer::current();
        if (!renderer)
            return;
        Quad q;
        // v runs downwards: the bottom corners get 1 and the top corners 0. A margin m widens both
        // ranges to -m .. 1 + m, so 0.3 makes u run from -0.3 to 1.3 and the texture's edge clamp
        // come into play. Positions are in the node's own space.
        const float m = uvMargin;
        q.bl = {{0, 0}, color, {-m, 1 + m}};
        q.br = {{m_contentSize.width, 0}, color, {1 + m, 1 + m}};
        q.tl = {{0, m_contentSize.height}, color, {-m, -m}};
        q.tr = {{m_contentSize.width, m_contentSize.height}, color, {1 + m, -m}};
        // Either empty or exactly four colours, since all four entries are read.
        if (!cornerColors.empty()) {
            q.bl.colors = cornerColors[0], q.br.colors = cornerColors[1];
            q.tl.colors = cornerColors[2], q.tr.colors = cornerColors[3];
        }
        if (!asTriangles) {
            renderer->drawQuad(m_texture.get(), q, blend, program.get(), name, m_tag);
            return;
        }
        // The two triangles share the diagonal from bottom right to top left. Their six vertices
        // are the quad's own corners, so both ways of drawing describe the same surface.
        const V2F_C4B_T2F triangles[6] = {q.bl, q.br, q.tl, q.br, q.tr, q.tl};
        renderer->drawTriangles(m_texture.get(), triangles, 6, blend, program.get(), name, m_tag);
    }
    Color4B color = kWhite;
    float uvMargin = 0;                // texture coordinates reach this far past each edge
    bool asTriangles = false;          // the same corners as two triangles
    std::vector<Color4B> cornerColors; // bl, br, tl, tr
    BlendFunc blend = kBlendPremultiplied;
    RefPtr<ShaderProgram> program;
    std::string name;

private:
    RefPtr<Texture2D> m_texture;
};

// Pixels are premultiplied, row by row, and must number w × h, because the texture gets a bare
// pointer with no length. antiAlias selects bilinear sampling, otherwise nearest.
Texture2D* makeTexture(int w, int h, const std::vector<Color4B>& pixels, bool antiAlias = false) {
    std::vector<unsigned char> bytes;
    for (const Color4B& c : pixels)
        bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    auto* texture = emptyTexture();
    if (!texture->initWithRGBA(bytes.data(), w, h, true))
        return nullptr;
    if (antiAlias)
        texture->setAntiAliasTexParameters();
    else
        texture->setAliasTexParameters();
    return texture;
}

// Returns null when the image cannot be loaded. A TestQuadNode given that null would draw plain
// white.
Texture2D* loadFixture(const std::string& name) {
    auto* texture = emptyTexture();
    return texture->initWithImageFile(kRender + name) ? texture : nullptr;
}

// The position is the lower left corner of the layer, in points.
LayerColor* layer(const Color4B& c, float x, float y, float w, float h) {
    LayerColor* l = LayerColor::create(c, w, h);
    l->setPosition(x, y);
    return l;
}

// A 160 × 240 px window showing 80 × 120 points: 2 px per point, like the phone at a tenth.
class RendererTest : public ::testing::Test {
protected:
    RendererTest() : stage(160, 240, 80, 120) {}
    void TearDown() override {
        // The stage is a member and is destroyed after TearDown, so cached textures and pooled
        // objects are let go while the director still exists.
        TextureCache::purge();
        PoolManager::drain();
    }

    // Nodes draw in the order given, later ones on top. Running the scene does not draw by itself,
    // hence the explicit drawFrame().
    Scene* show(std::initializer_list<Node*> nodes) {
        Scene* scene = Scene::create();
        for (Node* n : nodes)
            scene->addChild(n);
        stage.run(scene);
        stage.director()->drawFrame();
        return scene;
    }
    const FrameBuffer& frame() const { return *stage.director()->getFrameBuffer(); }
    // The frame pixel in the middle of the design point (x, y).
    Color4B at(float x, float y) const {
        // Point p covers pixels 2p and 2p + 1, and the second is read. For (5, 5) that is column
        // 11 and row 240 - 1 - 11 = 228.
        return frame().pixel(static_cast<int>(x * 2 + 1), frame().height() - 1 - static_cast<int>(y * 2 + 1));
    }
    // Draws one more frame with recording on and returns a copy of its records. Recording stays
    // on, so later frames replace the renderer's own list but not this copy.
    std::vector<DrawRecord> recordFrame() {
        Renderer* renderer = stage.director()->getRenderer();
        renderer->setRecording(true);
        stage.director()->drawFrame();
        return renderer->records();
    }

    test_support::Stage stage;
};

// ---- frames, mapping, recorder ----

TEST_F(RendererTest, DrawsOnlyWhenAFrameIsAskedFor) {
    struct Probe : Node {
        // Notes the current renderer at each draw, so the size of the list is also the number of
        // draws.
        void draw() override { seen.push_back(Renderer::current()); }
        std::vector<Renderer*> seen;
    };
    auto* probe = createAutoreleased<Probe>();
    Scene* scene = Scene::create();
    scene->addChild(probe);
    stage.run(scene);
    // Drawing is off at this point, so a stage frame advances the scene without visiting draw().
    stage.frame();
    EXPECT_TRUE(probe->seen.empty());
    EXPECT_EQ(Renderer::current(), nullptr);

    stage.director()->drawFrame();
    ASSERT_EQ(probe->seen.size(), 1u);
    EXPECT_EQ(probe->seen[0], stage.director()->getRenderer());
    EXPECT_EQ(Renderer::current(), nullptr);

    // From here a stage frame also draws, which makes the second entry without a call to
    // drawFrame().
    stage.director()->setDrawingEnabled(true);
    stage.frame();
    EXPECT_EQ(probe->seen.size(), 2u);
}

TEST_F(RendererTest, DesignPointsMapToFramePixelsWithYUp) {
    show({layer(kRed, 5, 10, 10, 4)});
    const FrameBuffer& f = frame();
    // Points x 5..15, y 10..14 are pixels x 10..29, rows 240-28 .. 240-21.
    EXPECT_EQ(rgba(f.pixel(10, 212)), rgba(kRed));
    EXPECT_EQ(rgba(f.pixel(29, 219)), rgba(kRed));
    // These four probes lie one pixel outside the left, right, top and bottom edges. With the two
    // corners above they pin the coverage to columns 10 to 29 and rows 212 to 219.
    EXPECT_EQ(rgba(f.pixel(9, 215)), rgba(kBlack));
    EXPECT_EQ(rgba(f.pixel(30, 215)), rgba(kBlack));
    EXPECT_EQ(rgba(f.pixel(15, 211)), rgba(kBlack));
    EXPECT_EQ(rgba(f.pixel(15, 220)), rgba(kBlack));
}

TEST_F(RendererTest, RecordsWhatWasDrawnWhereAndByWhom) {
    // The child's position is relative to its parent: (4, 6) inside a layer at (20, 30) must be
    // recorded as world (24, 36).
    LayerColor* inner = layer(Color4B{10, 20, 30, 200}, 4, 6, 8, 2);
    inner->setTag(7);
    LayerColor* outer = layer(kBlue, 20, 30, 40, 40);
    outer->addChild(inner);
    TestQuadNode* quad = TestQuadNode::create(loadFixture("quadrants.png"), Size(4, 4));
    quad->setPosition(200, 0); // off screen
    show({outer, quad});
    std::vector<DrawRecord> records = recordFrame();
    // Records follow drawing order: the outer layer, its child, then the sibling. The off-screen
    // quad is recorded too, marked as fully clipped.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, "rect");
    EXPECT_EQ(records[0].name, "LayerColor");
    EXPECT_EQ(records[0].worldRect, Rect(20, 30, 40, 40));
    EXPECT_EQ(records[1].worldRect, Rect(24, 36, 8, 2));
    EXPECT_EQ(records[1].tag, 7);
    EXPECT_EQ(rgba(records[1].color), std::make_tuple(10, 20, 30, 200));
    EXPECT_FALSE(records[1].fullyClipped);
    EXPECT_EQ(records[2].kind, "quad");
    // The quad was given no name of its own, so the record falls back to the one the texture got
    // from its file path.
    EXPECT_EQ(records[2].name, kRender + "quadrants.png"); // the texture's name
    EXPECT_TRUE(records[2].fullyClipped);
    for (const DrawRecord& r : records)
        EXPECT_FALSE(r.scissored || r.stenciled || r.stencilWrite || r.offscreen);

    stage.director()->drawFrame(); // a new frame replaces the records
    EXPECT_EQ(stage.director()->getRenderer()->records().size(), 3u);
}

// ---- pixel pipeline ----

TEST_F(RendererTest, BlendFunctionsOnAPixel) {
    // Source colours are premultiplied before factors such as One apply: "copy" turns red at alpha
    // 128 into (128, 0, 0, 128). For "screen", red is 128 + 128 × (1 - 128/255) ≈ 192. For
    // "under", the destination leaves 127/255 of room, so green arrives as 127 and alpha fills up
    // to 255.
    struct Case {
        const char* what;
        BlendFunc blend;
        Color4B src; // straight
        Color4B dst; // premultiplied, in the buffer
        Color4B expected;
    };
    const Case cases[] = {
        {"premultiplied over", kBlendPremultiplied, {255, 0, 0, 128}, kBlue, {128, 0, 127, 255}},
        {"straight over", kBlendNonPremultiplied, {255, 0, 0, 128}, kBlue, {128, 0, 127, 255}},
        {"over onto transparent", kBlendNonPremultiplied, {255, 0, 0, 128}, {0, 0, 0, 0}, {128, 0, 0, 128}},
        {"additive", kBlendAdditive, {255, 0, 0, 128}, kBlue, {128, 0, 255, 255}},
        {"additive saturates",
         {BlendFactor::One, BlendFactor::One},
         {200, 0, 0, 255},
         {100, 0, 0, 255},
         {255, 0, 0, 255}},
        {"copy", {BlendFactor::One, BlendFactor::Zero}, {255, 0, 0, 128}, kBlue, {128, 0, 0, 128}},
        {"multiply",
         {BlendFactor::DstColor, BlendFactor::Zero},
         {255, 128, 0, 255},
         {200, 100, 50, 255},
         {200, 50, 0, 255}},
        {"under", {BlendFactor::OneMinusDstAlpha, BlendFactor::One}, kGreen, {0, 0, 128, 128}, {0, 127, 128, 255}},
        {"screen",
         {BlendFactor::One, BlendFactor::OneMinusSrcColor},
         {128, 128, 128, 255},
         {128, 0, 255, 255},
         {192, 128, 255, 255}},
        {"keep destination", {BlendFactor::Zero, BlendFactor::One}, kRed, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    FrameBuffer buffer(4, 4);
    Renderer renderer(&buffer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clear colour serves as the destination, so a case needs no earlier draw to set up
        // the buffer.
        renderer.beginFrame(c.dst);
        // At two pixels per point, 2 × 2 points cover the whole 4 × 4 buffer, including the pixel
        // (1, 1) read below.
        renderer.drawSolidRect(Rect(0, 0, 2, 2), c.src, c.blend);
        renderer.endFrame();
        expectNear(buffer.pixel(1, 1), c.expected);
    }

    // A premultiplied texel may carry more colour than alpha (a glow): "over" saturates.
    RefPtr<Texture2D> glow(makeTexture(1, 1, {{200, 90, 0, 0}}));
    Quad q;
    q.bl = {{0, 0}, kWhite, {0, 1}};
    q.br = {{2, 0}, kWhite, {1, 1}};
    q.tl = {{0, 2}, kWhite, {0, 0}};
    q.tr = {{2, 2}, kWhite, {1, 0}};
    // With source alpha 0 the destination is kept in full, so red is 200 + 100 and green 90 + 200.
    // Both must stop at 255 instead of wrapping to 44 and 34.
    renderer.beginFrame({100, 200, 0, 255});
    renderer.drawQuad(glow.get(), q, kBlendPremultiplied);
    renderer.endFrame();
    EXPECT_EQ(rgba(buffer.pixel(1, 1)), std::make_tuple(255, 255, 0, 255));
}

TEST_F(RendererTest, VertexColoursArePremultipliedAndInterpolated) {
    TestQuadNode* faded = TestQuadNode::create(nullptr, Size(10, 10));
    // The colour is straight: white at alpha 128 premultiplies to 128 per channel, and over opaque
    // black that is grey 128 with alpha 255.
    faded->color = {255, 255, 255, 128};
    TestQuadNode* gradient = TestQuadNode::create(nullptr, Size(40, 10));
    gradient->setPosition(0, 20);
    // The order is bottom left, bottom right, top left, top right, so this ramps from red on the
    // left to blue on the right.
    gradient->cornerColors = {kRed, kBlue, kRed, kBlue};
    TestQuadNode* tinted = TestQuadNode::create(makeTexture(1, 1, {{200, 100, 50, 255}}), Size(10, 10));
    tinted->setPosition(20, 0);
    tinted->color = {255, 0, 255, 255};
    show({faded, gradient, tinted});

    expectNear(at(5, 5), {128, 128, 128, 255});
    expectNear(at(19, 25), {129, 0, 126, 255}, 2); // pixel 39 of 80: 49.4 % of the way
    EXPECT_GT(at(2, 25).r, 230);
    EXPECT_GT(at(38, 25).b, 230);
    // Texel and vertex colour multiply per channel: (200, 100, 50) × (255, 0, 255) / 255 = (200,
    // 0, 50).
    expectNear(at(25, 5), {200, 0, 50, 255});
}

TEST_F(RendererTest, SharedEdgesAreDrawnExactlyOnce) {
    // Translucent shapes whose triangles share edges at fractional positions, a rotation and a
    // fan: every covered pixel must have been blended once (no seam, no gap).
    // Pixel centres fall exactly on the left rectangle's edges (x = 20.5 and 51.5 pixels).
    LayerColor* left = layer({255, 255, 255, 100}, 10.25f, 10.25f, 15.5f, 20.25f);
    // Starts exactly where the left rectangle ends, 10.25 + 15.5 = 25.75, and ends at pixel 73.75.
    // Together the two must cover columns 20 to 73.
    LayerColor* right = layer({255, 255, 255, 100}, 25.75f, 10.25f, 11.125f, 20.25f);
    LayerColor* rotated = layer({255, 255, 255, 100}, 50, 60, 20, 14);
    rotated->setRotation(33);
    DrawNode* dot = DrawNode::create();
    dot->drawDot(Point(30, 90), 12, Color4F{1, 1, 1, 100 / 255.0f});
    show({left, right, rotated, dot});

    // The shapes do not overlap, so one blend over black gives 100. A pixel on a shared edge
    // blended twice would come to about 161 and add a third colour to this set.
    std::set<std::tuple<int, int, int, int>> colours;
    for (int y = 0; y < frame().height(); ++y)
        for (int x = 0; x < frame().width(); ++x)
            colours.insert(rgba(frame().pixel(x, y)));
    EXPECT_EQ(colours, (std::set<std::tuple<int, int, int, int>>{{0, 0, 0, 255}, {100, 100, 100, 255}}));
    // Rows through the joint of the two rectangles are covered without a gap.
    for (int x = 20; x < 74; ++x)
        EXPECT_EQ(frame().pixel(x, 200).r, 100) << "x " << x;
}

// 16 × 16 premultiplied texels: clear, opaque and every alpha between, colours varying.
std::vector<Color4B> variedTexels() {
    std::vector<Color4B> texels;
    for (int i = 0; i < 256; ++i) {
        // Channels are scaled from the alpha, so none exceeds it, as premultiplied colour
        // requires. Texel 33 sits in column 1, row 2 and keeps alpha 33: red 33 × 1 / 15 = 2,
        // green 33 × 2 / 15 = 4, blue 16. Texel 21 is clear because 7 divides it, and texel 5 is
        // opaque.
        int a = i % 7 == 0 ? 0 : (i % 5 == 0 ? 255 : i);
        texels.push_back({static_cast<std::uint8_t>(a * (i % 16) / 15), static_cast<std::uint8_t>(a * (i / 16) / 15),
                          static_cast<std::uint8_t>(a / 2), static_cast<std::uint8_t>(a)});
    }
    return texels;
}

// Clips its children to a rectangle of world points.
class ScissorNode : public Node {
public:
    static ScissorNode* create(const Rect& clip) {
        auto* node = createAutoreleased<ScissorNode>();
        node->m_clip = clip;
        return node;
    }
    // The scissor must be pushed before the children are visited and popped after them, or it
    // would leak into siblings drawn later. This needs a current renderer, so the node can be
    // visited only while drawing.
    void visit() override {
        Renderer* renderer = Renderer::current();
        renderer->pushScissor(m_clip);
        Node::visit();
        renderer->popScissor();
    }

private:
    Rect m_clip;
};

// An upright quad drawn one texel per pixel goes through the row compositor; the same corners
// as two triangles go through the general rasteriser. The two must agree to the byte.
TEST_F(RendererTest, UprightQuadsMatchTheirTwoTriangles) {
    std::vector<Color4B> texels = variedTexels();
    struct Case {
        const char* what;
        bool textured, bilinear;
        Point position;
        Size size;
        Color4B color;
        BlendFunc blend;
        bool scissor;
    };
    // The texture is 16 texels wide and 8 points are 16 pixels, which gives one texel per pixel.
    // Size 12 makes 24 pixels and breaks that ratio on purpose of the case. The quad at (-3, 115)
    // sticks out past the left and top edges of the 80 × 120 window.
    const Case cases[] = {
        {"a sprite at its own size", true, true, {10, 20}, {8, 8}, kWhite, kBlendPremultiplied, false},
        {"nearest, tinted and translucent",
         true,
         false,
         {10, 20},
         {8, 8},
         {255, 128, 40, 200},
         kBlendPremultiplied,
         false},
        {"half a pixel off, filtered", true, true, {10.25f, 20.25f}, {8, 8}, kWhite, kBlendPremultiplied, false},
        {"a fraction of a pixel off, nearest",
         true,
         false,
         {10.3f, 20.6f},
         {8, 8},
         kWhite,
         kBlendNonPremultiplied,
         false},
        {"over the frame's corner", true, true, {-3, 115}, {8, 8}, {200, 200, 200, 255}, kBlendPremultiplied, false},
        {"additive", true, true, {10, 20}, {8, 8}, {255, 255, 255, 180}, kBlendAdditive, false},
        {"scissored", true, true, {10, 20}, {8, 8}, kWhite, kBlendPremultiplied, true},
        {"magnified, not one texel per pixel", true, true, {10, 20}, {12, 12}, kWhite, kBlendPremultiplied, false},
        {"a translucent colour",
         false,
         false,
         {10.4f, 20.1f},
         {30.3f, 9.8f},
         {90, 200, 255, 140},
         kBlendNonPremultiplied,
         false},
        {"an opaque colour, scissored", false, false, {5, 5}, {60, 60}, {90, 200, 255, 255}, kBlendPremultiplied, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Texture2D> texture(c.textured ? makeTexture(16, 16, texels, c.bilinear) : nullptr);
        TestQuadNode* quad = TestQuadNode::create(texture.get(), c.size);
        quad->setPosition(c.position);
        quad->color = c.color;
        quad->blend = c.blend;
        // The rectangle spans x 13 to 53 and y 22 to 26, so it cuts the 8 × 8 quad at (10, 20) on
        // its left, bottom and top sides.
        Node* holder = c.scissor ? ScissorNode::create(Rect(13, 22, 40, 4)) : Node::create();
        holder->addChild(quad);
        // The translucent band at y 24 to 27 gives the quads that cross it a backdrop that changes
        // from row to row, so a wrong destination row would show.
        show({layer({40, 60, 90, 255}, 0, 0, 80, 120), layer({250, 200, 40, 160}, 0, 24, 80, 3), holder});
        // This must be a copy, since the next drawFrame() overwrites the frame's data.
        std::vector<unsigned char> asQuad = frame().data();
        quad->asTriangles = true;
        stage.director()->drawFrame();
        EXPECT_EQ(frame().data(), asQuad);
        // A third frame without the quad has to differ; otherwise the equality above could hold
        // simply because neither path drew anything.
        quad->setVisible(false);
        stage.director()->drawFrame();
        EXPECT_NE(frame().data(), asQuad) << "the quad drew nothing";
    }
}

// Turned and scaled quads composite four pixels at a time; under a stencil they take the
// pixel-by-pixel path. A stencil that covers everything must change no byte.
TEST_F(RendererTest, TurnedQuadsDrawTheSameUnderAStencilThatCoversAll) {
    std::vector<Color4B> texels = variedTexels();
    RefPtr<Texture2D> smooth(makeTexture(16, 16, texels, true));
    RefPtr<Texture2D> sharp(makeTexture(16, 16, texels, false));
    // Builds a new group per call, because the same quads are needed under two parents: once plain
    // and once below the clipping node.
    auto quads = [&] {
        Node* group = Node::create();
        struct Turned {
            Texture2D* texture;
            Point position;
            float rotation, scale;
            Color4B color;
        };
        const Turned turned[] = {{smooth.get(), {20, 30}, 33, 1, kWhite},
                                 {smooth.get(), {50, 40}, -71, 1.7f, {255, 200, 160, 220}},
                                 {sharp.get(), {30, 80}, 12, 0.6f, kWhite},
                                 {smooth.get(), {60, 95}, 180, 2.3f, {120, 255, 255, 255}},
                                 {smooth.get(), {4, 110}, 45, 1, kWhite}}; // over the frame's edge
        for (const Turned& t : turned) {
            TestQuadNode* quad = TestQuadNode::create(t.texture, Size(8, 8));
            // Rotation and scale work around the anchor, so the position is the centre of the quad
            // in whatever pose.
            quad->setAnchorPoint(Point(0.5f, 0.5f));
            quad->setPosition(t.position);
            quad->setRotation(t.rotation);
            quad->setScale(t.scale);
            quad->color = t.color;
            group->addChild(quad);
        }
        return group;
    };
    LayerColor* back = layer({40, 60, 90, 255}, 0, 0, 80, 120);
    Node* plain = quads();
    // The stencil layer fills the 80 × 120 window, so it cuts nothing away and changes only the
    // path taken.
    ClippingNode* clip = ClippingNode::create(layer(kWhite, 0, 0, 80, 120));
    clip->addChild(quads());
    show({back, plain, clip});
    // The groups lie on top of each other, so one must be hidden while the other is drawn. First
    // the stencilled one alone is kept, then the plain one alone is compared with it.
    plain->setVisible(false);
    stage.director()->drawFrame();
    std::vector<unsigned char> stenciled = frame().data();
    plain->setVisible(true);
    clip->setVisible(false);
    stage.director()->drawFrame();
    EXPECT_EQ(frame().data(), stenciled);
}

// Pictures with clear margins, turned or stretched upright: the "over" paths skip the pixels that
// can only sample clear texels and run eight pixels at a time where the machine can. Drawn under a
// stencil that covers everything (pixel by pixel, nothing skipped) and with AVX2 off, every byte
// must be the same.
TEST_F(RendererTest, PicturesWithClearMarginsDrawTheSameOnEveryPath) {
    auto picture = [](int w, int h, auto inside) {
        std::vector<Color4B> texels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A texel inside the shape gets an alpha from 60 to 255 (for x = 1, y = 0 it is 60
                // + 37 = 97) and one outside gets 0. Visible texels therefore cannot be mistaken
                // for clear ones.
                auto a = static_cast<std::uint8_t>(inside(x, y) ? 60 + (x * 37 + y * 11) % 196 : 0);
                texels.push_back({static_cast<std::uint8_t>(a * x / w), static_cast<std::uint8_t>(a * y / h),
                                  static_cast<std::uint8_t>(a / 2), a});
            }
        return texels;
    };
    std::vector<Color4B> disc =
        picture(24, 24, [](int x, int y) { return (x - 12) * (x - 12) + (y - 9) * (y - 9) < 64; });
    // Long spans inside the texture from end to end, ending in groups of every length.
    std::vector<Color4B> wideDisc =
        picture(64, 64, [](int x, int y) { return (x - 31) * (x - 31) + (y - 33) * (y - 33) < 30 * 30; });
    // From here the visible texels sit in one row, one column or single spots, some right at the
    // texture's edge. Skipping one texel too many would lose a whole part of these pictures.
    std::vector<Color4B> edgeRow = picture(16, 16, [](int x, int y) { return y == 15 && x > 3; });
    std::vector<Color4B> edgeColumn = picture(16, 16, [](int x, int) { return x == 0; });
    std::vector<Color4B> speck = picture(16, 16, [](int x, int y) { return x == 9 && y == 4; });
    // Read only through the clamp at the edges beside them.
    std::vector<Color4B> nextToEdge =
        picture(16, 16, [](int x, int y) { return (x == 1 && y == 7) || (y == 14 && x == 10); });
    std::vector<Color4B> corner = picture(16, 16, [](int x, int y) { return x == 15 && y == 0; });
    // Nothing is visible in this one, so the range of pixels left after skipping is empty.
    std::vector<Color4B> clear = picture(8, 8, [](int, int) { return false; });
    struct Picture {
        const std::vector<Color4B>* texels;
        int side;
        bool bilinear;
    };
    // The side must match the picture's dimensions, as it is passed on for both width and height.
    // The pointers refer to the vectors above, which outlive the loop.
    const Picture pictures[] = {{&disc, 24, true},       {&disc, 24, false},       {&wideDisc, 64, true},
                                {&edgeRow, 16, true},    {&edgeColumn, 16, true},  {&speck, 16, true},
                                {&nextToEdge, 16, true}, {&nextToEdge, 16, false}, {&corner, 16, true},
                                {&corner, 16, false},    {&clear, 8, true}};
    struct Pose {
        Point position;
        float rotation, scaleX, scaleY;
        Color4B color;
        float uvMargin = 0;
    };
    // Poses that leave out the last value keep a margin of 0. A margin of 0.3 on a 16-texel
    // picture samples 4.8 texels beyond each edge, where the edge texels repeat.
    const Pose poses[] = {{{20, 30}, 33, 1, 1, kWhite},
                          {{50, 40}, -71, 1.7f, 1.7f, {255, 200, 160, 220}},
                          {{30, 80}, 180, 0.6f, 0.6f, kWhite},
                          {{40, 60}, 0, 1, 2.35f, kWhite},               // stretched upright only
                          {{40, 20}, 0, 1, 0.55f, {120, 255, 255, 200}}, // squeezed upright, tinted
                          {{60, 95}, 0, 1.5f, 3.1f, kWhite},
                          {{62, 12}, 180, 1, 1, kWhite},            // on texel centres, turned over
                          {{14, 60}, 90, 1, 1, kWhite},             // on texel centres, on its side
                          {{22, 96}, 28, 1.2f, 1.2f, kWhite, 0.3f}, // clamped past every edge
                          {{56, 70}, 0, 1.4f, 1.9f, {255, 255, 255, 160}, 0.2f},
                          {{4, 110}, 45, 2, 2, kWhite}}; // over the frame's edge
    for (const Picture& p : pictures) {
        SCOPED_TRACE(testing::Message() << p.side << " px, " << (p.bilinear ? "bilinear" : "nearest"));
        RefPtr<Texture2D> texture(makeTexture(p.side, p.side, *p.texels, p.bilinear));
        auto quads = [&] {
            Node* group = Node::create();
            for (const Pose& pose : poses) {
                // 0.5 points per texel: one texel per frame pixel before the pose scales it.
                TestQuadNode* quad = TestQuadNode::create(texture.get(), Size(p.side * 0.5f, p.side * 0.5f));
                quad->setAnchorPoint(Point(0.5f, 0.5f));
                quad->setPosition(pose.position);
                quad->setRotation(pose.rotation);
                quad->setScaleX(pose.scaleX);
                quad->setScaleY(pose.scaleY);
                quad->color = pose.color;
                quad->uvMargin = pose.uvMargin;
                group->addChild(quad);
            }
            return group;
        };
        Node* plain = quads();
        ClippingNode* clip = ClippingNode::create(layer(kWhite, 0, 0, 80, 120));
        clip->addChild(quads());
        show({layer({40, 60, 90, 255}, 0, 0, 80, 120), plain, clip});
        // The stencilled group alone gives the reference bytes, and the two plain frames below are
        // compared with that one copy.
        plain->setVisible(false);
        stage.director()->drawFrame();
        std::vector<unsigned char> stenciled = frame().data();
        plain->setVisible(true);
        clip->setVisible(false);
        stage.director()->drawFrame();
        EXPECT_EQ(frame().data(), stenciled);
        // The call returns the previous setting, which is put back below so that later pictures
        // and tests run with it again. The comparison in between is an EXPECT, which does not
        // leave the function and so cannot skip the restore.
        bool avx2 = setAvx2PixelPaths(false);
        stage.director()->drawFrame();
        EXPECT_EQ(frame().data(), stenciled) << "the four-pixel paths";
        setAvx2PixelPaths(avx2);
    }
}

TEST_F(RendererTest, NearestAndBilinearSamplingOfAMagnifiedTexture) {
    TestQuadNode* nearest = TestQuadNode::create(makeTexture(2, 1, {kBlack, kWhite}, false), Size(40, 10));
    TestQuadNode* bilinear = TestQuadNode::create(makeTexture(2, 1, {kBlack, kWhite}, true), Size(40, 10));
    bilinear->setPosition(0, 20);
    show({nearest, bilinear});

    // 80 pixels show 2 texels; bilinear ramps between the texel centres (pixels 20 and 60) and
    // clamps outside them.
    for (int x = 0; x < 80; ++x) {
        // Row 230 lies in the quad at y 0 to 10 (rows 220 to 239), and row 190 in the one at y 20
        // to 30 (rows 180 to 199). The nearest sampler switches texel at column 40, halfway.
        EXPECT_EQ(frame().pixel(x, 230).r, x < 40 ? 0 : 255) << "nearest, x " << x;
        // The texel coordinate of the pixel centre, measured from the first texel's centre. Column
        // 39 gives 39.5 / 40 - 0.5 = 0.4875, a value of about 124; column 0 is negative and clamps
        // to black.
        float ramp = std::clamp((x + 0.5f) / 40.0f - 0.5f, 0.0f, 1.0f) * 255.0f;
        EXPECT_NEAR(frame().pixel(x, 190).r, ramp, 2.0) << "bilinear, x " << x;
    }
}

TEST_F(RendererTest, ShaderProgramsGreyscaleAndMask) {
    // The second texel is premultiplied green at half alpha. The first turns grey at 0.299 × 255 ≈
    // 76.
    Texture2D* colourful = makeTexture(2, 1, {kRed, {0, 128, 0, 128}});
    TestQuadNode* grey = TestQuadNode::create(colourful, Size(20, 10));
    grey->program.reset(ShaderProgram::createGrayscale());
    // Stretched over the 20-point quad at x = 40, the mask's opaque texel covers x 40 to 50 and
    // its clear texel x 50 to 60.
    Texture2D* maskTexture = makeTexture(2, 1, {kWhite, {0, 0, 0, 0}});
    TestQuadNode* masked = TestQuadNode::create(loadFixture("quadrants.png"), Size(20, 20));
    masked->setPosition(40, 0);
    RefPtr<ShaderProgram> mask(ShaderProgram::createMask(maskTexture));
    masked->program = mask;
    show({grey, masked});

    expectNear(at(5, 5), {76, 76, 76, 255});
    expectNear(at(15, 5), {75, 75, 75, 255});  // 0.587 × 128 over black
    EXPECT_EQ(rgba(at(45, 15)), rgba(kRed));   // the mask's opaque half
    EXPECT_EQ(rgba(at(55, 15)), rgba(kBlack)); // its transparent half
    EXPECT_EQ(mask->uniformTexture("u_mask"), maskTexture);
    EXPECT_NE(mask->fragmentSource().find("u_mask"), std::string::npos);

    // A custom program reads the mask through the input's helper at the same coordinates.
    mask->setFragmentFunction([](const FragmentInput& in) {
        float m = in.sampleUniform("u_mask").a;
        // The mask's alpha becomes the green channel at full opacity, so the clear half is drawn
        // as opaque black instead of being left out.
        return Color4F{0, m, 0, 1};
    });
    stage.director()->drawFrame();
    EXPECT_EQ(rgba(at(45, 15)), rgba(kGreen));
    EXPECT_EQ(rgba(at(55, 15)), rgba(kBlack));
}

// ---- clipping ----

TEST_F(RendererTest, ScissorClipsPixelsAndIsRecorded) {
    FrameBuffer buffer(160, 240);
    Renderer renderer(&buffer);
    renderer.setRecording(true);
    renderer.beginFrame(kBlack);
    renderer.pushScissor(Rect(10, 10, 40, 40));
    // A nested scissor intersects with the one in force: x 10..50 with 30..70 and y 10..50 with
    // 0..30 leave x 30..50, y 10..30.
    renderer.pushScissor(Rect(30, 0, 40, 30));
    EXPECT_EQ(renderer.getScissorRect(), Rect(30, 10, 20, 20));
    renderer.drawSolidRect(Rect(0, 0, 80, 120), kRed);
    // Lies wholly outside the scissor. It still gets a record, with fullyClipped set.
    renderer.drawSolidRect(Rect(60, 60, 5, 5), kGreen);
    renderer.popScissor();
    // After the pop the outer rectangle applies again, and this square falls inside it.
    renderer.drawSolidRect(Rect(12, 45, 2, 2), kBlue);
    renderer.popScissor();
    EXPECT_FALSE(renderer.isScissorEnabled());
    // Given in pixels but reported in points, so each number halves to (10, 20, 50, 30). Setting a
    // rectangle also switches the scissor on.
    renderer.setScissorInPixels(Rect(20, 40, 100, 60));
    EXPECT_TRUE(renderer.isScissorEnabled());
    EXPECT_EQ(renderer.getScissorRect(), Rect(10, 20, 50, 30));
    renderer.setScissorEnabled(false);
    renderer.setScissorInPoints(Rect(70, 0, 10, 10));
    renderer.drawSolidRect(Rect(0, 0, 80, 120), kGreen, kBlendNonPremultiplied, "late", 3);
    // Set directly, not pushed, so it is switched off by hand and not popped.
    renderer.setScissorEnabled(false);
    renderer.endFrame();

    const std::vector<DrawRecord>& r = renderer.records();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_TRUE(r[0].scissored);
    EXPECT_EQ(r[0].scissor, Rect(30, 10, 20, 20));
    EXPECT_FALSE(r[0].fullyClipped);
    EXPECT_TRUE(r[1].fullyClipped);
    EXPECT_EQ(r[2].scissor, Rect(10, 10, 40, 40));
    EXPECT_FALSE(r[2].fullyClipped);
    EXPECT_EQ(r[3].scissor, Rect(70, 0, 10, 10));
    EXPECT_EQ(r[3].name, "late");

    // Takes points and flips the rows: (49.9, 29.9) is column 99, row 180, the last pixel inside
    // the inner scissor, while x = 50 is column 100, the first one outside.
    auto px = [&](float x, float y) { return rgba(buffer.pixel(int(x * 2), 239 - int(y * 2))); };
    EXPECT_EQ(px(30, 10), rgba(kRed));
    EXPECT_EQ(px(49.9f, 29.9f), rgba(kRed));
    EXPECT_EQ(px(29.9f, 20), rgba(kBlack));
    EXPECT_EQ(px(50, 20), rgba(kBlack));
    EXPECT_EQ(px(40, 30), rgba(kBlack));
    EXPECT_EQ(px(40, 9.9f), rgba(kBlack));
    EXPECT_EQ(px(62, 62), rgba(kBlack));
    EXPECT_EQ(px(13, 46), rgba(kBlue));
    EXPECT_EQ(px(75, 5), rgba(kGreen));
    EXPECT_EQ(px(65, 5), rgba(kBlack));
}

TEST_F(RendererTest, StencilLimitsLaterDrawsToItsMaskOrItsOutside) {
    // Stencil geometry: a square, and a texture whose left half is faint.
    Texture2D* faintLeft = makeTexture(2, 1, {{0, 0, 0, 64}, kWhite});
    struct Case {
        const char* what;
        float threshold;
        bool inverted;
        bool useTexture;
        bool inLeft, inRight, outside; // red expected at these points
    };
    // At threshold 1 the geometry alone counts, so even the faint half lets red through. At 0.5
    // just the opaque half joins the mask. Inverting swaps inside and outside, so the faint half
    // then shows red together with the area around the square.
    const Case cases[] = {
        {"shape", 1, false, false, true, true, false},
        {"inverted shape", 1, true, false, false, false, true},
        {"all geometry counts at 1", 1, false, true, true, true, false},
        {"alpha above the threshold", 0.5f, false, true, false, true, false},
        {"inverted alpha threshold", 0.5f, true, true, true, false, true},
    };
    FrameBuffer buffer(160, 240);
    Renderer renderer(&buffer);
    renderer.setRecording(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer.beginFrame(kBlack);
        // Draws up to endStencil() go into the mask and not into the picture. Draws after it are
        // tested against the mask until popStencil().
        renderer.beginStencil(c.threshold, c.inverted);
        if (c.useTexture) {
            // Covers the same square as the plain rectangle, x and y from 20 to 40. The two texels
            // meet at x = 30, so the probes at 25 and 35 hit one each.
            Quad q;
            q.bl = {{20, 20}, kWhite, {0, 1}};
            q.br = {{40, 20}, kWhite, {1, 1}};
            q.tl = {{20, 40}, kWhite, {0, 0}};
            q.tr = {{40, 40}, kWhite, {1, 0}};
            renderer.drawQuad(faintLeft, q, kBlendPremultiplied);
        } else {
            renderer.drawSolidRect(Rect(20, 20, 20, 20), kWhite);
        }
        renderer.endStencil();
        renderer.drawSolidRect(Rect(0, 0, 80, 120), kRed);
        renderer.popStencil();
        renderer.drawSolidRect(Rect(0, 100, 5, 5), kGreen); // after the pop: unclipped
        renderer.endFrame();

        auto red = [&](float x, float y) { return buffer.pixel(int(x * 2), 239 - int(y * 2)) == kRed; };
        EXPECT_EQ(red(25, 30), c.inLeft);
        EXPECT_EQ(red(35, 30), c.inRight);
        EXPECT_EQ(red(10, 10), c.outside);
        // Row 239 - 202 = 37 is y = 101 in points, inside the green square that starts at y = 100.
        EXPECT_EQ(rgba(buffer.pixel(2, 239 - 202)), rgba(kGreen));
        const std::vector<DrawRecord>& r = renderer.records();
        // beginFrame() starts a new list, so each case sees its own three records: the stencil
        // shape, the clipped red and the unclipped green.
        ASSERT_EQ(r.size(), 3u);
        EXPECT_TRUE(r[0].stencilWrite);
        EXPECT_TRUE(r[1].stenciled);
        EXPECT_FALSE(r[1].stencilWrite);
        EXPECT_FALSE(r[2].stenciled);
    }
}

TEST_F(RendererTest, NestedStencilsIntersect) {
    FrameBuffer buffer(160, 240);
    Renderer renderer(&buffer);
    renderer.setRecording(true);
    renderer.beginFrame(kBlack);
    renderer.beginStencil(1, false);
    renderer.drawSolidRect(Rect(0, 0, 40, 40), kWhite);
    renderer.endStencil();
    // Opened while the first stencil is still in force. Its mask covers x 20 to 60, the first x 0
    // to 40, so the red can show only in x 20 to 40.
    renderer.beginStencil(1, false);
    renderer.drawSolidRect(Rect(20, 0, 40, 40), kWhite);
    renderer.endStencil();
    renderer.drawSolidRect(Rect(0, 0, 80, 120), kRed);
    renderer.drawSolidRect(Rect(60, 60, 10, 10), kBlue); // outside both
    renderer.popStencil();
    // The first mask ends at y = 40 and this rectangle begins at y = 60, so nothing of it may
    // appear.
    renderer.drawSolidRect(Rect(0, 60, 80, 60), kGreen); // still clipped by the first
    renderer.popStencil();
    renderer.endFrame();
    auto px = [&](float x, float y) { return rgba(buffer.pixel(int(x * 2), 239 - int(y * 2))); };
    // x = 10 is in the first mask alone, 30 in both and 50 in the second alone.
    EXPECT_EQ(px(10, 10), rgba(kBlack));
    EXPECT_EQ(px(30, 10), rgba(kRed));
    EXPECT_EQ(px(50, 10), rgba(kBlack));
    EXPECT_EQ(px(10, 70), rgba(kBlack));
    // The two stencil shapes are recorded first, so the red, blue and green draws are entries 2, 3
    // and 4.
    ASSERT_EQ(renderer.records().size(), 5u);
    EXPECT_FALSE(renderer.records()[2].fullyClipped);
    EXPECT_TRUE(renderer.records()[3].fullyClipped);
    EXPECT_TRUE(renderer.records()[4].fullyClipped);
}

TEST_F(RendererTest, ClippingNodeShowsChildrenOnlyInsideItsStencil) {
    // The red child spans -10 to 30 around the clipping node's origin, more than the stencils used
    // here. What remains visible is therefore decided by the stencil.
    auto makeClip = [](bool inverted, float threshold, Node* stencil) {
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setInverted(inverted);
        clip->setAlphaThreshold(threshold);
        clip->addChild(layer(kRed, -10, -10, 40, 40));
        return clip;
    };
    DrawNode* diamond = DrawNode::create();
    const Point pts[] = {{10, 0}, {20, 10}, {10, 20}, {0, 10}};
    diamond->drawPolygon(pts, 4, Color4F{1, 1, 1, 1}, 0, Color4F{});
    ClippingNode* plain = makeClip(false, 1, diamond);
    // Moves stencil and child together: the diamond's centre lands on (15, 15) and its box starts
    // at (5, 5).
    plain->setPosition(5, 5);
    DrawNode* square = DrawNode::create();
    const Point sq[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    square->drawPolygon(sq, 4, Color4F{1, 1, 1, 1}, 0, Color4F{});
    ClippingNode* inverted = makeClip(true, 1, square);
    inverted->setPosition(45, 5);
    ClippingNode* empty = makeClip(false, 1, nullptr);
    empty->setPosition(5, 60);
    Scene* scene = show({plain, inverted, empty});

    EXPECT_EQ(rgba(at(15, 15)), rgba(kRed)); // diamond centre
    EXPECT_EQ(rgba(at(6, 6)), rgba(kBlack)); // a corner of the diamond's box
    EXPECT_EQ(rgba(at(3, 20)), rgba(kBlack));
    EXPECT_EQ(rgba(at(50, 10)), rgba(kBlack)); // inside the inverted stencil
    // The inverted node sits at (45, 5): its square hides x 45 to 55 and y 5 to 15, and the red
    // child reaches from x 35 to 75.
    EXPECT_EQ(rgba(at(58, 25)), rgba(kRed));   // outside it, inside the child
    EXPECT_EQ(rgba(at(10, 65)), rgba(kBlack)); // no stencil: nothing shows
    // The stencil is not a child of the clipping node, yet it must enter the stage with it. The
    // single reference is the one the clipping node holds.
    EXPECT_TRUE(diamond->isRunning());
    EXPECT_EQ(diamond->retainCount(), 1u);

    empty->setInverted(true); // no stencil, inverted: everything shows
    // Keeps the diamond alive past setStencil(nullptr), which drops the node's reference, so that
    // isRunning() can still be asked.
    RefPtr<DrawNode> keep(diamond);
    plain->setStencil(nullptr);
    EXPECT_FALSE(diamond->isRunning());
    stage.director()->drawFrame();
    EXPECT_EQ(rgba(at(10, 65)), rgba(kRed));
    EXPECT_EQ(rgba(at(15, 15)), rgba(kBlack));
    (void)scene;
}

// ---- render targets ----

TEST_F(RendererTest, RenderTextureCapturesNodesVisitedOutsideAFrame) {
    // The size is in points: 20 × 10 become 40 × 20 pixels, while the content size stays in
    // points.
    RenderTexture* rt = RenderTexture::create(20, 10);
    ASSERT_NE(rt, nullptr);
    Texture2D* texture = rt->getTexture();
    EXPECT_EQ(texture->getPixelsWide(), 40);
    EXPECT_EQ(texture->getContentSize(), Size(20, 10));

    RefPtr<LayerColor> square(layer(kRed, 0, 0, 5, 5));
    // Makes a renderer current although no frame is being drawn, which is what lets visit() draw.
    // The matching end() must follow, and it leaves no current renderer behind.
    rt->beginWithClear(0, 0, 1, 1);
    EXPECT_NE(Renderer::current(), nullptr);
    square->visit();
    rt->end();
    EXPECT_EQ(Renderer::current(), nullptr);
    // World (0, 0) is the bottom-left: the square fills pixel rows 10..19 of 20.
    EXPECT_EQ(rgba(texture->pixelAt(0, 19)), rgba(kRed));
    EXPECT_EQ(rgba(texture->pixelAt(9, 10)), rgba(kRed));
    EXPECT_EQ(rgba(texture->pixelAt(10, 19)), rgba(kBlue));
    EXPECT_EQ(rgba(texture->pixelAt(0, 9)), rgba(kBlue));

    // A translucent clear survives the trip through a PNG (straight in the file).
    rt->clear(1, 0, 0, 0.5f);
    EXPECT_EQ(rgba(texture->pixelAt(5, 5)), std::make_tuple(128, 0, 0, 128));
    ASSERT_TRUE(rt->saveToFile("rt.png"));
    RefPtr<Texture2D> reloaded(emptyTexture());
    ASSERT_TRUE(reloaded->initWithImageFile(FileUtils::getInstance()->getWritablePath() + "rt.png"));
    // Saving divides by alpha (128 becomes 255) and loading multiplies again, so the pixels must
    // return to the same bytes.
    EXPECT_EQ(reloaded->pixels(), texture->pixels());
    // A directory that does not exist makes saving report false.
    EXPECT_FALSE(rt->saveToFile("no/such/dir/rt.png"));

    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(RendererTest, RenderTextureInsideAFrameDrawsOffscreenThenShowsItsImage) {
    struct Painter : Node {
        void draw() override {
            // Switches drawing from the frame to the texture and back while a frame is in
            // progress. If end() did not restore the frame, the nodes drawn afterwards would be
            // lost from it.
            target->beginWithClear(0, 1, 0, 1);
            subject->visit();
            target->end();
        }
        RenderTexture* target = nullptr;
        RefPtr<Node> subject;
    };
    RenderTexture* rt = RenderTexture::create(10, 10);
    rt->setPosition(40, 60); // shows its image centred here
    auto* painter = createAutoreleased<Painter>();
    painter->target = rt;
    painter->subject.reset(layer(kRed, 0, 0, 5, 10));
    // The painter comes first so that the texture holds this frame's image by the time rt draws
    // it.
    show({painter, rt});
    std::vector<DrawRecord> records = recordFrame();

    // One record for the layer drawn into the texture and one for the image shown. Centred on (40,
    // 60), the 10 × 10 image starts at (35, 55), with the red half on x 35 to 40.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].offscreen);
    EXPECT_EQ(records[0].worldRect, Rect(0, 0, 5, 10));
    EXPECT_EQ(records[1].name, "RenderTexture");
    EXPECT_EQ(records[1].worldRect, Rect(35, 55, 10, 10));
    EXPECT_EQ(rgba(at(2, 2)), rgba(kBlack)); // the offscreen draw did not reach the frame
    EXPECT_EQ(rgba(at(37, 58)), rgba(kRed));
    EXPECT_EQ(rgba(at(43, 58)), rgba(kGreen));
}

// ---- vector shapes ----

TEST_F(RendererTest, DrawNodeDotsSegmentsAndPolygons) {
    DrawNode* draw = DrawNode::create();
    draw->drawDot(Point(10, 10), 5, Color4F{1, 0, 0, 1});
    draw->drawSegment(Point(30, 10), Point(60, 10), 3, Color4F{0, 1, 0, 1});
    // An L with its inner corner at (20, 50). Filling its whole box, or treating it as convex,
    // would put colour into the notch.
    const Point ell[] = {{10, 40}, {40, 40}, {40, 50}, {20, 50}, {20, 70}, {10, 70}}; // concave
    draw->drawPolygon(ell, 6, Color4F{0, 0, 1, 1}, 1, Color4F{1, 1, 1, 1});
    show({draw});

    EXPECT_EQ(rgba(at(10, 10)), rgba(kRed));
    // On the diagonal, 2.5 each way is about 3.5 from the centre and inside the radius of 5. The
    // next probe is 4.5 each way, about 6.4 away: inside the dot's box but outside the circle.
    EXPECT_EQ(rgba(at(12.5f, 12.5f)), rgba(kRed));
    EXPECT_EQ(rgba(at(14.5f, 14.5f)), rgba(kBlack));
    EXPECT_EQ(rgba(at(45, 11)), rgba(kGreen));
    EXPECT_EQ(rgba(at(61.5f, 10)), rgba(kGreen)); // the round cap
    EXPECT_EQ(rgba(at(45, 14)), rgba(kBlack));
    EXPECT_EQ(rgba(at(30, 45)), rgba(kBlue));
    EXPECT_EQ(rgba(at(15, 60)), rgba(kBlue));
    EXPECT_EQ(rgba(at(30, 60)), rgba(kBlack)); // the notch stays empty
    EXPECT_EQ(rgba(at(25, 40)), rgba(kWhite)); // border on the edge
    // Reads the pixel centred on y = 39.25, three quarters of a point outside the edge at y = 40,
    // so the border reaches outwards as well as inwards. The pixel read for 37 is centred on
    // 37.75, beyond it.
    EXPECT_EQ(rgba(at(25, 38.5f)), rgba(kWhite));
    EXPECT_EQ(rgba(at(25, 37)), rgba(kBlack));

    // Drops the shapes gathered so far; the next frame must show the bare background.
    draw->clear();
    stage.director()->drawFrame();
    EXPECT_EQ(rgba(at(10, 10)), rgba(kBlack));
}

// ---- golden frames ----

// Compares the frame with a stored PNG within a per-channel tolerance. With
// KESTREL_UPDATE_GOLDENS=1 the frame is written instead (check it by eye before keeping it).
void expectMatchesGolden(const FrameBuffer& frame, const std::string& name) {
    std::string path = kRender + name;
    // The presence of the variable decides, not its value. After writing, the function goes on to
    // load and compare the new file, so an update run still checks the round trip and the number
    // of colours.
    if (std::getenv("KESTREL_UPDATE_GOLDENS")) {
        ASSERT_TRUE(frame.writePng(path));
    }
    RefPtr<Texture2D> golden(emptyTexture());
    // A failed ASSERT returns from this helper alone; the calling test carries on after it.
    ASSERT_TRUE(golden->initWithImageFile(path)) << "missing golden " << path;
    ASSERT_EQ(golden->getPixelsWide(), frame.width());
    ASSERT_EQ(golden->getPixelsHigh(), frame.height());
    constexpr int kTolerance = 3;
    int mismatches = 0;
    std::set<std::tuple<int, int, int, int>> colours;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            Color4B a = frame.pixel(x, y), b = golden->pixelAt(x, y);
            colours.insert(rgba(b));
            bool same = std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
                        std::abs(a.b - b.b) <= kTolerance && std::abs(a.a - b.a) <= kTolerance;
            // The counter rises for each differing pixel, but only the first five are reported one
            // by one. The test for !same must come first, or matching pixels would be counted too.
            if (!same && mismatches++ < 5)
                ADD_FAILURE() << name << " differs at " << x << "," << y;
        }
    EXPECT_EQ(mismatches, 0) << name;
    // A blank picture could match a blank golden, so the stored image must itself hold at least
    // four colours.
    EXPECT_GE(colours.size(), 4u) << "the golden " << name << " is nearly blank";
}

TEST_F(RendererTest, GoldenColourLayers) {
    LayerColor* back = layer({40, 60, 90, 255}, 0, 0, 80, 120);
    LayerColor* band = layer({250, 200, 40, 160}, 10, 20, 60, 30);
    LayerColor* turned = layer({200, 40, 80, 200}, 40, 52, 24, 16);
    // With this off, the position refers to the anchor, so (40, 52) is the centre that the layer
    // turns and stretches around.
    turned->ignoreAnchorPointForPosition(false);
    turned->setAnchorPoint(Point(0.5f, 0.5f));
    turned->setRotation(30);
    turned->setScaleX(1.2f);
    // Fully transparent and on top of everything: it must leave the picture as it is.
    LayerColor* clear = layer({255, 255, 255, 0}, 0, 0, 80, 120);
    show({back, band, turned, clear});
    expectMatchesGolden(frame(), "golden_layers.png");
}

TEST_F(RendererTest, GoldenTexturedQuads) {
    LayerColor* back = layer({30, 30, 30, 255}, 0, 0, 80, 120);
    Texture2D* sharp = loadFixture("quadrants.png");
    // Changes the filter of this texture object alone. The smooth quads use a second one loaded
    // from the same file and keep its default filter.
    sharp->setAliasTexParameters();
    TestQuadNode* nearest = TestQuadNode::create(sharp, Size(32, 32));
    nearest->setPosition(4, 80);
    RefPtr<Texture2D> smoothTexture(loadFixture("quadrants.png"));
    TestQuadNode* smooth = TestQuadNode::create(smoothTexture.get(), Size(32, 32));
    smooth->setPosition(44, 80);
    TestQuadNode* turned = TestQuadNode::create(smoothTexture.get(), Size(30, 20));
    turned->setPosition(40, 30);
    turned->setAnchorPoint(Point(0.5f, 0.5f));
    turned->setRotation(-25);
    turned->color = {255, 220, 180, 200};
    show({back, nearest, smooth, turned});
    expectMatchesGolden(frame(), "golden_quads.png");
}

TEST_F(RendererTest, GoldenClippingNode) {
    LayerColor* back = layer({20, 40, 20, 255}, 0, 0, 80, 120);
    DrawNode* star = DrawNode::create();
    std::vector<Point> pts;
    // Ten corners 36° apart, alternating between radius 25 and 10, make a five-pointed star. For i
    // = 0 the angle is 90°, so the first tip is at (0, 25), straight up.
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 ? 10.0f : 25.0f;
        float t = 3.14159265f * (0.5f + i / 5.0f);
        pts.emplace_back(r * std::cos(t), r * std::sin(t));
    }
    star->drawPolygon(pts.data(), 10, Color4F{1, 1, 1, 1}, 0, Color4F{});
    ClippingNode* clip = ClippingNode::create(star);
    clip->setPosition(40, 80);
    TestQuadNode* picture = TestQuadNode::create(loadFixture("quadrants.png"), Size(60, 60));
    // Centres the 60 × 60 picture on the clipping node's origin; it reaches 30 each way, beyond
    // the star's tips at 25.
    picture->setPosition(-30, -30);
    clip->addChild(picture);
    DrawNode* ring = DrawNode::create();
    ring->drawDot(Point(0, 0), 14, Color4F{1, 1, 1, 1});
    ClippingNode* hole = ClippingNode::create(ring);
    // Inverted, the disc of radius 14 becomes a round hole in the 60 × 40 layer, whose centre is
    // also the node's origin.
    hole->setInverted(true);
    hole->setPosition(40, 25);
    hole->addChild(layer({230, 120, 30, 255}, -30, -20, 60, 40));
    DrawNode* outline = DrawNode::create();
    outline->drawSegment(Point(5, 50), Point(75, 50), 1, Color4F{1, 1, 1, 0.5f});
    show({back, clip, hole, outline});
    expectMatchesGolden(frame(), "golden_clipping.png");
}

} // namespace
