#pragma once
// A one-style TrueType label drawn with an eight-copy outline and a drop-shadow copy, all sprites of
// the one rendered texture in a batch. The text's centre sits on the label's origin. create() gives
// null when no font can render the text; setString() with such a text leaves the label as it was.

#include "engine/Geometry.h"
#include "engine/LabelProtocol.h"
#include "engine/Node.h"

#include <string>

namespace engine {
class Sprite;
class SpriteBatchNode;
class Texture2D;
} // namespace engine

class LabelExtShadow : public engine::Node, public engine::LabelProtocol {
public:
    static constexpr int kTextTag = 22221;
    static constexpr int kTextZ = 22;
    static constexpr int kShadowTag = 22222;
    static constexpr int kOutlineCopies = 8;

    static LabelExtShadow* create(const std::string& text, const engine::Size& dimensions,
                                  engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment,
                                  const std::string& fontName, float fontSize, const engine::Color4B& shadowColor);
    static LabelExtShadow* create(const std::string& text, const engine::Size& dimensions,
                                  engine::TextHAlignment hAlignment, const std::string& fontName, float fontSize,
                                  const engine::Color4B& shadowColor);
    static LabelExtShadow* create(const std::string& text, const std::string& fontName, float fontSize,
                                  const engine::Color4B& shadowColor);

    LabelExtShadow();
    ~LabelExtShadow() override;
    bool initWithString(const std::string& text, const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                        engine::TextVAlignment vAlignment, const std::string& fontName, float fontSize,
                        const engine::Color4B& shadowColor);

    virtual const engine::Color3B& getStrokeColor() const { return m_strokeColor; }
    virtual void setStrokeColor(const engine::Color3B& color);
    virtual const engine::Color4B& getShadowColor() const { return m_shadowColor; }
    virtual void setShadowColor(const engine::Color4B& color);
    virtual const engine::Color3B& getTextColor() const { return m_textColor; }
    virtual void setTextColor(const engine::Color3B& color);
    // Takes effect at the next setString.
    virtual float getStrokeSize() const { return m_strokeSize; }
    virtual void setStrokeSize(float size) { m_strokeSize = size; }
    virtual const engine::Size& getShadowOffset() const { return m_shadowOffset; }
    virtual void setShadowOffset(const engine::Size& offset);
    virtual engine::Texture2D* getTexture() const;
    virtual void setTexture(engine::Texture2D* texture);
    void setString(const std::string& text) override;
    const std::string& getString() const override { return m_string; }

    void onEnter() override;
    void onExit() override;

private:
    // The text rendered with the stored font, size, dimensions and alignments; null without a font.
    engine::Texture2D* renderText(const std::string& text) const;
    engine::Sprite* outlineCopy(int tag) const;
    engine::Sprite* shadowCopy() const;
    void placeOutline();
    void placeShadow();

    engine::Color3B m_strokeColor{0, 0, 0};
    engine::Color4B m_shadowColor{0, 0, 0, 0};
    engine::Color3B m_textColor{255, 255, 255};
    float m_strokeSize = 1.0f;
    engine::Size m_shadowOffset{1, -1};
    engine::SpriteBatchNode* m_batch = nullptr;
    std::string m_string;
    std::string m_fontName;
    int m_fontSize = 0;
    engine::Size m_dimensions;
    engine::TextHAlignment m_hAlignment = engine::kTextAlignmentCenter;
    engine::TextVAlignment m_vAlignment = engine::kVerticalTextAlignmentCenter;
};
