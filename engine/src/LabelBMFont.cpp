/*
 * Parses text font descriptions and lays out and draws strings with their glyph images. setFntFile
 * takes the parsed font from a cache shared by the labels, or reads and parses it, then loads its
 * page textures. relayout turns the string into placed quads with texture coordinates, and draw
 * only sends those quads to the renderer, so a change to text, width, alignment or font has to go
 * through relayout to show. Font metrics are in pixels, while the placed quads and the content
 * size are in points.
 */
#include "engine/LabelBMFont.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextUtils.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

constexpr std::size_t kMaxFntBytes = 16u << 20;
// Integers up to this limit also convert to float without loss.
constexpr long kMaxMetric = 65535; // no real font has larger numbers; larger ones are junk

// Parsed fonts by full path. Labels share ownership of the data, so an entry can be dropped here
// while a label still uses it.
std::map<std::string, std::shared_ptr<const BMFontData>> g_fonts;

// key=value pairs after the tag; a quoted value may hold spaces.
std::map<std::string, std::string> parsePairs(const std::string& line, std::size_t from) {
    std::map<std::string, std::string> pairs;
    std::size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        std::size_t eq = line.find('=', i);
        std::size_t space = line.find_first_of(" \t\r", i);
        // No '=' before the next blank means a word without a value. For this reason "x = 5" does
        // not set x: the blank ends the word before its '=' is reached.
        if (eq == std::string::npos || (space != std::string::npos && space < eq)) {
            i = space == std::string::npos ? line.size() : space; // a bare word
            continue;
        }
        std::string key = line.substr(i, eq - i);
        std::size_t v = eq + 1;
        std::string value;
        if (v < line.size() && line[v] == '"') {
            // A quote that is not closed takes the rest of the line as its value.
            std::size_t close = line.find('"', v + 1);
            if (close == std::string::npos)
                close = line.size();
            value = line.substr(v + 1, close - v - 1);
            i = close + 1;
        } else {
            std::size_t end = line.find_first_of(" \t\r", v);
            if (end == std::string::npos)
                end = line.size();
            value = line.substr(v, end - v);
            i = end;
        }
        // When a key is repeated, the last value wins.
        pairs[key] = value;
    }
    return pairs;
}

// The whole value must be an integer within the sane range.
bool number(const std::map<std::string, std::string>& pairs, const char* key, long& out, bool required) {
    // A missing optional key leaves out as it was, so the caller's initial value serves as the
    // default. A key that is present but malformed fails even when it is optional.
    auto it = pairs.find(key);
    if (it == pairs.end())
        return !required;
    const std::string& s = it->second;
    long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Comparing end with the end of the string rejects trailing text: "12px" parses as 12 but
    // stops two characters early.
    if (ec != std::errc() || end != s.data() + s.size() || v < -kMaxMetric || v > kMaxMetric)
        return false;
    out = v;
    return true;
}

// Fills id and g only after every check has passed, so a rejected line leaves both unchanged.
// Offsets and advance may be negative; position and size may not.
bool parseChar(const std::map<std::string, std::string>& p, char32_t& id, BMFontGlyph& g) {
    long cid = -1, x = 0, y = 0, w = 0, h = 0, xo = 0, yo = 0, adv = 0, page = 0;
    auto it = p.find("id");
    if (it == p.end())
        return false;
    // Parsed apart from number(), whose limit of 65535 would reject code points in the higher
    // planes, such as 128512.
    auto [end, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), cid);
    if (ec != std::errc() || end != it->second.data() + it->second.size() || cid < 0 || cid > 0x10FFFF)
        return false;
    if (!number(p, "x", x, true) || !number(p, "y", y, true) || !number(p, "width", w, true) ||
        !number(p, "height", h, true) || !number(p, "xoffset", xo, false) || !number(p, "yoffset", yo, false) ||
        !number(p, "xadvance", adv, false) || !number(p, "page", page, false))
        return false;
    if (x < 0 || y < 0 || w < 0 || h < 0)
        return false;
    id = static_cast<char32_t>(cid);
    g.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
    g.xOffset = static_cast<float>(xo);
    g.yOffset = static_cast<float>(yo);
    g.xAdvance = static_cast<float>(adv);
    g.page = static_cast<int>(page);
    return true;
}

// Keeps the slash so that a file name can be appended directly: "fonts/a.fnt" gives "fonts/", and
// "a.fnt" gives an empty string.
std::string directoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The share of a line's spare width that goes to its left.
float alignFactor(TextHAlignment a) {
    if (a == kTextAlignmentCenter)
        return 0.5f;
    return a == kTextAlignmentRight ? 1.0f : 0.0f;
}

} // namespace

// ---- BMFontData ----

BMFontData BMFontData::parse(const std::string& text) {
    BMFontData font;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t tagEnd = line.find_first_of(" \t\r");
        std::string tag = line.substr(0, tagEnd);
        // A tag with nothing after it has no pairs to read.
        if (tagEnd == std::string::npos)
            continue;
        auto pairs = parsePairs(line, tagEnd);
        if (tag == "common") {
            long lh = 0, base = 0;
            if (number(pairs, "lineHeight", lh, true) && lh > 0)
                font.lineHeight = static_cast<float>(lh);
            if (number(pairs, "base", base, true))
                font.base = static_cast<float>(base);
        } else if (tag == "page") {
            long id = 0;
            auto file = pairs.find("file");
            if (number(pairs, "id", id, true) && id >= 0 && file != pairs.end() && !file->second.empty())
                font.pages[static_cast<int>(id)] = file->second;
        } else if (tag == "char") {
            char32_t id = 0;
            BMFontGlyph glyph;
            if (parseChar(pairs, id, glyph))
                font.glyphs[id] = glyph;
        } else if (tag == "kerning") {
            long first = -1, second = -1, amount = 0;
            // Both codes must be non-negative before they are packed: a negative second would set
            // the upper 32 bits as well and overwrite first. The pair 65, 86 is stored under (65
            // << 32) | 86.
            if (number(pairs, "first", first, true) && number(pairs, "second", second, true) &&
                number(pairs, "amount", amount, true) && first >= 0 && second >= 0)
                font.kerning[(static_cast<std::uint64_t>(first) << 32) | static_cast<std::uint64_t>(second)] =
                    static_cast<float>(amount);
        }
    }
    // Without a usable line height, the lowest glyph bottom stands in for it: an offset of 4 and a
    // height of 20 give 24. This runs after the loop because it needs all the glyphs.
    if (font.lineHeight <= 0)
        for (const auto& [id, g] : font.glyphs)
            font.lineHeight = std::max(font.lineHeight, g.yOffset + g.rect.size.height);
    return font;
}

// Order matters, as the key is packed the same way as in parse: first in the high half, second in
// the low half. An unlisted pair gives 0.
float BMFontData::kerningFor(char32_t first, char32_t second) const {
    auto it = kerning.find((static_cast<std::uint64_t>(first) << 32) | second);
    return it == kerning.end() ? 0.0f : it->second;
}

// ---- LabelBMFont ----

LabelBMFont::LabelBMFont() = default;

LabelBMFont::~LabelBMFont() {
    // Each entry carries its own reference from setFntFile, even if two page ids share one
    // texture.
    for (auto& [id, texture] : m_pages)
        texture->release();
}

// Existing labels keep their fonts; the next setFntFile for a path reads the file again.
void LabelBMFont::purgeCachedData() {
    g_fonts.clear();
}

LabelBMFont* LabelBMFont::create() {
    return createAutoreleased<LabelBMFont>();
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    return create(text, fntFile, 0, kTextAlignmentLeft);
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    auto* label = new LabelBMFont();
    if (!label->initWithString(text, fntFile, width, alignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelBMFont::init() {
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    init();
    // Text, width and alignment are stored before setFntFile, because that call already runs
    // relayout, which reads them.
    m_string = text;
    m_width = width;
    m_alignment = alignment;
    if (!setFntFile(fntFile))
        return false;
    relayout();
    return true;
}

// Works on local page and font variables and replaces the members only once every page has loaded.
// On failure the label keeps its old font and layout, and the references taken so far are given
// back. A font that lists no pages counts as a failure.
bool LabelBMFont::setFntFile(const std::string& fntFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(fntFile);
    std::shared_ptr<const BMFontData> font;
    if (auto it = g_fonts.find(full); it != g_fonts.end()) {
        font = it->second;
    } else {
        std::vector<unsigned char> bytes;
        if (!files->getFileData(full, bytes, kMaxFntBytes)) {
            log("engine: LabelBMFont: font file %s not found", fntFile.c_str());
            return false;
        }
        font = std::make_shared<const BMFontData>(BMFontData::parse(std::string(bytes.begin(), bytes.end())));
        // Cached before the pages are loaded, so a later attempt after a missing page does not
        // parse the file again.
        g_fonts[full] = font;
    }
    std::map<int, Texture2D*> pages;
    bool ok = !font->pages.empty();
    for (const auto& [id, file] : font->pages) {
        // Relative page names are resolved against the folder of the font file.
        std::string path = FileUtils::isAbsolutePath(file) ? file : directoryOf(full) + file;
        Texture2D* texture = TextureCache::getInstance()->addImage(path);
        if (!texture) {
            log("engine: LabelBMFont: page %s of %s not found", file.c_str(), fntFile.c_str());
            ok = false;
            break;
        }
        texture->retain();
        pages[id] = texture;
    }
    if (!ok) {
        for (auto& [id, texture] : pages)
            texture->release();
        return false;
    }
    // The new pages are already retained here, so a texture used by both the old and the new font
    // survives this loop.
    for (auto& [id, texture] : m_pages)
        texture->release();
    m_pages = std::move(pages);
    m_font = std::move(font);
    m_fntFile = fntFile;
    relayout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == m_string)
        return;
    m_string = text;
    relayout();
}

void LabelBMFont::setWidth(float width) {
    m_width = width;
    relayout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    m_alignment = alignment;
    relayout();
}

// Works in two passes. The first places glyphs with y measured down from the label's top, since
// the total height and the widest line are not known yet; the second aligns each line and flips y.
void LabelBMFont::relayout() {
    m_glyphs.clear();
    m_lineCount = 0;
    if (!m_font) {
        setContentSize(SizeZero);
        return;
    }
    const BMFontData& font = *m_font;
    // The lower bound keeps the divisions by scale below from dividing by zero.
    float scale = std::max(Director::getInstance()->getContentScaleFactor(), 0.01f);
    // A glyph is usable only when its page exists and it lies inside the page image.
    auto usable = [&](char32_t c) -> const BMFontGlyph* {
        auto it = font.glyphs.find(c);
        if (it == font.glyphs.end())
            return nullptr;
        auto page = m_pages.find(it->second.page);
        if (page == m_pages.end())
            return nullptr;
        const Rect& r = it->second.rect;
        const Texture2D* t = page->second;
        if (r.getMaxX() > static_cast<float>(t->getPixelsWide()) ||
            r.getMaxY() > static_cast<float>(t->getPixelsHigh()))
            return nullptr;
        return &it->second;
    };
    // Given in points to match m_width. Characters that cannot be drawn take no width, just as in
    // the placing loop below.
    auto advance = [&](char32_t c) {
        const BMFontGlyph* g = usable(c);
        return g ? g->xAdvance / scale : 0.0f;
    };
    std::vector<std::u32string> lines = wrapText(utf8ToUtf32(m_string), m_width, advance);
    m_lineCount = static_cast<unsigned int>(lines.size());
    float lineHeight = font.lineHeight / scale;

    struct Line {
        std::size_t first, last;
        float width;
    };
    std::vector<Line> placed;
    float widest = 0;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        std::size_t first = m_glyphs.size();
        float pen = 0, right = 0;
        char32_t previous = 0;
        for (char32_t c : lines[li]) {
            const BMFontGlyph* g = usable(c);
            if (!g) {
                // Kerning must not join two characters across one that was left out.
                previous = 0;
                continue;
            }
            // Kerning moves the pen before the glyph is placed, so it shifts this glyph and all
            // that follow on the line.
            pen += font.kerningFor(previous, c);
            previous = c;
            const Texture2D* t = m_pages.at(g->page);
            PlacedGlyph pg;
            float top = lineHeight * static_cast<float>(li) + g->yOffset / scale; // from the label's top
            pg.quad = Rect((pen + g->xOffset) / scale, top, g->rect.size.width / scale, g->rect.size.height / scale);
            pg.uv = Rect(g->rect.origin.x / static_cast<float>(t->getPixelsWide()),
                         g->rect.origin.y / static_cast<float>(t->getPixelsHigh()),
                         g->rect.size.width / static_cast<float>(t->getPixelsWide()),
                         g->rect.size.height / static_cast<float>(t->getPixelsHigh()));
            pg.page = g->page;
            // A glyph without area, such as a typical space, adds no quad but still advances the
            // pen.
            if (g->rect.size.width > 0 && g->rect.size.height > 0)
                m_glyphs.push_back(pg);
            right = std::max(right, pg.quad.getMaxX());
            pen += g->xAdvance;
        }
        // The image of a glyph can reach past its advance, so the line is as wide as the farther
        // of the two.
        float width = std::max(pen / scale, right);
        // Stores a half-open range of m_glyphs, because quads do not match characters one to one.
        placed.push_back({first, m_glyphs.size(), width});
        widest = std::max(widest, width);
    }
    Size size(m_width > 0 ? m_width : widest, lineHeight * static_cast<float>(lines.size()));
    // Flip to y up and align each line.
    for (const Line& line : placed) {
        // Rounded in pixels and then turned back into points, so that alignment shifts a line by
        // whole pixels. A centred line with 40.5 points to spare at scale 1 moves by 20, not
        // 20.25. The shift is negative when the line is wider than the box.
        float dx = std::round((size.width - line.width) * alignFactor(m_alignment) * scale) / scale;
        for (std::size_t i = line.first; i < line.last; ++i) {
            Rect& q = m_glyphs[i].quad;
            // In a label 40 high, a quad 10 high with its top at 23 gets its lower edge at 40 - 23
            // - 10 = 7.
            q.origin = Point(q.origin.x + dx, size.height - q.origin.y - q.size.height);
        }
    }
    setContentSize(size);
}

void LabelBMFont::draw() {
    Renderer* renderer = Renderer::current();
    if (!renderer)
        return;
    // Straight colour: the renderer premultiplies it.
    Color3B c = getDisplayedColor();
    Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    for (const PlacedGlyph& g : m_glyphs) {
        // The page is present because relayout rebuilds m_glyphs whenever setFntFile replaces
        // m_pages.
        Texture2D* texture = m_pages.at(g.page);
        Quad q;
        q.bl = {Point(g.quad.getMinX(), g.quad.getMinY()), color, {g.uv.getMinX(), g.uv.getMaxY()}};
        q.br = {Point(g.quad.getMaxX(), g.quad.getMinY()), color, {g.uv.getMaxX(), g.uv.getMaxY()}};
        q.tl = {Point(g.quad.getMinX(), g.quad.getMaxY()), color, {g.uv.getMinX(), g.uv.getMinY()}};
        q.tr = {Point(g.quad.getMaxX(), g.quad.getMaxY()), color, {g.uv.getMaxX(), g.uv.getMinY()}};
        renderer->drawQuad(texture, q, kBlendPremultiplied, nullptr, texture->getName(), m_tag);
    }
}

} // namespace engine
