#pragma once
// A nine-slice frame of a given size around an image: corners kept, edges and centre stretched.
// create() is null for a null file or an image that does not load.

#include "engine/Node.h"

namespace engine {
class Scale9Sprite;
}

class DecoratedBoxNode : public engine::Node {
public:
    // A zero inset takes a third of the image on that axis.
    static DecoratedBoxNode* create(const char* file, float width, float height, float insetX = 0, float insetY = 0);
    bool init(const char* file, float width, float height, float insetX, float insetY);

    void resize(float width, float height);
    void setBoxOpracty(std::uint8_t opacity);

    engine::Scale9Sprite* getScale9Sprite() const { return m_sprite; }
    float getInsetX() const { return m_insetX; }
    float getInsetY() const { return m_insetY; }
    float getBoxWidth() const { return m_boxWidth; }
    float getBoxHeight() const { return m_boxHeight; }

private:
    engine::Scale9Sprite* m_sprite = nullptr;
    float m_insetX = 0;
    float m_insetY = 0;
    float m_boxWidth = 0;
    float m_boxHeight = 0;
};
