// A 640 × 960 frame drawn by the software renderer: 300 sprites and 50 labels, and the raw
// rasteriser with 300 textured 40 × 40 point quads and 50 translucent rectangles.
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"

#include "support/Stage.h"

#include <benchmark/benchmark.h>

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
        q.bl = {{0, 0}, color, {0, 1}};
        q.br = {{w, 0}, color, {1, 1}};
        q.tl = {{0, h}, color, {0, 0}};
        q.tr = {{w, h}, color, {1, 0}};
        renderer->drawQuad(m_texture.get(), q, kBlendPremultiplied, nullptr, {}, m_tag);
    }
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
            float dx = x - 39.5f, dy = y - 39.5f;
            float d2 = dx * dx + dy * dy;
            float a = d2 < 30 * 30 ? 1.0f : (d2 < 40 * 40 ? (40 * 40 - d2) / (40 * 40 - 30 * 30) : 0.0f);
            unsigned char* p = &rgba[(y * kSide + x) * 4];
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

Scene* makeScene(bool antiAlias, bool rotated) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{30, 40, 60, 255}));
    Texture2D* texture = makeSpriteTexture(antiAlias);
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) % range);
    };
    for (int i = 0; i < 300; ++i) {
        BenchQuadNode* quad = BenchQuadNode::create(texture, Size(40, 40));
        quad->setPosition(next(300) - 10, next(460) - 10);
        if (rotated) {
            quad->setAnchorPoint(Point(0.5f, 0.5f));
            quad->setRotation(next(360));
        }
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

void runFrames(benchmark::State& state, bool antiAlias, bool rotated) {
    testing_support::Stage stage; // 640 × 960 pixels, 320 × 480 points
    stage.run(makeScene(antiAlias, rotated));
    Director* director = stage.director();
    for (auto _ : state) {
        director->drawFrame();
        benchmark::DoNotOptimize(director->getFrameBuffer()->data().data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Frame300QuadsBilinear(benchmark::State& state) {
    runFrames(state, true, false);
}
void BM_Frame300QuadsNearest(benchmark::State& state) {
    runFrames(state, false, false);
}
void BM_Frame300QuadsRotated(benchmark::State& state) {
    runFrames(state, true, true);
}

// The case a screen makes: engine sprites and real FreeType labels.
void BM_Frame300SpritesAnd50Labels(benchmark::State& state) {
    testing_support::Stage stage;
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

BENCHMARK(BM_Frame300SpritesAnd50Labels)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Frame300QuadsBilinear)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Frame300QuadsNearest)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Frame300QuadsRotated)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
