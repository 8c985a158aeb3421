/*
 * Converts between UTF-8 and UTF-32, measures and cuts UTF-8 by character, and wraps UTF-32 text
 * into lines. The functions that read UTF-8 share one decoder, so conversion, length, prefix and
 * drop-last agree on where characters begin, in malformed text too. Wrapping splits text at line
 * feeds, then each paragraph into tokens that a line builder fits using the caller's advance
 * function. Nothing is kept between calls.
 */
#include "engine/TextUtils.h"

namespace engine {

namespace {

bool isContinuation(unsigned char b, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return b >= lo && b <= hi;
}

// Decodes one character at text[i]; advances i past it (or past the invalid bytes).
char32_t decodeOne(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // The caller guarantees i < text.size(). Each path moves i forward by at least one byte, which
    // is what ends the callers' loops.
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0)
            lo = 0xA0; // overlong
        if (b0 == 0xED)
            hi = 0x9F; // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0)
            lo = 0x90; // overlong
        if (b0 == 0xF4)
            hi = 0x8F; // above U+10FFFF
    } else {
        ++i;
        return kReplacementCharacter;
    }
    std::size_t k = i + 1;
    // Only the second byte has a narrowed range. E2 82 AC starts with cp = 2, becomes 0x82, then
    // 0x20AC; in E2 82 41 the loop stops at 41, which is left for the next call.
    for (int n = 0; n < extra; ++n, ++k) {
        bool ok = k < text.size() && (n == 0 ? isContinuation(byte(k), lo, hi) : isContinuation(byte(k)));
        if (!ok) {
            i = k; // the valid prefix is one replacement
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    i = k;
    return cp;
}

// U+3000 also lies in a range of isCjkCharacter, so wrapping must ask this first.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

struct LineBuilder {
    float maxWidth;
    const std::function<float(char32_t)>& advance;
    std::vector<std::u32string>& lines;
    std::u32string line;
    float width = 0;

    void flush() {
        lines.push_back(line);
        line.clear();
        width = 0;
    }
    // Character by character, so a piece wider than the line still breaks.
    void place(const std::u32string& piece) {
        for (char32_t c : piece) {
            float w = advance(c);
            // An empty line takes its first character whatever its width, so a very wide one
            // cannot produce an empty line. With maxWidth 25 and advances of 10, "abcde" gives
            // "ab", "cd", "e".
            if (!line.empty() && width + w > maxWidth)
                flush();
            line.push_back(c);
            width += w;
        }
    }
    float measure(const std::u32string& piece) const {
        float w = 0;
        for (char32_t c : piece)
            w += advance(c);
        return w;
    }
};

void wrapParagraph(const std::u32string& para, float maxWidth, const std::function<float(char32_t)>& advance,
                   std::vector<std::u32string>& lines) {
    LineBuilder b{maxWidth, advance, lines, {}, 0};
    // Spaces wait here until the next token shows whether they stay within a line; those at a wrap
    // or at the paragraph's end are dropped.
    std::u32string spaces;
    bool paragraphStart = true;
    std::size_t i = 0;
    while (i < para.size()) {
        if (isSpace(para[i])) {
            spaces.push_back(para[i++]);
            continue;
        }
        std::size_t j = i + 1;
        // A CJK character is a token by itself, so a line can break on either side of it without a
        // space.
        if (!isCjkCharacter(para[i]))
            while (j < para.size() && !isSpace(para[j]) && !isCjkCharacter(para[j]))
                ++j;
        std::u32string token = para.substr(i, j - i);
        i = j;
        if (b.line.empty()) {
            // Leading spaces count only at the start of the paragraph, not after a wrap.
            b.place(paragraphStart ? spaces + token : token);
        } else {
            // Spaces and token are judged together. With maxWidth 50 and advances of 10, "ab cd"
            // reaches exactly 50 and fits; " ef" would make 80, so "ef" starts a new line.
            float extra = b.measure(spaces) + b.measure(token);
            if (b.width + extra <= maxWidth) {
                b.line += spaces;
                b.line += token;
                b.width += extra;
            } else {
                b.flush();
                b.place(token);
            }
        }
        spaces.clear();
        paragraphStart = false;
    }
    b.lines.push_back(b.line);
}

} // namespace

std::u32string utf8ToUtf32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
        out.push_back(decodeOne(text, i));
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    // Replaced before the length is chosen, so surrogates and values above U+10FFFF are not
    // encoded. U+00E9 gives C3 A9.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        appendUtf8(out, c);
    return out;
}

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        decodeOne(text, i);
        ++count;
    }
    return count;
}

// Cuts the original bytes: a malformed sequence is copied unchanged and counts as one character.
std::string utf8Prefix(std::string_view text, std::size_t maxChars) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < maxChars && i < text.size(); ++n)
        decodeOne(text, i);
    return std::string(text.substr(0, i));
}

// Scans from the front so that the cut agrees with decodeOne; `last` is the start of the final
// character. Empty text stays empty.
std::string utf8DropLast(std::string_view text) {
    std::size_t i = 0, last = 0;
    while (i < text.size()) {
        last = i;
        decodeOne(text, i);
    }
    return std::string(text.substr(0, last));
}

bool isCjkCharacter(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

std::vector<std::u32string> wrapText(const std::u32string& text, float maxWidth,
                                     const std::function<float(char32_t)>& advance) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(U'\n', start);
        std::u32string para = text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        if (!para.empty() && para.back() == U'\r')
            para.pop_back();
        if (maxWidth > 0)
            wrapParagraph(para, maxWidth, advance, lines);
        else
            lines.push_back(para);
        if (end == std::u32string::npos)
            break;
        // start may now equal text.size(), where substr returns an empty string, so "a\n" gives
        // "a" and an empty line.
        start = end + 1;
    }
    return lines;
}

} // namespace engine
