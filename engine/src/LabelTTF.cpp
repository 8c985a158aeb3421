/*
 * Draws text by rendering it into a texture of its own. relayout wraps the string, measures the
 * lines and sets the content size at once, but only marks the texture as stale; getTexture calls
 * rasterise when the image is next needed, so several changes in a row cost one rendering. Line
 * widths and the box are kept in pixels at m_scale, while the font size, dimensions and content
 * size are in points. Once a label is initialised or copied, m_texture is non-null, though it may
 * be an empty texture.
 */
#include "engine/LabelTTF.h"

#include "engine/Director.h"
#include "engine/FontCache.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextUtils.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Texts from a server can be long: the texture is clipped here, the content size is not.
constexpr int kMaxTextureSide = 4096;

// The share of the spare width placed left of a line.
float alignFactor(TextHAlignment a) {
    if (a == kTextAlignmentCenter)
        return 0.5f;
    return a == kTextAlignmentRight ? 1.0f : 0.0f;
}

// The share of the spare height placed above the text; top alignment gives 0.
float alignFactor(TextVAlignment a) {
    if (a == kVerticalTextAlignmentCenter)
        return 0.5f;
    return a == kVerticalTextAlignmentBottom ? 1.0f : 0.0f;
}

} // namespace

LabelTTF::LabelTTF() = default;

LabelTTF::~LabelTTF() {
    if (m_texture)
        m_texture->release();
}

LabelTTF* LabelTTF::create() {
    return createAutoreleased<LabelTTF>();
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, SizeZero, kTextAlignmentCenter, kVerticalTextAlignmentTop);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextHAlignment hAlignment) {
    return create(text, fontName, fontSize, dimensions, hAlignment, kVerticalTextAlignmentTop);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

// Copies the finished layout instead of wrapping the text again. The lines, widths, box and
// m_scale belong together and must be copied as a set, since the pixel values hold only at that
// scale. The texture is not shared: the copy renders its own when first needed.
LabelTTF* LabelTTF::createCopy(const LabelTTF& other) {
    auto* label = new LabelTTF();
    if (!label->m_texture)
        label->m_texture = new Texture2D();
    label->setAnchorPoint(Point(0.5f, 0.5f));
    label->m_string = other.m_string;
    label->m_fontName = other.m_fontName;
    label->m_fontSize = other.m_fontSize;
    label->m_dimensions = other.m_dimensions;
    label->m_hAlignment = other.m_hAlignment;
    label->m_vAlignment = other.m_vAlignment;
    label->m_lines = other.m_lines;
    label->m_lineWidths = other.m_lineWidths;
    label->m_scale = other.m_scale;
    label->m_boxWidth = other.m_boxWidth;
    label->m_boxHeight = other.m_boxHeight;
    label->m_textureDirty = true;
    label->setContentSize(other.getContentSize());
    label->autorelease();
    return label;
}

bool LabelTTF::init() {
    return initWithString("", "", 12);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!m_texture)
        m_texture = new Texture2D();
    setAnchorPoint(Point(0.5f, 0.5f));
    m_string = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    relayout();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text == m_string)
        return;
    m_string = text;
    relayout();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == m_fontName)
        return;
    m_fontName = fontName;
    relayout();
}

void LabelTTF::setFontSize(float size) {
    if (size == m_fontSize)
        return;
    m_fontSize = size;
    relayout();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == m_dimensions)
        return;
    m_dimensions = dimensions;
    relayout();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == m_hAlignment)
        return;
    m_hAlignment = alignment;
    // Lines and box do not depend on alignment, so only the image has to be redone.
    m_textureDirty = true;
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == m_vAlignment)
        return;
    m_vAlignment = alignment;
    m_textureDirty = true;
}

// Both relayout and rasterise use this size, so the glyphs are drawn with the advances they were
// measured with. 12 points at scale 2 give 24; a size of zero or less ends up as 1.
int LabelTTF::pixelSize() const {
    return std::clamp(static_cast<int>(std::lround(m_fontSize * m_scale)), 1, 1024);
}

void LabelTTF::relayout() {
    m_textureDirty = true;
    // Must be set before pixelSize() is called, which reads it.
    m_scale = std::max(Director::getInstance()->getContentScaleFactor(), 0.01f);
    if (m_fontSize <= 0)
        log("engine: LabelTTF font size %g is not positive; hint: use a size in points", m_fontSize);
    FontFace* face = FontCache::getInstance()->faceForName(m_fontName);
    m_lines.clear();
    m_lineWidths.clear();
    float maxLine = 0;
    float lineHeight = 0;
    if (face) {
        int px = pixelSize();
        auto advance = [face, px](char32_t c) { return face->advance(c, px); };
        // The wrap width is converted to pixels because the advances are in pixels.
        m_lines = wrapText(utf8ToUtf32(m_string), m_dimensions.width * m_scale, advance);
        for (const std::u32string& line : m_lines) {
            float w = 0;
            for (char32_t c : line)
                w += advance(c);
            m_lineWidths.push_back(w);
            maxLine = std::max(maxLine, w);
        }
        lineHeight = face->metrics(px).lineHeight;
    }
    float textWidth = std::ceil(maxLine);
    float textHeight = lineHeight * static_cast<float>(m_lines.size());
    // Each axis is chosen on its own: dimensions of (200, 0) fix the width at 200 and take the
    // height from the text.
    Size size(m_dimensions.width > 0 ? m_dimensions.width : textWidth / m_scale,
              m_dimensions.height > 0 ? m_dimensions.height : textHeight / m_scale);
    // Without a face there is nothing to measure, so the label keeps just the requested
    // dimensions, with negative ones raised to zero.
    if (!face)
        size = Size(std::max(m_dimensions.width, 0.0f), std::max(m_dimensions.height, 0.0f));
    // The small subtraction absorbs the error of converting to points and back. A text 100 pixels
    // wide at scale 3 may return as 100.00001, which would otherwise round up to 101.
    m_boxWidth = face ? std::ceil(size.width * m_scale - 1e-3f) : 0;
    m_boxHeight = face ? std::ceil(size.height * m_scale - 1e-3f) : 0;
    setContentSize(size);
}

void LabelTTF::rasterise() {
    // Cleared first so that the early exit below also counts as done and is not repeated at every
    // draw.
    m_textureDirty = false;
    FontFace* face = FontCache::getInstance()->faceForName(m_fontName);
    CoverageBitmap bitmap;
    // Compared as floats: a huge box must not overflow an int.
    bitmap.width = static_cast<int>(std::clamp(m_boxWidth, 0.0f, static_cast<float>(kMaxTextureSide)));
    bitmap.height = static_cast<int>(std::clamp(m_boxHeight, 0.0f, static_cast<float>(kMaxTextureSide)));
    if (!face || bitmap.width <= 0 || bitmap.height <= 0) {
        // Swapping in an empty texture removes the previous text's image; draw skips a texture
        // without pixels.
        m_texture->release();
        m_texture = new Texture2D();
        return;
    }
    bitmap.pixels.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    int px = pixelSize();
    FontMetrics metrics = face->metrics(px);
    float textHeight = metrics.lineHeight * static_cast<float>(m_lines.size());
    // Uses the full box, not the clipped bitmap, so clipping does not move the text. With 100
    // pixels of box and 60 of text, centring starts at 20 and bottom alignment at 40. Text taller
    // than its box gives a negative start, which cuts off its first lines unless it is aligned to
    // the top.
    float top = std::round((m_boxHeight - textHeight) * alignFactor(m_vAlignment));
    // Glyphs reach at most a line height (or an advance) past their pen position.
    const float margin = metrics.lineHeight + static_cast<float>(px);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        float baseline = top + metrics.lineHeight * static_cast<float>(i) + metrics.ascender;
        if (baseline < -margin || baseline > static_cast<float>(bitmap.height) + margin)
            continue;
        float pen = std::round((m_boxWidth - m_lineWidths[i]) * alignFactor(m_hAlignment));
        for (char32_t c : m_lines[i]) {
            // Past the right edge the rest of the line is skipped, which bounds the work for very
            // long lines.
            if (pen > static_cast<float>(bitmap.width))
                break;
            float advance = face->advance(c, px);
            // Glyphs far to the left are not drawn, but the pen still moves so that later ones
            // land in the right place.
            if (pen + advance + margin >= 0)
                face->drawGlyph(c, px, static_cast<int>(pen), static_cast<int>(baseline), bitmap);
            pen += advance;
        }
    }
    // Coverage goes into all four channels, which makes premultiplied white: a coverage of 128
    // becomes (128, 128, 128, 128). The text colour is applied at draw time, so changing it needs
    // no new texture.
    std::vector<unsigned char> rgba(bitmap.pixels.size() * 4);
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i)
        std::fill_n(rgba.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, bitmap.pixels[i]);
    auto* texture = new Texture2D();
    if (!texture->initWithRGBA(rgba.data(), bitmap.width, bitmap.height, true)) {
        texture->release();
        texture = new Texture2D();
    }
    texture->setName(m_string);
    // The old texture is released only when its replacement is ready.
    m_texture->release();
    m_texture = texture;
}

// The label keeps ownership, and a later rendering releases this texture, so a caller that stores
// the pointer must retain it.
Texture2D* LabelTTF::getTexture() {
    if (m_textureDirty)
        rasterise();
    return m_texture;
}

void LabelTTF::draw() {
    Renderer* renderer = Renderer::current();
    if (!renderer)
        return;
    Texture2D* texture = getTexture();
    if (texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0)
        return;
    // The texture may have been clipped to the maximum side: it then covers only part of the box.
    float w = static_cast<float>(texture->getPixelsWide()) / m_scale;
    // A box 5000 pixels high is clipped to 4096. At scale 1 the quad is then 4096 high and hangs
    // from the top edge, leaving the lowest 904 empty instead of stretching the image.
    float h = static_cast<float>(texture->getPixelsHigh()) / m_scale;
    float top = m_contentSize.height;
    // Straight colour: the renderer premultiplies it.
    Color3B c = getDisplayedColor();
    Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    Quad q;
    // Row 0 of the bitmap is the top of the text, so v is 1 at the bottom corners.
    q.bl = {Point(0, top - h), color, {0, 1}};
    q.br = {Point(w, top - h), color, {1, 1}};
    q.tl = {Point(0, top), color, {0, 0}};
    q.tr = {Point(w, top), color, {1, 0}};
    renderer->drawQuad(texture, q, kBlendPremultiplied, nullptr, m_string, m_tag);
}

} // namespace engine
