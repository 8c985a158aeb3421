#pragma once
// A sprite that shows what a render texture holds and keeps that render texture alive while it
// exists. create() is null for a null render texture or one without a texture.

#include "engine/Sprite.h"

namespace engine {
class RenderTexture;
}

class RenderTextureSprite : public engine::Sprite {
public:
    static RenderTextureSprite* create(engine::RenderTexture* renderTexture);
    ~RenderTextureSprite() override;

    engine::RenderTexture* getRenderTexture() const { return m_renderTexture; }
    void draw() override;

private:
    engine::RenderTexture* m_renderTexture = nullptr;
};
