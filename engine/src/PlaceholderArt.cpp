/*
 * Draws labelled placeholder textures for picture names and keeps a table of the sizes, in points,
 * to draw them at. Table text is parsed line by line into a map whose keys have lost their @2x
 * mark; loading fills the caller's map, and lookups see it once setPlaceholderSizes has moved it
 * into g_sizes. makePlaceholderTexture does not consult the table: it takes a size, hashes the
 * name to a tint, fills a framed RGBA buffer, writes the name in the built-in bitmap font and
 * hands the pixels to a Texture2D.
 */
#include "engine/PlaceholderArt.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace engine {

namespace {

constexpr int kGlyphW = 5;
constexpr int kGlyphH = 7;
// A cell is one pixel wider and taller than its glyph, which leaves a blank column and row between
// neighbours.
constexpr int kCellW = 6;
constexpr int kCellH = 8;
// Placeholders bigger than this (in pixels per side) are not useful and cost memory.
constexpr int kMaxPlaceholderPixels = 2048;
// A size table is a few hundred lines; anything far larger is not one.
constexpr std::size_t kMaxSizeTableBytes = 1u << 20;
constexpr float kMaxPlaceholderPoints = 2048;

// Empty until setPlaceholderSizes runs. The parser's keys come out of withoutHiResMark, so a
// lookup must pass its name through it too.
PlaceholderSizes g_sizes;

// Rows top to bottom, bit 4 is the leftmost pixel; ASCII 32..126.
constexpr std::uint8_t kGlyphs[95][kGlyphH] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // ' '
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}, // !
    {0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00}, // "
    {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}, // #
    {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04}, // $
    {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}, // %
    {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D}, // &
    {0x04, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}, // '
    {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}, // (
    {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}, // )
    {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00}, // *
    {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}, // +
    {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}, // ,
    {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}, // -
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}, // .
    {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}, // /
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}, // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}, // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}, // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}, // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}, // 9
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}, // :
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08}, // ;
    {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}, // <
    {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}, // =
    {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}, // >
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}, // ?
    {0x0E, 0x11, 0x01, 0x0D, 0x15, 0x15, 0x0E}, // @
    {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11}, // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}, // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, // C
    {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}, // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}, // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}, // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}, // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}, // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}, // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}, // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}, // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}, // X
    {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}, // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}, // Z
    {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E}, // [
    {0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00}, // backslash
    {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E}, // ]
    {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00}, // ^
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}, // _
    {0x08, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}, // `
    {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}, // a
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E}, // b
    {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E}, // c
    {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F}, // d
    {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}, // e
    {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}, // f
    {0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E}, // g
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11}, // h
    {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E}, // i
    {0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C}, // j
    {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12}, // k
    {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, // l
    {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11}, // m
    {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}, // n
    {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E}, // o
    {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10}, // p
    {0x00, 0x00, 0x0D, 0x13, 0x0F, 0x01, 0x01}, // q
    {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}, // r
    {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E}, // s
    {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06}, // t
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D}, // u
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04}, // v
    {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A}, // w
    {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11}, // x
    {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E}, // y
    {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F}, // z
    {0x02, 0x04, 0x04, 0x08, 0x04, 0x04, 0x02}, // {
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, // |
    {0x08, 0x04, 0x04, 0x02, 0x04, 0x04, 0x08}, // }
    {0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00}, // ~
};
constexpr std::uint8_t kBoxGlyph[kGlyphH] = {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F};

// One glyph per printable ASCII byte, one box per other UTF-8 sequence.
std::vector<const std::uint8_t*> glyphsOf(const std::string& text) {
    std::vector<const std::uint8_t*> glyphs;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 32 && c < 127) {
            glyphs.push_back(kGlyphs[c - 32]);
            continue;
        }
        glyphs.push_back(kBoxGlyph);
        // Below 0xC0 the byte is a control byte, DEL or a stray continuation byte and takes a box
        // by itself. From 0xC0 on it leads a sequence, and the loop below swallows its
        // continuation bytes: 0xC3 0xA9 yields one box, not two.
        if (c < 0xC0)
            continue;
        while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
            ++i;
    }
    return glyphs;
}

// Writes nothing outside the image, which lets text start at negative coordinates or run past an
// edge and simply be cut off.
void putPixel(std::vector<unsigned char>& rgba, int width, int height, int x, int y, const Color4B& c) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    if (i + 3 >= rgba.size())
        return;
    rgba[i] = c.r;
    rgba[i + 1] = c.g;
    rgba[i + 2] = c.b;
    rgba[i + 3] = c.a;
}

void drawGlyph(std::vector<unsigned char>& rgba, int width, int height, int x, int y, const std::uint8_t* rows,
               int scale, const Color4B& color) {
    for (int gy = 0; gy < kGlyphH; ++gy)
        for (int gx = 0; gx < kGlyphW; ++gx) {
            // Column 0 tests bit 4 and column 4 tests bit 0, so row 0x11 sets the two outer
            // pixels. Clear bits leave the background as it is.
            if (!(rows[gy] & (0x10 >> gx)))
                continue;
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx)
                    putPixel(rgba, width, height, x + gx * scale + sx, y + gy * scale + sy, color);
        }
}

std::uint32_t hashName(const std::string& name) {
    std::uint32_t h = 2166136261u; // FNV-1a
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Rounds to nearest: 0.5 becomes 127.5, and the added half makes it 128. Out-of-range input is
// limited first, because converting a float that does not fit the integer type is undefined.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color4B shade(const Color4B& c, float f) {
    return {toByte(c.r / 255.0f * f), toByte(c.g / 255.0f * f), toByte(c.b / 255.0f * f), c.a};
}

// Splits into lines of at most `perLine` glyphs, keeping at most `maxLines`.
std::vector<std::string> wrapLines(const std::string& text, std::size_t perLine, std::size_t maxLines) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t glyphs = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A continuation byte stays with the byte before it when that one is non-ASCII too, so a
        // line break does not split a well-formed character. After ASCII or at the start of a line
        // it counts as a glyph of its own.
        bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && !line.empty() &&
                            (static_cast<unsigned char>(line.back()) & 0x80);
        if (!continuation) {
            // The break waits for the next glyph, so text that fills a line exactly adds no empty
            // one. With perLine 4, ten letters give lines of 4, 4 and 2; a maxLines of 2 then
            // drops the last. perLine must be at least 1.
            if (glyphs == perLine) {
                lines.push_back(line);
                line.clear();
                glyphs = 0;
            }
            ++glyphs;
        }
        line += text[i];
    }
    if (!line.empty())
        lines.push_back(line);
    if (lines.size() > maxLines)
        lines.resize(maxLines);
    return lines;
}

std::size_t glyphCount(const std::string& text) {
    return glyphsOf(text).size();
}

// "logo/cover@2x.jpg" and "logo/cover.jpg" share one row. Every mark before the extension goes,
// so a name and its table key always agree.
std::string withoutHiResMark(const std::string& name) {
    const std::string mark = "@2x";
    const std::size_t dot = name.find_last_of('.');
    // A last dot that has a slash after it belongs to a folder, so the name has no extension and
    // its stem runs to the end: "a.b/cover@2x" becomes "a.b/cover".
    const std::size_t end = dot == std::string::npos || name.find('/', dot) != std::string::npos ? name.size() : dot;
    std::size_t stem = end;
    while (stem >= mark.size() && name.compare(stem - mark.size(), mark.size(), mark) == 0)
        stem -= mark.size();
    return name.substr(0, stem) + name.substr(end);
}

bool parseSide(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and does not skip leading blanks. It stops at the first
    // character it cannot use, hence the test of ptr against end: "64px" is refused. It also reads
    // "inf" and "nan", which the finite test turns away. out may have been written even when the
    // result is false.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out) && out >= 1 &&
           out <= kMaxPlaceholderPoints;
}

// "WIDTHxHEIGHT".
bool parseSize(const std::string& text, Size& out) {
    // Splits at the first x: "320x48.5" gives 320 by 48.5, while "10x20x30" fails on the height
    // "20x30".
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    return parseSide(text.substr(0, x), out.width) && parseSide(text.substr(x + 1), out.height);
}

// An empty result means the line is good (or holds nothing).
std::string parseSizeLine(const std::string& line, PlaceholderSizes& sizes) {
    // Words split at whitespace, so a name cannot contain a blank, and the carriage return of a
    // CRLF file disappears with it.
    std::istringstream in(line);
    std::string name, size, extra;
    if (!(in >> name) || name[0] == '#')
        return {};
    if (!(in >> size) || ((in >> extra) && extra[0] != '#'))
        return "wants NAME WIDTHxHEIGHT";
    Size points;
    if (!parseSize(size, points))
        return "\"" + size + "\" is not WIDTHxHEIGHT in points (1 to 2048 each)";
    const std::string key = withoutHiResMark(name);
    if (key.empty())
        return "\"" + name + "\" names no picture";
    if (!sizes.emplace(key, points).second)
        return "\"" + name + "\" is given twice";
    return {};
}

} // namespace

bool parsePlaceholderSizes(const std::string& text, PlaceholderSizes& sizes, std::string& error) {
    // Rows gather in a local table that is moved out at the end, so a bad line leaves the caller's
    // table untouched.
    PlaceholderSizes parsed;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string problem = parseSizeLine(line, parsed);
        if (!problem.empty()) {
            error = std::to_string(number) + ": " + problem;
            return false;
        }
    }
    sizes = std::move(parsed);
    return true;
}

bool loadPlaceholderSizes(const std::string& path, PlaceholderSizes& sizes, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!FileUtils::getInstance()->getFileData(path, bytes, kMaxSizeTableBytes)) {
        error = "cannot read " + path;
        return false;
    }
    if (!parsePlaceholderSizes(std::string(bytes.begin(), bytes.end()), sizes, error)) {
        error = path + ":" + error;
        return false;
    }
    return true;
}

void setPlaceholderSizes(PlaceholderSizes sizes) {
    g_sizes = std::move(sizes);
}

Size placeholderSizeFor(const std::string& name) {
    if (g_sizes.empty())
        return kPlaceholderSize;
    const auto it = g_sizes.find(withoutHiResMark(name));
    return it == g_sizes.end() ? kPlaceholderSize : it->second;
}

// Tells a name with a row from one without, which placeholderSizeFor cannot show because a row may
// equal the default.
bool hasPlaceholderSize(const std::string& name) {
    return !g_sizes.empty() && g_sizes.count(withoutHiResMark(name)) > 0;
}

void drawTinyText(std::vector<unsigned char>& rgba, int width, int height, int x, int y, const std::string& text,
                  int scale, const Color4B& color) {
    if (scale <= 0 || width <= 0 || height <= 0)
        return;
    int penX = x;
    for (const std::uint8_t* glyph : glyphsOf(text)) {
        drawGlyph(rgba, width, height, penX, y, glyph, scale, color);
        penX += kCellW * scale;
    }
}

Color4B placeholderTint(const std::string& name) {
    std::uint32_t h = hashName(name);
    // A hue from the hash at fixed saturation and value keeps every tint readable.
    float hue = static_cast<float>(h % 360u);
    // Separate bit ranges of the hash pick the saturation, 0.45 to 0.64, and the value, 0.55 to
    // 0.79, so names that share a hue can still differ.
    float s = 0.45f + static_cast<float>((h >> 12) % 20u) / 100.0f;
    float v = 0.55f + static_cast<float>((h >> 20) % 25u) / 100.0f;
    // HSV to RGB: c is the strongest channel before the offset, x the middle one, and m lifts all
    // three so that the largest equals v. For hue 90, s 0.5 and v 0.6, c is 0.3, x 0.15 and m 0.3;
    // sector 1 then gives 0.45, 0.6, 0.3.
    float c = v * s;
    float x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1));
    float m = v - c;
    float r = 0, g = 0, b = 0;
    int sector = static_cast<int>(hue / 60.0f);
    switch (sector) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    return {toByte(r + m), toByte(g + m), toByte(b + m), 255};
}

Texture2D* makePlaceholderTexture(const std::string& name, Size points) {
    // Written as a negated comparison so that NaN is refused as well as zero and negatives.
    if (!(points.width > 0) || !(points.height > 0)) {
        log("engine: makePlaceholderTexture('%s'): size %.1f x %.1f is not positive", name.c_str(), points.width,
            points.height);
        return nullptr;
    }
    float scale = Director::getInstance()->getContentScaleFactor();
    // Rounding up gives a fraction of a pixel a whole one: 33.3 points at scale 1.5 is 49.95, so
    // 50. Each side is capped separately, so a very long picture loses its proportions.
    int w = std::clamp(static_cast<int>(std::ceil(points.width * scale)), 1, kMaxPlaceholderPixels);
    int h = std::clamp(static_cast<int>(std::ceil(points.height * scale)), 1, kMaxPlaceholderPixels);
    Color4B tint = placeholderTint(name);
    Color4B frame = shade(tint, 0.45f);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    int border = std::max(1, static_cast<int>(scale + 0.5f));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool edge = x < border || y < border || x >= w - border || y >= h - border;
            putPixel(rgba, w, h, x, y, edge ? frame : tint);
        }

    // Integer brightness from 0 to 255 with weights that add up to 1000; light tints get dark ink
    // and the rest light ink.
    int luminance = (tint.r * 299 + tint.g * 587 + tint.b * 114) / 1000;
    Color4B ink = luminance > 140 ? Color4B{20, 20, 20, 255} : Color4B{250, 250, 250, 255};
    int fontScale = std::max(1, static_cast<int>(scale + 0.5f));
    // Leaves the frame plus a gap of the same width on both sides. At scale 1 a 100 by 40 image
    // has 96 pixels across and 36 down, so 16 glyphs on each of 4 lines. The lower bound of 1 lets
    // a tiny image still try one glyph, which putPixel clips.
    int inner = std::max(0, w - 4 * border);
    int perLine = std::max(1, inner / (kCellW * fontScale));
    int maxLines = std::max(1, (h - 4 * border) / (kCellH * fontScale));
    // The whole name when it fits, else its file name, which tells art apart best.
    std::string text = name;
    std::size_t slash = name.find_last_of('/');
    std::size_t capacity = static_cast<std::size_t>(perLine) * maxLines;
    if (glyphCount(text) > capacity && slash != std::string::npos && slash + 1 < name.size())
        text = name.substr(slash + 1);
    std::vector<std::string> lines = wrapLines(text, static_cast<std::size_t>(perLine), maxLines);
    int lineH = kCellH * fontScale;
    int top = (h - static_cast<int>(lines.size()) * lineH) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The last glyph's blank column is left out of the width, or the line would sit off
        // centre: 5 glyphs at font scale 1 measure 29, not 30.
        int lineW = static_cast<int>(glyphCount(lines[i])) * kCellW * fontScale - fontScale;
        int left = (w - lineW) / 2;
        drawTinyText(rgba, w, h, left, top + static_cast<int>(i) * lineH, lines[i], fontScale, ink);
    }

    // Starts with one reference owned here: a failed init releases it, and success passes it to
    // the autorelease pool, so a caller that keeps the texture must retain it.
    auto* texture = new Texture2D();
    if (!texture->initWithRGBA(rgba.data(), w, h, true)) {
        texture->release();
        return nullptr;
    }
    texture->setName(name);
    texture->setPlaceholder(true);
    texture->autorelease();
    return texture;
}

} // namespace engine
