/*
 * Draws a string as a row of equal cells cut from one character map image. initWithString loads
 * the map and stores the cell size and first code, then setString decodes the text and sizes the
 * label from it. At draw time cellFor finds the map cell of each stored character. The label holds
 * one reference on its texture, taken in initWithString and given back in the destructor.
 */
#include "engine/LabelAtlas.h"

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextUtils.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <cmath>

namespace engine {

LabelAtlas::LabelAtlas() = default;

LabelAtlas::~LabelAtlas() {
    if (m_texture)
        m_texture->release();
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, unsigned int itemWidth,
                               unsigned int itemHeight, unsigned int startCharMap) {
    auto* label = new LabelAtlas();
    if (!label->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap) {
    if (itemWidth == 0 || itemHeight == 0) {
        log("engine: LabelAtlas item size %ux%u is empty; hint: give the cell size in points", itemWidth, itemHeight);
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) {
        log("engine: LabelAtlas: character map %s not found", charMapFile.c_str());
        return false;
    }
    // Retained before the old texture is released, so that loading the same map again cannot drop
    // its last reference in between.
    texture->retain();
    if (m_texture)
        m_texture->release();
    m_texture = texture;
    m_itemWidth = static_cast<float>(itemWidth);
    m_itemHeight = static_cast<float>(itemHeight);
    m_startChar = startCharMap;
    m_string.clear();
    m_chars.clear();
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    m_string = text;
    m_chars = utf8ToUtf32(text);
    setContentSize(Size(m_itemWidth * static_cast<float>(m_chars.size()), m_itemHeight));
}

// Codes count left to right, then down. With 12x16 cells, a 48x32 map and first code 48, code 53
// has index 5 in 4 columns, so it lies in column 1 of row 1, at (12, 16). When the result is
// false, cell is left untouched.
bool LabelAtlas::cellFor(char32_t c, Rect& cell) const {
    if (!m_texture || c < m_startChar)
        return false;
    Size map = m_texture->getContentSize();
    // The small tolerance keeps a quotient such as 7.9999 from losing a whole column.
    auto columns = static_cast<unsigned long>(std::floor(map.width / m_itemWidth + 1e-3f));
    auto rows = static_cast<unsigned long>(std::floor(map.height / m_itemHeight + 1e-3f));
    unsigned long index = c - m_startChar;
    if (columns == 0 || index / columns >= rows)
        return false;
    cell = Rect(static_cast<float>(index % columns) * m_itemWidth, static_cast<float>(index / columns) * m_itemHeight,
                m_itemWidth, m_itemHeight);
    return true;
}

void LabelAtlas::draw() {
    Renderer* renderer = Renderer::current();
    if (!renderer || !m_texture)
        return;
    Size map = m_texture->getContentSize();
    if (map.width <= 0 || map.height <= 0)
        return;
    // Straight colour: the renderer premultiplies it.
    Color3B c = getDisplayedColor();
    Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    for (std::size_t i = 0; i < m_chars.size(); ++i) {
        Rect cell;
        // A character with no cell is skipped but leaves a gap, since x comes from the index and
        // setString counted it in the width.
        if (!cellFor(m_chars[i], cell))
            continue;
        float x = m_itemWidth * static_cast<float>(i);
        float u0 = cell.getMinX() / map.width, u1 = cell.getMaxX() / map.width;
        float v0 = cell.getMinY() / map.height, v1 = cell.getMaxY() / map.height;
        Quad q;
        // Cell y runs down the image while node y runs up, so the bottom corners take the larger
        // v.
        q.bl = {Point(x, 0), color, {u0, v1}};
        q.br = {Point(x + m_itemWidth, 0), color, {u1, v1}};
        q.tl = {Point(x, m_itemHeight), color, {u0, v0}};
        q.tr = {Point(x + m_itemWidth, m_itemHeight), color, {u1, v0}};
        renderer->drawQuad(m_texture, q, kBlendPremultiplied, nullptr, m_texture->getName(), m_tag);
    }
}

} // namespace engine
