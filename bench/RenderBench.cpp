// A 640 × 960 frame drawn by the software renderer: 300 sprites and 50 labels, and the raw
// rasteriser with 300 textured 40 × 40 point quads and 50 translucent rectangles; and the same
// quad pictures composited by pixman, the yardstick for the rasteriser.
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Object.h"
#include "engine/PixelPaths.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include "support/AllocationMeter.h"
#include "support/Stage.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <vector>

using namespace engine;

namespace {

// Draws its texture over its content size as one quad.
class BenchQuadNode : public Node {
public:
    static BenchQuadNode* create(Texture2D* texture, const Size& size) {
        auto* node = createAutoreleased<BenchQuadNode>();
        node->m_texture.reset(texture);
        node->setContentSize(size);
        return node;
    }
    void draw() override {
        Renderer* renderer = Renderer::current();
        if (!renderer)
            return;
        float w = m_contentSize.width, h = m_contentSize.height;
        Quad q;
        // Node y runs up while v runs down from the picture's first row, so the bottom corners
        // take v = 1 and the top ones v = 0.
        q.bl = {{0, 0}, color, {0, 1}};
        q.br = {{w, 0}, color, {1, 1}};
        q.tl = {{0, h}, color, {0, 0}};
        q.tr = {{w, h}, color, {1, 0}};
        renderer->drawQuad(m_texture.get(), q, kBlendPremultiplied, nullptr, {}, m_tag);
    }
    Texture2D* texture() const { return m_texture.get(); }
    Color4B color{255, 255, 255, 255};

private:
    RefPtr<Texture2D> m_texture;
};

// 80 × 80 px (40 points at scale 2): an opaque disc with a soft edge on a transparent ground.
Texture2D* makeSpriteTexture(bool antiAlias) {
    constexpr int kSide = 80;
    std::vector<unsigned char> rgba(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // 39.5 is the middle of pixels 0 to 79, which keeps the disc symmetric.
            float dx = x - 39.5f, dy = y - 39.5f;
            float d2 = dx * dx + dy * dy;
            // Alpha falls linearly in the squared distance, which saves a square root: 1 below
            // 900, 0 from 1600 on. At d2 = 1250 it is 350 / 700 = 0.5, stored as 127.
            float a = d2 < 30 * 30 ? 1.0f : (d2 < 40 * 40 ? (40 * 40 - d2) / (40 * 40 - 30 * 30) : 0.0f);
            unsigned char* p = &rgba[(y * kSide + x) * 4];
            // The largest coordinate gives 79 * 3 = 237, so the gradient stays within a byte.
            p[0] = static_cast<unsigned char>(x * 3), p[1] = static_cast<unsigned char>(y * 3), p[2] = 128;
            p[3] = static_cast<unsigned char>(a * 255);
        }
    auto* texture = new Texture2D();
    texture->initWithRGBA(rgba.data(), kSide, kSide, false);
    if (antiAlias)
        texture->setAntiAliasTexParameters();
    else
        texture->setAliasTexParameters();
    texture->autorelease();
    return texture;
}

// The numbers come from a fixed seed, so the engine and pixman benchmarks get the same scene for
// the same flags. Children are added back to front: ground, quads, then rectangles.
Scene* makeScene(bool antiAlias, bool rotated) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{30, 40, 60, 255}));
    Texture2D* texture = makeSpriteTexture(antiAlias);
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        // Unsigned arithmetic wraps at 32 bits, which is the generator's modulus. The low bits of
        // such a sequence repeat after a short period, so the next line drops eight of them before
        // taking the remainder.
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) % range);
    };
    for (int i = 0; i < 300; ++i) {
        BenchQuadNode* quad = BenchQuadNode::create(texture, Size(40, 40));
        // x lies in -10 to 289 and y in -10 to 449 on a stage of 320 × 480 points, so some quads
        // cross the edge and clipping is part of the measured work.
        quad->setPosition(next(300) - 10, next(460) - 10);
        if (rotated) {
            quad->setAnchorPoint(Point(0.5f, 0.5f));
            // The angle takes a number from the same sequence, so after the first quad the
            // positions differ from those of the unrotated scene. Compare timings between
            // renderers for one case rather than between cases.
            quad->setRotation(next(360));
        }
        // Indices 0, 3, ... 297 make 100 tinted, slightly translucent quads; the other 200 keep
        // opaque white.
        if (i % 3 == 0)
            quad->color = Color4B{255, 200, 160, 220};
        scene->addChild(quad);
    }
    for (int i = 0; i < 50; ++i) {
        LayerColor* rect = LayerColor::create(Color4B{240, 240, 240, 180}, 60, 12);
        rect->setPosition(next(280), next(470));
        scene->addChild(rect);
    }
    return scene;
}

void BM_Frame300Quads(benchmark::State& state, bool antiAlias, bool rotated) {
    test_support::Stage stage; // 640 × 960 pixels, 320 × 480 points
    stage.run(makeScene(antiAlias, rotated));
    Director* director = stage.director();
    director->drawFrame(); // scratch buffers reach their size
    // Read after the warm-up frame, so building the stage and scene and growing the buffers do not
    // count towards the frames.
    std::uint64_t before = test_support::allocationsOnThisThread();
    for (auto _ : state) {
        director->drawFrame();
        benchmark::DoNotOptimize(director->getFrameBuffer()->data().data());
    }
    // The division is done in double so that rare allocations still show: 3 over 1000 frames gives
    // 0.003, where integers would give 0.
    state.counters["allocs_per_frame"] =
        static_cast<double>(test_support::allocationsOnThisThread() - before) / static_cast<double>(state.iterations());
    // An item is a whole frame, so the reported items per second are frames per second, not quads.
    state.SetItemsProcessed(state.iterations());
}

// The same on the four-pixel SSE2 paths, as on a machine without AVX2.
void BM_Frame300QuadsSse2(benchmark::State& state, bool antiAlias, bool rotated) {
    // The switch outlives this function. Its earlier value is kept and put back after the run, or
    // later benchmarks in the process would stay on the SSE2 paths.
    bool avx2 = setAvx2PixelPaths(false);
    BM_Frame300Quads(state, antiAlias, rotated);
    setAvx2PixelPaths(avx2);
}

// ---- the same pictures through pixman ----

// Frame pixels (y down) of world design points, as the stage's view maps them.
AffineTransform worldToPixels() {
    Director* d = Director::getInstance();
    // Two points are enough because the view scales and shifts but does not rotate. With 320 × 480
    // points on 640 × 960 pixels, (0, 0) lands on (0, 960) and (1, 1) on (2, 958), giving scales
    // of 2 and -2.
    Point o = d->convertToUI(Point(0, 0));
    Point one = d->convertToUI(Point(1, 1));
    return {one.x - o.x, 0, 0, one.y - o.y, o.x, o.y};
}

// Our pixels are R, G, B, A bytes; pixman is handed them as a8r8g8b8 (its fast paths are for that
// order), so red and blue trade places in the colours given to it. "Over" treats every colour
// channel alike, so the bytes come out the same.
constexpr pixman_format_code_t kPixmanFormat = PIXMAN_a8r8g8b8;

pixman_color_t pixmanColor(const Color4B& straight) {
    // pixman takes premultiplied 16-bit channels. The product is rounded to 8 bits first, then
    // multiplied by 257 to stretch 0..255 over 0..65535. For v = 240 and a = 180: 43327 / 255 =
    // 169, then 169 * 257 = 43433.
    auto channel = [&](unsigned v) { return static_cast<std::uint16_t>((v * straight.a + 127) / 255 * 257); };
    return {channel(straight.b), channel(straight.g), channel(straight.r),
            static_cast<std::uint16_t>(straight.a * 257)};
}

struct PixmanBox {
    int x, y, w, h;
};

// Rounds outwards to the smallest box of whole pixels that covers the rectangle: edges at 10.5 and
// 90.5 give x = 10 and w = 81.
PixmanBox pixelBox(const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.getMinX())), y0 = static_cast<int>(std::floor(r.getMinY()));
    int x1 = static_cast<int>(std::ceil(r.getMaxX())), y1 = static_cast<int>(std::ceil(r.getMaxY()));
    return {x0, y0, x1 - x0, y1 - y0};
}

// One quad or fill of the scene as pixman composites it. The tint of a third of the quads
// becomes an opacity mask (pixman has no per-channel modulate), the only difference in picture.
struct PixmanDraw {
    PixmanBox box{};
    pixman_transform_t toTexels{};
    pixman_image_t* mask = nullptr; // tinted quads
    // Being non-null is also how PixmanFrame::draw() tells a fill from a textured quad. Both image
    // pointers are plain references that ~PixmanFrame releases.
    pixman_image_t* fill = nullptr; // colour layers
};

class PixmanFrame {
public:
    // Turns the scene into a flat draw list once, so the timed loop does no tree walk or matrix
    // work. The scene must already be running on its stage, since the view comes from the
    // director; nodes moved later do not change the list.
    PixmanFrame(Scene* scene, int width, int height) : m_width(width), m_height(height) {
        // With null bits pixman allocates the pixels itself and frees them with the image. The
        // last argument is the row length in bytes.
        m_target = pixman_image_create_bits(kPixmanFormat, width, height, nullptr, width * 4);
        m_clear = pixman_image_create_solid_fill(&kBlack);
        AffineTransform view = worldToPixels();
        for (Node* child : scene->getChildren()) {
            // a.concat(b) applies b first: node points to world, then world to frame pixels.
            AffineTransform toPixels = view.concat(child->nodeToWorldTransform());
            const Size& size = child->getContentSize();
            PixmanDraw draw;
            // For a rotated quad this is the bounding box, so it also takes in corners the quad
            // does not cover.
            draw.box = pixelBox(toPixels.apply(Rect(0, 0, size.width, size.height)));
            if (auto* layer = dynamic_cast<LayerColor*>(child)) {
                Color3B c = layer->getColor();
                pixman_color_t fill = pixmanColor(Color4B{c.r, c.g, c.b, layer->getOpacity()});
                draw.fill = pixman_image_create_solid_fill(&fill);
            } else if (auto* quad = dynamic_cast<BenchQuadNode*>(child)) {
                // Must come before setTexelTransform, which divides the texture size recorded here
                // by the node's size.
                addTexture(quad->texture());
                setTexelTransform(draw, toPixels, size);
                if (quad->color.a != 255) {
                    // Carries the tint's opacity alone: 220 becomes 220 * 257 = 56540, and the
                    // colour part is dropped.
                    pixman_color_t alpha{0, 0, 0, static_cast<std::uint16_t>(quad->color.a * 257)};
                    draw.mask = pixman_image_create_solid_fill(&alpha);
                }
            } else {
                // Any other kind of node gets no draw, so adding one to makeScene would show up in
                // the picture difference.
                continue;
            }
            m_draws.push_back(draw);
        }
    }
    ~PixmanFrame() {
        for (PixmanDraw& d : m_draws) {
            if (d.mask)
                pixman_image_unref(d.mask);
            if (d.fill)
                pixman_image_unref(d.fill);
        }
        // Stays null when the scene held no quad, and pixman_image_unref must not be given null.
        if (m_texture)
            pixman_image_unref(m_texture);
        pixman_image_unref(m_clear);
        pixman_image_unref(m_target);
    }
    // A copy would hold the same pixman images and release them a second time.
    PixmanFrame(const PixmanFrame&) = delete;
    PixmanFrame& operator=(const PixmanFrame&) = delete;

    void draw() {
        // SRC overwrites instead of blending, so nothing of the previous iteration is left under
        // the new frame.
        pixman_image_composite32(PIXMAN_OP_SRC, m_clear, nullptr, m_target, 0, 0, 0, 0, 0, 0, m_width, m_height);
        for (const PixmanDraw& d : m_draws) {
            if (d.fill) {
                pixman_image_composite32(PIXMAN_OP_OVER, d.fill, nullptr, m_target, 0, 0, 0, 0, d.box.x, d.box.y,
                                         d.box.w, d.box.h);
                continue;
            }
            // The quads share one source image, so its transform has to be set again before each
            // composite.
            pixman_image_set_transform(m_texture, &d.toTexels);
            // The source origin equals the destination origin because toTexels expects frame
            // coordinates. Starting at 0, 0 would sample as if the quad's box lay in the frame's
            // corner. The solid mask looks the same everywhere, so its origin does not matter.
            pixman_image_composite32(PIXMAN_OP_OVER, m_texture, d.mask, m_target, d.box.x, d.box.y, 0, 0, d.box.x,
                                     d.box.y, d.box.w, d.box.h);
        }
    }
    const std::uint32_t* pixels() const { return pixman_image_get_data(m_target); }

    // Mean absolute difference per channel from a frame buffer of the same size.
    double meanDifference(const FrameBuffer& fb) const {
        const auto* ours = fb.data().data();
        // On a little-endian machine a8r8g8b8 lies in memory as B, G, R, A. With red and blue
        // already swapped, these bytes line up with the engine's R, G, B, A.
        const auto* theirs = reinterpret_cast<const unsigned char*>(pixels());
        double sum = 0;
        std::size_t n = static_cast<std::size_t>(m_width) * m_height * 4;
        for (std::size_t i = 0; i < n; ++i)
            sum += std::abs(static_cast<int>(ours[i]) - static_cast<int>(theirs[i]));
        return sum / static_cast<double>(n);
    }

private:
    static constexpr pixman_color_t kBlack{0, 0, 0, 0xFFFF};

    // Takes the first quad's texture and ignores later calls, so the quads of a scene must share
    // one texture, as those of makeScene do.
    void addTexture(Texture2D* texture) {
        if (m_texture)
            return;
        // pixman keeps a pointer into these bytes and does not own them, so the vector must not be
        // resized or freed while m_texture is in use.
        m_texels = texture->pixels();
        m_textureWidth = texture->getPixelsWide();
        m_textureHeight = texture->getPixelsHigh();
        m_texture = pixman_image_create_bits(kPixmanFormat, m_textureWidth, m_textureHeight,
                                             reinterpret_cast<std::uint32_t*>(m_texels.data()), m_textureWidth * 4);
        pixman_image_set_filter(m_texture, texture->isAntiAlias() ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST,
                                nullptr, 0);
        // Samples outside the texture are transparent, so the uncovered corners of a rotated
        // quad's box leave the target as it was.
        pixman_image_set_repeat(m_texture, PIXMAN_REPEAT_NONE);
    }

    // pixman maps destination pixels to source texels: texels ← node space ← frame pixels.
    void setTexelTransform(PixmanDraw& draw, const AffineTransform& toPixels, const Size& size) const {
        float sx = static_cast<float>(m_textureWidth) / size.width,
              sy = static_cast<float>(m_textureHeight) / size.height;
        // Flips y, since texel rows run down. An 80-texel texture on a 40-point quad has sy = 2,
        // so node y = 0 maps to texel row 80 and y = 40 to row 0.
        AffineTransform nodeToTexels{sx, 0, 0, -sy, 0, static_cast<float>(m_textureHeight)};
        AffineTransform m = nodeToTexels.concat(toPixels.inverted());
        pixman_f_transform_t f;
        pixman_f_transform_init_identity(&f);
        // pixman's matrix is row by row, so x' = a·x + c·y + tx fills the first row, with c rather
        // than b in second place. The last row keeps its identity values.
        f.m[0][0] = m.a, f.m[0][1] = m.c, f.m[0][2] = m.tx;
        f.m[1][0] = m.b, f.m[1][1] = m.d, f.m[1][2] = m.ty;
        // Compositing uses 16.16 fixed point, so the matrix is worked out in floating point and
        // converted once here.
        pixman_transform_from_pixman_f_transform(&draw.toTexels, &f);
    }

    int m_width, m_height;
    pixman_image_t* m_target = nullptr;
    pixman_image_t* m_clear = nullptr;
    pixman_image_t* m_texture = nullptr;
    std::vector<unsigned char> m_texels;
    int m_textureWidth = 0, m_textureHeight = 0;
    std::vector<PixmanDraw> m_draws;
};

void BM_Pixman300Quads(benchmark::State& state, bool antiAlias, bool rotated) {
    test_support::Stage stage;
    Scene* scene = makeScene(antiAlias, rotated);
    stage.run(scene);
    Director* director = stage.director();
    // Leaves the engine's finished picture in the frame buffer. The loop below does not draw with
    // the engine, so that picture is still there for the comparison at the end.
    director->drawFrame();
    const FrameBuffer& ours = *director->getFrameBuffer();
    PixmanFrame frame(scene, ours.width(), ours.height());
    for (auto _ : state) {
        frame.draw();
        benchmark::DoNotOptimize(frame.pixels());
    }
    // Computed after the timed loop, from the last pixman frame. The dropped tint colours keep it
    // from being a plain test for zero.
    state.counters["mean_diff_vs_ours"] = frame.meanDifference(ours);
    state.SetItemsProcessed(state.iterations());
}

// The case a screen makes: engine sprites and real FreeType labels.
void BM_Frame300SpritesAnd50Labels(benchmark::State& state) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{30, 40, 60, 255}));
    Texture2D* texture = makeSpriteTexture(true);
    unsigned seed = 777;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) % range);
    };
    for (int i = 0; i < 300; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(next(320), next(480));
        scene->addChild(sprite);
    }
    for (int i = 0; i < 50; ++i) {
        // The two texts alternate, 25 labels each, and both mix Chinese characters with Latin
        // letters or digits.
        LabelTTF* label = LabelTTF::create(i % 2 ? "攻击力 +128" : "Lv.45 勇者", "Arial", 14);
        label->setPosition(next(300) + 10, next(470) + 5);
        scene->addChild(label);
    }
    stage.run(scene);
    Director* director = stage.director();
    director->drawFrame(); // labels rasterise once, as on the first frame a screen shows
    for (auto _ : state) {
        director->drawFrame();
        benchmark::DoNotOptimize(director->getFrameBuffer()->data().data());
    }
}

} // namespace

// Aggregates such as mean, median and standard deviation over the five repetitions are printed
// instead of the single runs.
BENCHMARK(BM_Frame300SpritesAnd50Labels)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Ours and pixman's side by side: unscaled bilinear, unscaled nearest, rotated bilinear.
#define KESTREL_QUAD_FRAMES(fn)                                                                                        \
    BENCHMARK_CAPTURE(fn, Bilinear, true, false)                                                                       \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->Repetitions(5)                                                                                               \
        ->ReportAggregatesOnly(true);                                                                                  \
    BENCHMARK_CAPTURE(fn, Nearest, false, false)                                                                       \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->Repetitions(5)                                                                                               \
        ->ReportAggregatesOnly(true);                                                                                  \
    BENCHMARK_CAPTURE(fn, Rotated, true, true)                                                                         \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->Repetitions(5)                                                                                               \
        ->ReportAggregatesOnly(true)
// Each use registers three cases; the two flags are antiAlias and rotated. The macro's last
// statement has no semicolon, so the one here ends it.
KESTREL_QUAD_FRAMES(BM_Frame300Quads);
KESTREL_QUAD_FRAMES(BM_Pixman300Quads);
BENCHMARK_CAPTURE(BM_Frame300QuadsSse2, Rotated, true, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
