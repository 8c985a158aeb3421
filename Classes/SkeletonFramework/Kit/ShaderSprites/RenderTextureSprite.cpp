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

RenderTextureSprite* RenderTextureSprite::createAutoDrawn(RenderTexture* renderTexture,
                                                          const std::vector<Node*>& nodes) {
    RenderTextureSprite* sprite = create(renderTexture);
    if (!sprite)
        return nullptr;
    sprite->m_autoDrawn = true;
    for (Node* node : nodes)
        if (node)
            sprite->m_sources.emplace_back(node);
    sprite->redraw();
    return sprite;
}

void RenderTextureSprite::redraw() {
    if (!m_autoDrawn)
        return;
    m_renderTexture->beginWithClear(0, 0, 0, 0);
    for (const RefPtr<Node>& node : m_sources)
        node->visit();
    m_renderTexture->end();
}

// Redrawn from the scheduler, outside the frame's drawing, so the nodes draw at their own places.
void RenderTextureSprite::onEnter() {
    Sprite::onEnter();
    if (m_autoDrawn)
        scheduleUpdate();
}

void RenderTextureSprite::onExit() {
    unscheduleUpdate();
    Sprite::onExit();
}

void RenderTextureSprite::update(float) {
    redraw();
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
