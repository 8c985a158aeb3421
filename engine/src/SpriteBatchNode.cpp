/*
 * Keeps a group of sprites that share one texture and passes their quads to the current renderer
 * with that texture, a blend function and an optional shader. A successful init takes a reference
 * to the texture, and a later change swaps that reference without leaving it null. Children are
 * checked against the texture as they are added, which is why the texture can't change while the
 * batch has children.
 */
#include "engine/SpriteBatchNode.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteBatchNode::~SpriteBatchNode() {
    if (m_texture)
        m_texture->release();
    if (m_shader)
        m_shader->release();
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned int capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("engine: SpriteBatchNode::create: no image %s", file.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned int capacity) {
    return createAutoreleased<SpriteBatchNode>(texture, capacity);
}

bool SpriteBatchNode::init(Texture2D* texture, unsigned int capacity) {
    if (!texture) {
        log("engine: SpriteBatchNode: no texture; hint: check the image loaded");
        return false;
    }
    texture->retain();
    m_texture = texture;
    m_capacity = capacity;
    return true;
}

bool SpriteBatchNode::canHold(const Node* node) const {
    auto* sprite = dynamic_cast<const Sprite*>(node);
    if (!sprite || sprite->getTexture() != m_texture)
        return false;
    // The whole subtree must match: one descendant with another texture, or one that is no sprite,
    // refuses the lot.
    for (const Node* child : node->getChildren())
        if (!canHold(child))
            return false;
    return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (child && !canHold(child)) {
        log("engine: SpriteBatchNode::addChild: refused; hint: a batch takes only sprites made from its texture "
            "(%s)",
            m_texture->getName().c_str());
        return;
    }
    Node::addChild(child, zOrder, tag);
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    if (!texture || texture == m_texture)
        return;
    if (!m_children.empty()) {
        log("engine: SpriteBatchNode::setTexture refused while the batch has children");
        return;
    }
    // The new texture is retained before the old one is let go. m_texture needs no null check
    // because init refuses null.
    texture->retain();
    m_texture->release();
    m_texture = texture;
}

void SpriteBatchNode::setShaderProgram(ShaderProgram* program) {
    // Retaining first keeps the program alive when it is the one already held. Null drops the
    // batch's own program.
    if (program)
        program->retain();
    if (m_shader)
        m_shader->release();
    m_shader = program;
}

void SpriteBatchNode::drawSpriteQuad(const Sprite* sprite, const Quad& quad) {
    Renderer* renderer = Renderer::current();
    if (!renderer)
        return;
    renderer->drawQuad(m_texture, quad, m_blendFunc, m_shader, m_texture->getName(), sprite ? sprite->getTag() : -1);
}

} // namespace engine
