#pragma once
// FreeType faces, one per font file, shared by every label. A font name that is not a file maps
// to the fallback CJK font; when even that is missing, faceForName returns null (logged once)
// and labels come out empty. A broken font file is treated like a missing one. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

inline constexpr const char* kFallbackFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Line metrics in pixels at one pixel size; descender is negative.
struct FontMetrics {
    float ascender = 0;
    float descender = 0;
    float lineHeight = 0;
};

// 8-bit coverage image that glyphs are drawn into; row 0 at the top.
struct CoverageBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

class FontFace {
public:
    FontFace(FT_FaceRec_* face, std::string file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& file() const { return m_file; }
    FontMetrics metrics(int pixelSize);
    // Pixels the pen moves after c; 0 for control characters.
    float advance(char32_t c, int pixelSize);
    // Draws c with its pen origin at (penX, baselineY), clipped to the bitmap.
    void drawGlyph(char32_t c, int pixelSize, int penX, int baselineY, CoverageBitmap& target);

private:
    // One rendered glyph as FreeType drew it; pens are whole pixels, so it is the same at every pen.
    struct Glyph {
        bool drawable = false;
        int left = 0;
        int top = 0;
        int width = 0;
        int rows = 0;
        std::vector<std::uint8_t> coverage; // width * rows, 0..255
    };
    static constexpr std::size_t kMaxGlyphBytes = 8u << 20;

    bool selectSize(int pixelSize);
    const Glyph& renderGlyph(char32_t c, int pixelSize);
    FT_FaceRec_* m_face;
    std::string m_file;
    int m_currentSize = -1;
    bool m_sizeOk = false;
    std::unordered_map<std::uint64_t, std::int32_t> m_advances; // (size, char) -> 26.6 units
    // Hinting a glyph costs far more than copying it, and labels redraw the same few glyphs.
    std::unordered_map<std::uint64_t, Glyph> m_glyphs; // (size, char)
    std::size_t m_glyphBytes = 0;
};

class FontCache {
public:
    static FontCache* getInstance();
    // Closes every face and restores the fallback file and the one-time log.
    static void purge();
    ~FontCache();

    // The face for a label's font name: the named file when it resolves and loads, else the
    // fallback; null when neither loads.
    FontFace* faceForName(const std::string& fontName);
    // A face for a resolved path; null when it cannot be loaded (remembered, logged once).
    FontFace* faceForFile(const std::string& path);

    void setFallbackFontFile(const std::string& path);
    const std::string& getFallbackFontFile() const { return m_fallbackFile; }

private:
    FontCache();
    FT_LibraryRec_* m_library = nullptr;
    std::unordered_map<std::string, std::unique_ptr<FontFace>> m_faces; // null: failed to load
    std::unordered_map<std::string, FontFace*> m_byName;
    std::string m_fallbackFile = kFallbackFontFile;
    bool m_loggedMissing = false;
};

} // namespace engine
