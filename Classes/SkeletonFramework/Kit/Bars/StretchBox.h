#pragma once
// A three-part image stretched horizontally: left and right caps (a third of the image each) keep
// their size, the middle piece stretches. Never narrower than its two caps. stretchBoxWithFile()
// is null for a null file, a negative width or an image that does not load.

#include "engine/Node.h"

namespace engine {
class Sprite;
}

class StretchBox : public engine::Node {
public:
    static StretchBox* stretchBoxWithFile(const char* file, float width);
    bool initWithFile(const char* file, float width);

    void resizeToWidth(float width);
    void draw() override {}

    float getCapWidth() const { return m_capWidth; }
    float getImageWidth() const { return m_imageWidth; }
    engine::Sprite* getLeft() const { return m_left; }
    engine::Sprite* getMiddle() const { return m_middle; }
    engine::Sprite* getRight() const { return m_right; }

private:
    float m_capWidth = 0;
    float m_imageWidth = 0;
    float m_imageHeight = 0;
    engine::Sprite* m_left = nullptr;
    engine::Sprite* m_middle = nullptr;
    engine::Sprite* m_right = nullptr;
};
