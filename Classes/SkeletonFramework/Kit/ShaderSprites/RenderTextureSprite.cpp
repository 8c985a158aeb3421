#include "SkeletonFramework/Kit/ShaderSprites/RenderTextureSprite.h"

#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"

using namespace engine;

RenderTextureSprite* RenderTextureSprite::create(RenderTexture* renderTexture) {
    Texture2D* texture = renderTexture ? renderTexture->getTexture() : nullptr;
    auto* sprite = new RenderTextureSprite();
    if (!texture || !sprite->initWithTexture(texture)) {
        delete sprite;
        return nullptr;
    }
    renderTexture->retain();
    sprite->m_renderTexture = renderTexture;
    sprite->autorelease();
    return sprite;
}

RenderTextureSprite::~RenderTextureSprite() {
    if (m_renderTexture)
        m_renderTexture->release();
}

void RenderTextureSprite::draw() {
    Renderer* renderer = Renderer::current();
    if (!renderer || !m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0)
        return;
    renderer->drawQuad(m_texture, getQuad(), m_blendFunc, m_shader, "RenderTextureSprite", m_tag);
}
