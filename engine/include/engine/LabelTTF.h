#pragma once
// A text label drawn as one texture that FreeType rasterises. Its content size is the measured
// text in points: one line as wide as the text when the dimensions are 0 x 0, wrapped lines
// (height measured) with a width only, the given box with both. A font name that is not a font
// file uses the fallback CJK font; with no font at all the label is empty (zero-size texture).

#include "engine/Geometry.h"
#include "engine/LabelProtocol.h"
#include "engine/Node.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;

class LabelTTF : public NodeRGBA, public LabelProtocol {
public:
    LabelTTF();
    ~LabelTTF() override;
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    // A label of the same text, font, size, box and alignments as `other`, taking over its layout rather than
    // measuring the text again (outline and shadow copies of one run). Node state (position, colour) is not copied.
    static LabelTTF* createCopy(const LabelTTF& other);
    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = SizeZero, TextHAlignment hAlignment = kTextAlignmentCenter,
                        TextVAlignment vAlignment = kVerticalTextAlignmentTop);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return m_string; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }
    // Points; rasterised at points x content scale pixels.
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

    // Lines after wrapping (at least one).
    unsigned int getLineCount() const { return static_cast<unsigned int>(m_lines.size()); }
    // The rasterised text, white with coverage as alpha; never null, 0 x 0 when there is no font.
    Texture2D* getTexture();

    void draw() override;

private:
    void relayout();
    void rasterise();
    int pixelSize() const;

    std::string m_string;
    std::string m_fontName;
    float m_fontSize = 12;
    Size m_dimensions;
    TextHAlignment m_hAlignment = kTextAlignmentCenter;
    TextVAlignment m_vAlignment = kVerticalTextAlignmentTop;

    std::vector<std::u32string> m_lines;
    std::vector<float> m_lineWidths;       // pixels
    float m_scale = 1;                     // content scale the layout was made for
    float m_boxWidth = 0, m_boxHeight = 0; // texture pixels, before clipping
    Texture2D* m_texture = nullptr;
    bool m_textureDirty = true;
};

} // namespace engine
