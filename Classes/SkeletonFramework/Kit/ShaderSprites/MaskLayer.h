#pragma once
// A node that covers the window with coloured rectangles, leaving chosen holes (rectangles, or
// sprites' boxes) uncovered: begin(), scratchOff() each hole, end(). The splitting and merging
// of rectangles is public for its own sake. Nothing here fails; a null sprite adds no hole.

#include "engine/Geometry.h"
#include "engine/Node.h"

#include <vector>

namespace engine {
class Array;
class Sprite;
} // namespace engine

class MaskLayer : public engine::Node, public engine::RGBAProtocol {
public:
    static MaskLayer* create(const engine::Color4B& color);
    MaskLayer();
    ~MaskLayer() override;
    bool initWithColor(const engine::Color4B& color);

    void begin();
    void clearAll();
    void scratchOff(const engine::Rect& hole);
    void scratchOff(engine::Sprite* sprite);
    // Covers the window except the holes added since begin().
    void scratchOff(const std::vector<engine::Rect>& holes);
    void end() { scratchOff(m_holes); }

    // What remains of `piece` outside `hole`: `piece` itself unless they strictly overlap.
    static std::vector<engine::Rect> split(const engine::Rect& piece, const engine::Rect& hole);
    static std::vector<engine::Rect> split(const std::vector<engine::Rect>& pieces,
                                           const std::vector<engine::Rect>& holes);
    // Joins side-by-side pieces of equal bottom and top; sorted by bottom, then left.
    static std::vector<engine::Rect> merge(std::vector<engine::Rect> pieces);

    engine::Array* getColorLayerArray() const { return m_colorLayerArray; }
    void setColorLayerArray(engine::Array* array);
    engine::Array* getSpriteArray() const { return m_spriteArray; }
    void setSpriteArray(engine::Array* array);
    const std::vector<engine::Rect>& getHoles() const { return m_holes; }

    void setColor(const engine::Color3B& color) override;
    const engine::Color3B& getColor() const override { return m_displayColor; }
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override { return m_displayOpacity; }
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const override { return false; }

    // The base colour scaled by the display colour and opacity.
    engine::Color3B maskColor() const;
    std::uint8_t maskOpacity() const;

private:
    void removeAll(engine::Array* array);
    void applyToChildren();

    engine::Array* m_colorLayerArray = nullptr;
    engine::Array* m_spriteArray = nullptr;
    engine::Color4B m_baseColor;
    engine::Color3B m_displayColor = engine::Color3White;
    std::uint8_t m_displayOpacity = 255;
    std::vector<engine::Rect> m_holes;
};
