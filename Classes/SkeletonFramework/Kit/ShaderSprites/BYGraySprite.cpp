/*
 * Draws an image in grey through its own shader program. Initialising loads the file, builds the
 * program and subscribes to the foreground event, which builds the program again; draw then hands
 * texture, quad and program to the current renderer.
 */
#include "SkeletonFramework/Kit/ShaderSprites/BYGraySprite.h"

#include "SkeletonFramework/Kit/ShaderSprites/ShaderSources.h"
#include "engine/NotificationCenter.h"
#include "engine/Texture2D.h"

using namespace engine;

BYGraySprite* BYGraySprite::create(const std::string& file) {
    auto* sprite = new BYGraySprite();
    if (!sprite->initWithGrayFile(file)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

BYGraySprite::~BYGraySprite() {
    // Deleting a sprite whose initialisation failed also gets here, before any observer was added;
    // the flag limits removal to a registered one.
    if (m_observing)
        NotificationCenter::getInstance()->removeObserver(this, kForegroundEvent);
}

bool BYGraySprite::initWithGrayFile(const std::string& file) {
    if (!initWithFile(file) || !getTexture())
        return false;
    buildProgram();
    NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(BYGraySprite::onComeToForeground),
                                                   kForegroundEvent, nullptr);
    m_observing = true;
    return true;
}

void BYGraySprite::buildProgram() {
    ShaderProgram* program =
        ShaderProgram::create(shader_sources::kPositionTextureColorVert, shader_sources::kGrayFrag);
    program->setFragmentFunction([](const FragmentInput& in) {
        const Color4F& c = in.textureColor;
        // The weights add up to 1, so white stays white and black stays black; pure red becomes
        // 0.299.
        const float grey = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
        return Color4F{grey, grey, grey, c.a};
    });
    setShaderProgram(program);
}

void BYGraySprite::onComeToForeground(Object*) {
    buildProgram();
}

void BYGraySprite::draw() {
    Renderer* renderer = Renderer::current();
    // Without a renderer, a texture or a visible area there is nothing to submit.
    if (!renderer || !m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0)
        return;
    renderer->drawQuad(m_texture, getQuad(), m_blendFunc, m_shader, m_texture->getName(), m_tag);
}
