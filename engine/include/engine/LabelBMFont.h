#pragma once
// A label drawn from a bitmap font (.fnt text format: info, common, page, char and kerning
// lines, metrics in texture pixels). The content size comes from the glyph metrics: the widest
// line (or the width set) by the line count times the line height. Malformed lines of a .fnt
// file are skipped, glyphs outside their page are dropped, characters the font lacks take no
// room. create() returns null when the .fnt file or a page image is missing (pages follow the
// placeholder-art rule of the texture cache).

#include "engine/LabelProtocol.h"
#include "engine/Node.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture2D;

// One parsed .fnt file, in pixels.
struct BMFontGlyph {
    Rect rect; // in the page image, y down
    float xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

struct BMFontData {
    float lineHeight = 0;
    float base = 0;
    std::map<int, std::string> pages; // id -> file name as written
    std::unordered_map<char32_t, BMFontGlyph> glyphs;
    std::unordered_map<std::uint64_t, float> kerning; // (first << 32 | second) -> amount
    // Parses the text of a .fnt file; never fails, bad lines are skipped.
    static BMFontData parse(const std::string& text);
    float kerningFor(char32_t first, char32_t second) const;
};

class LabelBMFont : public NodeRGBA, public LabelProtocol {
public:
    LabelBMFont();
    ~LabelBMFont() override;
    static LabelBMFont* create();
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width,
                               TextHAlignment alignment = kTextAlignmentLeft);
    bool init() override;
    bool initWithString(const std::string& text, const std::string& fntFile, float width = 0,
                        TextHAlignment alignment = kTextAlignmentLeft);
    // Drops the parsed .fnt files kept for reuse (tests, shutdown).
    static void purgeCachedData();

    void setString(const std::string& text) override;
    const std::string& getString() const override { return m_string; }
    // Points; 0: no wrapping.
    void setWidth(float width);
    float getWidth() const { return m_width; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return m_alignment; }
    // False (the label unchanged) when the file or a page cannot be loaded.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_fntFile; }
    unsigned int getLineCount() const { return m_lineCount; }

    void draw() override;

private:
    struct PlacedGlyph {
        Rect quad; // node space, points
        Rect uv;   // 0..1, v down
        int page = 0;
    };
    void relayout();

    std::string m_string;
    std::string m_fntFile;
    float m_width = 0;
    TextHAlignment m_alignment = kTextAlignmentLeft;
    std::shared_ptr<const BMFontData> m_font;
    std::map<int, Texture2D*> m_pages; // retained
    std::vector<PlacedGlyph> m_glyphs;
    unsigned int m_lineCount = 0;
};

} // namespace engine
