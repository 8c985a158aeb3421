#pragma once
// A parent for many sprites of one texture, drawn with the batch's texture, blend function and
// shader in tree order. Only sprites of that texture (with descendants alike) can be added; any
// other child is refused with a log hint. create() returns null when the image is missing
// (unless placeholder art is on).

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <string>

namespace engine {

class ShaderProgram;
class Sprite;
class Texture2D;

inline constexpr unsigned int kSpriteBatchDefaultCapacity = 29;

class SpriteBatchNode : public Node {
public:
    ~SpriteBatchNode() override;
    // The capacity is a hint for storage; the batch grows as needed.
    static SpriteBatchNode* create(const std::string& file, unsigned int capacity = kSpriteBatchDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned int capacity = kSpriteBatchDefaultCapacity);
    bool init(Texture2D* texture, unsigned int capacity);

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    // Whether `node` may go under this batch: a sprite of its texture, and its descendants too.
    bool canHold(const Node* node) const;

    Texture2D* getTexture() const { return m_texture; }
    // Refused (with a log hint) while the batch has children.
    void setTexture(Texture2D* texture);
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return m_shader; }
    unsigned int getCapacity() const { return m_capacity; }

    // Called by the batch's sprites as they are visited (vertices in the sprite's space).
    void drawSpriteQuad(const Sprite* sprite, const Quad& quad);

private:
    Texture2D* m_texture = nullptr;
    ShaderProgram* m_shader = nullptr;
    BlendFunc m_blendFunc = kBlendPremultiplied;
    unsigned int m_capacity = 0;
};

} // namespace engine
