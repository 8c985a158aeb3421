#pragma once
// A label drawn from a character map: an image of equal cells, row by row, starting at a given
// character. Item sizes are in points; the content size is the character count times the item
// width by the item height. Characters outside the map leave their cell empty. create() returns
// null when the map image is missing (unless placeholder art is on) or an item size is zero.

#include "engine/LabelProtocol.h"
#include "engine/Node.h"

#include <string>

namespace engine {

class Texture2D;

class LabelAtlas : public NodeRGBA, public LabelProtocol {
public:
    LabelAtlas();
    ~LabelAtlas() override;
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, unsigned int itemWidth,
                              unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const std::string& text, const std::string& charMapFile, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return m_string; }
    Texture2D* getTexture() const { return m_texture; }
    // The map cell a character is drawn from, in texture points; false when it has none.
    bool cellFor(char32_t c, Rect& cell) const;

    void draw() override;

private:
    std::string m_string;
    std::u32string m_chars;
    Texture2D* m_texture = nullptr;
    float m_itemWidth = 0, m_itemHeight = 0;
    unsigned int m_startChar = 0;
};

} // namespace engine
