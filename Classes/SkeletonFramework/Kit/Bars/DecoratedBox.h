#pragma once
// A box tiled from an image of 3 × 3 cells (corners, edges, centre), one batched sprite per cell,
// cells never stretched. decoratedBoxWithFile() is null for a null file, an image that does not
// load or one too small to have cells.

#include "engine/Node.h"
#include "engine/SpriteBatchNode.h"

class DecoratedBox : public engine::SpriteBatchNode, public engine::RGBAProtocol {
public:
    static DecoratedBox* decoratedBoxWithFile(const char* file, float width, float height);
    bool initWithFile(const char* file, float width, float height);

    void resizeToWidth(float width, float height);

    float getCellSizeX() const { return m_cellSizeX; }
    float getCellSizeY() const { return m_cellSizeY; }
    float getBoxWidth() const { return m_boxWidth; }
    float getBoxHeight() const { return m_boxHeight; }

    void setColor(const engine::Color3B& color) override;
    const engine::Color3B& getColor() const override { return m_color; }
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override { return m_opacity; }
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const override { return false; }

private:
    engine::Color3B m_color = engine::Color3White;
    std::uint8_t m_opacity = 255;
    float m_cellSizeX = 0;
    float m_cellSizeY = 0;
    float m_boxWidth = 0;
    float m_boxHeight = 0;
};
