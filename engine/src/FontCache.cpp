#include "engine/FontCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

FontCache* g_instance = nullptr;

// Scalable outlines only, so measuring and drawing agree even in fonts with embedded bitmaps.
FT_Int32 loadFlags(FT_Face face) {
    return FT_IS_SCALABLE(face) ? FT_LOAD_NO_BITMAP : FT_LOAD_DEFAULT;
}

bool isInvisibleControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Tabs are drawn as spaces; other control characters take no room.
char32_t glyphFor(char32_t c) {
    return c == U'\t' ? U' ' : c;
}

// Copies FreeType's gray or mono bitmap into a plain 0..255 coverage image of its size.
std::vector<std::uint8_t> coverageOf(const FT_Bitmap& bm) {
    std::vector<std::uint8_t> out;
    if (bm.pitch <= 0 || !bm.buffer)
        return out;
    out.resize(static_cast<std::size_t>(bm.width) * bm.rows);
    for (unsigned int row = 0; row < bm.rows; ++row) {
        const unsigned char* src = bm.buffer + static_cast<std::size_t>(row) * bm.pitch;
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(row) * bm.width;
        for (unsigned int col = 0; col < bm.width; ++col)
            dst[col] = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((src[col >> 3] >> (7 - (col & 7))) & 1) * 255 : src[col];
    }
    return out;
}

void blitCoverage(const std::uint8_t* src, int width, int rows, int left, int top, CoverageBitmap& target) {
    for (int row = 0; row < rows; ++row) {
        int y = top + row;
        if (y < 0 || y >= target.height)
            continue;
        const std::uint8_t* line = src + static_cast<std::size_t>(row) * width;
        for (int col = 0; col < width; ++col) {
            int x = left + col;
            if (x < 0 || x >= target.width)
                continue;
            std::uint8_t& dst = target.pixels[static_cast<std::size_t>(y) * target.width + x];
            dst = std::max(dst, line[col]);
        }
    }
}

} // namespace

// ---- FontFace ----

FontFace::FontFace(FT_FaceRec_* face, std::string file) : m_face(face), m_file(std::move(file)) {}

FontFace::~FontFace() {
    FT_Done_Face(m_face);
}

bool FontFace::selectSize(int pixelSize) {
    if (pixelSize == m_currentSize)
        return m_sizeOk;
    m_currentSize = pixelSize;
    m_sizeOk = FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize)) == 0;
    return m_sizeOk;
}

FontMetrics FontFace::metrics(int pixelSize) {
    FontMetrics m;
    if (!selectSize(pixelSize))
        return m;
    const FT_Size_Metrics& sm = m_face->size->metrics;
    m.ascender = std::ceil(static_cast<float>(sm.ascender) / 64.0f);
    m.descender = std::floor(static_cast<float>(sm.descender) / 64.0f);
    m.lineHeight = std::max(std::ceil(static_cast<float>(sm.height) / 64.0f), m.ascender - m.descender);
    return m;
}

float FontFace::advance(char32_t c, int pixelSize) {
    c = glyphFor(c);
    if (isInvisibleControl(c) || !selectSize(pixelSize))
        return 0;
    std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | c;
    auto it = m_advances.find(key);
    if (it != m_advances.end())
        return static_cast<float>(it->second) / 64.0f;
    std::int32_t adv = 0;
    if (FT_Load_Char(m_face, c, loadFlags(m_face)) == 0)
        adv = static_cast<std::int32_t>(m_face->glyph->advance.x);
    if (m_advances.size() > 100000)
        m_advances.clear(); // bounded: a hostile text cannot grow it without end
    m_advances.emplace(key, adv);
    return static_cast<float>(adv) / 64.0f;
}

const FontFace::Glyph& FontFace::renderGlyph(char32_t c, int pixelSize) {
    std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | c;
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end())
        return it->second;
    Glyph glyph;
    if (FT_Load_Char(m_face, c, loadFlags(m_face) | FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot g = m_face->glyph;
        if (g->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || g->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            glyph.coverage = coverageOf(g->bitmap);
            glyph.drawable = !glyph.coverage.empty();
            glyph.left = g->bitmap_left;
            glyph.top = g->bitmap_top;
            glyph.width = static_cast<int>(g->bitmap.width);
            glyph.rows = static_cast<int>(g->bitmap.rows);
        }
    }
    if (m_glyphBytes + glyph.coverage.size() > kMaxGlyphBytes) {
        m_glyphs.clear(); // bounded: a hostile text cannot grow it without end
        m_glyphBytes = 0;
    }
    m_glyphBytes += glyph.coverage.size();
    return m_glyphs.emplace(key, std::move(glyph)).first->second;
}

void FontFace::drawGlyph(char32_t c, int pixelSize, int penX, int baselineY, CoverageBitmap& target) {
    c = glyphFor(c);
    if (c == U' ' || isInvisibleControl(c) || !selectSize(pixelSize))
        return;
    const Glyph& glyph = renderGlyph(c, pixelSize);
    if (!glyph.drawable)
        return;
    blitCoverage(glyph.coverage.data(), glyph.width, glyph.rows, penX + glyph.left, baselineY - glyph.top, target);
}

// ---- FontCache ----

FontCache* FontCache::getInstance() {
    if (!g_instance)
        g_instance = new FontCache();
    return g_instance;
}

void FontCache::purge() {
    delete g_instance;
    g_instance = nullptr;
}

FontCache::FontCache() {
    if (FT_Init_FreeType(&m_library) != 0) {
        log("engine: FreeType failed to start; labels will be empty");
        m_library = nullptr;
    }
}

FontCache::~FontCache() {
    m_byName.clear();
    m_faces.clear();
    if (m_library)
        FT_Done_FreeType(m_library);
}

void FontCache::setFallbackFontFile(const std::string& path) {
    m_fallbackFile = path;
    m_byName.clear();
    m_loggedMissing = false;
}

FontFace* FontCache::faceForFile(const std::string& path) {
    auto it = m_faces.find(path);
    if (it != m_faces.end())
        return it->second.get();
    FT_Face face = nullptr;
    std::unique_ptr<FontFace> loaded;
    if (m_library && FT_New_Face(m_library, path.c_str(), 0, &face) == 0) {
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        loaded = std::make_unique<FontFace>(face, path);
    }
    FontFace* result = loaded.get();
    m_faces.emplace(path, std::move(loaded));
    return result;
}

FontFace* FontCache::faceForName(const std::string& fontName) {
    auto known = m_byName.find(fontName);
    if (known != m_byName.end())
        return known->second;
    FontFace* face = nullptr;
    if (!fontName.empty()) {
        FileUtils* files = FileUtils::getInstance();
        std::string full = files->fullPathForFilename(fontName);
        if (files->isFileExist(full))
            face = faceForFile(full);
    }
    if (!face)
        face = faceForFile(m_fallbackFile);
    if (!face && !m_loggedMissing) {
        m_loggedMissing = true;
        log("engine: no font for \"%s\" and the fallback %s is missing; labels stay empty. hint: install "
            "fonts-wqy-microhei",
            fontName.c_str(), m_fallbackFile.c_str());
    }
    // Misses are not cached by name, so a font file written later is still found.
    if (face)
        m_byName.emplace(fontName, face);
    return face;
}

} // namespace engine
