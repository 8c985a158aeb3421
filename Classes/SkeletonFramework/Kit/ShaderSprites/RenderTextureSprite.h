#pragma once
// A sprite that shows what a render texture holds and keeps that render texture alive while it
// exists. An auto-drawn one also keeps the nodes it was made from and draws them into the render
// texture again every frame while it is on stage, so their changes show. create() is null for a
// null render texture or one without a texture.

#include "engine/Object.h"
#include "engine/Sprite.h"

#include <vector>

namespace engine {
class RenderTexture;
}

class RenderTextureSprite : public engine::Sprite {
public:
    static RenderTextureSprite* create(engine::RenderTexture* renderTexture);
    // Draws `nodes` (nulls skipped) in order into the cleared render texture, at once and then each frame.
    static RenderTextureSprite* createAutoDrawn(engine::RenderTexture* renderTexture,
                                                const std::vector<engine::Node*>& nodes);
    ~RenderTextureSprite() override;

    engine::RenderTexture* getRenderTexture() const { return m_renderTexture; }
    bool isAutoDrawn() const { return m_autoDrawn; }
    // Draws the kept nodes into the render texture now; nothing for a sprite that is not auto-drawn.
    void redraw();
    void draw() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    engine::RenderTexture* m_renderTexture = nullptr;
    bool m_autoDrawn = false;
    std::vector<engine::RefPtr<engine::Node>> m_sources;
};
