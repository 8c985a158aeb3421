#include "SkeletonFramework/Kit/ShaderSprites/MaskSprite.h"

#include "SkeletonFramework/Kit/ShaderSprites/ShaderSources.h"
#include "engine/NotificationCenter.h"
#include "engine/Texture2D.h"

using namespace engine;

MaskSprite* MaskSprite::create(const std::string& file, Sprite* maskSprite) {
    auto* sprite = new MaskSprite();
    return finish(sprite, maskSprite && sprite->initWithFile(file), maskSprite);
}

MaskSprite* MaskSprite::create(Sprite* source, Sprite* maskSprite) {
    auto* sprite = new MaskSprite();
    Texture2D* texture = source ? source->getTexture() : nullptr;
    if (!texture || !maskSprite)
        return finish(sprite, false, maskSprite);
    const Size size = texture->getContentSize();
    return finish(sprite, sprite->initWithTexture(texture, Rect(0, 0, size.width, size.height)), maskSprite);
}

MaskSprite* MaskSprite::finish(MaskSprite* sprite, bool initialised, Sprite* maskSprite) {
    Texture2D* mask = maskSprite ? maskSprite->getTexture() : nullptr;
    if (!initialised || !mask || !sprite->getTexture()) {
        delete sprite;
        return nullptr;
    }
    mask->retain();
    sprite->m_maskTexture = mask;
    sprite->buildProgram();
    NotificationCenter::getInstance()->addObserver(sprite, callfuncO_selector(MaskSprite::onComeToForeground),
                                                   kForegroundEvent, nullptr);
    sprite->m_observing = true;
    sprite->autorelease();
    return sprite;
}

MaskSprite::~MaskSprite() {
    if (m_observing)
        NotificationCenter::getInstance()->removeObserver(this, kForegroundEvent);
    if (m_maskTexture)
        m_maskTexture->release();
}

void MaskSprite::buildProgram() {
    ShaderProgram* program =
        ShaderProgram::create(shader_sources::kPositionTextureColorVert, shader_sources::kMaskFrag);
    program->setFragmentFunction([](const FragmentInput& in) {
        const Color4F& t = in.textureColor; // unit 0, "u_texture"
        const float m = in.sampleUniform("u_mask").a;
        const Color4F& v = in.vertexColor;
        return Color4F{v.r * t.r * m, v.g * t.g * m, v.b * t.b * m, v.a * t.a * m};
    });
    m_textureLocation = kTextureUnit;
    m_maskLocation = kMaskUnit;
    setShaderProgram(program);
}

void MaskSprite::onComeToForeground(Object*) {
    buildProgram();
}

void MaskSprite::draw() {
    Renderer* renderer = Renderer::current();
    if (!renderer || !m_texture || !m_shader || m_rect.size.width <= 0 || m_rect.size.height <= 0)
        return;
    // Both units are bound for this draw only.
    m_shader->setUniformTexture("u_texture", m_texture);
    m_shader->setUniformTexture("u_mask", m_maskTexture);
    renderer->drawQuad(m_texture, getQuad(), m_blendFunc, m_shader, m_texture->getName(), m_tag);
    m_shader->setUniformTexture("u_texture", nullptr);
}
