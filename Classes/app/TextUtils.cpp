/*
 * Collects stateless helpers for text and for screen geometry. The text half formats, splits,
 * fills in and checks strings, and parses map tables into integer arrays; the other half computes
 * positions, angles and travel times. Functions build on one another: strCutNum on strCut, the two
 * fill functions on fillConversions, the travel times on getDisFromPoints. Bad input mostly yields
 * an empty, zero or null result, so callers must check where that matters.
 */
#include "app/TextUtils.h"

#include <algorithm>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace {

constexpr std::size_t kFormatArea = 1024;
// Larger maps than this are not maps of ours; the sizes come from the text.
constexpr long long kMaxMapCells = 1 << 22;
constexpr float kEpsilon = 1e-6f;

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// A cut may fall inside a multi-byte character; the stub would show as a broken glyph.
void dropCutCharacter(std::string& text) {
    std::size_t start = text.size();
    // Steps back over continuation bytes to the lead byte, which tells the length. A tail of E4 BD
    // has a lead that needs 3 bytes but only 2 are there, so both go. A complete last character
    // stays.
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start == 0)
        return;
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (text.size() - (start - 1) < need)
        text.resize(start - 1);
}

std::string formatInto(const char* fmt, va_list args) {
    if (fmt == nullptr)
        return {};
    char area[kFormatArea];
    const int n = std::vsnprintf(area, sizeof area, fmt, args);
    if (n < 0)
        return {};
    std::string text(area);
    // vsnprintf returns the length the full text would have had. 1023 bytes just fit beside the
    // terminator; from 1024 on the text was cut.
    if (static_cast<std::size_t>(n) >= sizeof area)
        dropCutCharacter(text);
    return text;
}

// The number inside the bracket that starts at `open`, or -1.
long long bracketNumber(const std::string& text, std::size_t open) {
    // With open at npos this search finds nothing either, so a missing bracket ends in -1.
    const std::size_t close = text.find(']', open);
    if (open == std::string::npos || close == std::string::npos)
        return -1;
    const std::string inside = text.substr(open + 1, close - open - 1);
    char* end = nullptr;
    // "[12]" gives 12 and "[]" gives -1. A number too big for the type stops at its maximum, which
    // the caller's size limit then refuses.
    const long long value = std::strtoll(inside.c_str(), &end, 10);
    return end == inside.c_str() ? -1 : value;
}

} // namespace

std::vector<std::string> SplitString(const std::string& text, char sep) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // An empty piece at the end is dropped while empty ones in between are kept: "a,,b," gives
    // "a", "" and "b". strCut keeps the last one too.
    if (start < text.size())
        pieces.push_back(text.substr(start));
    return pieces;
}

std::string& Replace_all_distinct(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the loop below would not end.
    if (from.empty())
        return text;
    // The search resumes behind the inserted text, so a replacement containing the pattern is not
    // replaced again: "a" to "aa" turns "aba" into "aabaa".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string strFormat(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = formatInto(fmt, args);
    va_end(args);
    return text;
}

namespace {

// Walks a strings-file format: "%%" is "%", and each other conversion goes to `take`, which appends its
// value and answers true, or answers false to leave the conversion as text.
template <class Take> std::string fillConversions(const std::string& format, Take take) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // Just one character after "%" is looked at, so widths are not understood: "%02d" comes
        // out unchanged. A lone "%" at the end is copied as it is.
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        if (format[i] != '%' || next == '\0') {
            out += format[i];
            continue;
        }
        ++i;
        if (next == '%')
            out += '%';
        else if (!take(next, out))
            out.append({'%', next});
    }
    return out;
}

} // namespace

std::string fillNumbers(const std::string& format, const std::vector<int>& numbers) {
    std::size_t used = 0;
    return fillConversions(format, [&](char conversion, std::string& out) {
        // Values come from a list, so a format asking for too many cannot read past it: "%d of %d"
        // with {3} gives "3 of %d". A "%s" stays as text and uses up no number.
        if ((conversion != 'd' && conversion != 'i') || used >= numbers.size())
            return false;
        out += std::to_string(numbers[used++]);
        return true;
    });
}

std::string fillTexts(const std::string& format, const std::vector<std::string>& texts) {
    std::size_t used = 0;
    return fillConversions(format, [&](char conversion, std::string& out) {
        // Number conversions take texts as well, in order of appearance: "%s lv %d" with "Bo" and
        // "7" gives "Bo lv 7".
        if ((conversion != 's' && conversion != 'd' && conversion != 'i') || used >= texts.size())
            return false;
        out += texts[used++];
        return true;
    });
}

std::string stringFormat(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = formatInto(fmt, args);
    va_end(args);
    return text;
}

std::vector<std::string> strCut(const std::string& text, const std::string& sep) {
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;
    if (sep.empty())
        return {text};
    std::size_t start = 0;
    for (std::size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
    // The rest is added even when empty, so the number of pieces is always one more than the
    // number of separators found.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<int> strCutNum(const std::string& text, const std::string& sep) {
    std::vector<int> numbers;
    for (const std::string& piece : strCut(text, sep))
        numbers.push_back(std::atoi(piece.c_str()));
    return numbers;
}

std::string strTrim(const std::string& text) {
    return text;
}

std::string Trim_line_feed(const std::string& text) {
    std::string out = text;
    // Replaces a backslash followed by the letter n, as typed in a data file, with a real line
    // break. Nothing is trimmed.
    Replace_all_distinct(out, "\\n", "\n");
    return out;
}

std::string SplitStringAndCompose(const std::string& text, char sep) {
    std::string out;
    // In effect this removes the separator: "1,000,000" with ',' becomes "1000000".
    for (const std::string& piece : SplitString(text, sep))
        out += piece;
    return out;
}

bool IsValidEmailChar(char c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '-' || c == '_' || c == '@' || c == '.';
}

bool IsValidEmail(const std::string& text) {
    if (text.size() < 5 || !(isAsciiLetter(text[0]) || isAsciiDigit(text[0])))
        return false;
    std::size_t at = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsValidEmailChar(text[i]))
            return false;
        if (text[i] != '@')
            continue;
        if (at != std::string::npos)
            return false;
        at = i;
    }
    if (at == std::string::npos || text.back() == '.')
        return false;
    if (text[at - 1] == '.' || (at + 1 < text.size() && text[at + 1] == '.'))
        return false;
    std::size_t dots = 0;
    for (std::size_t i = at + 1; i < text.size(); ++i)
        dots += text[i] == '.' ? 1 : 0;
    return dots >= 1 && dots <= 3;
}

bool IsValidPassWordChar(char c) {
    return isAsciiLetter(c) || isAsciiDigit(c);
}

bool IsValidPassWord(const std::string& text) {
    if (text.size() < 6 || text.size() > 12)
        return false;
    for (char c : text)
        if (!IsValidPassWordChar(c))
            return false;
    return true;
}

std::unique_ptr<int[]> readMapDataText(const std::string& text, int& w, int& h) {
    w = 0;
    h = 0;
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        return nullptr;
    const std::string head = text.substr(0, equals);
    const std::size_t first = head.find('[');
    const long long width = bracketNumber(head, first);
    const long long height = first == std::string::npos ? -1 : bracketNumber(head, head.find('[', first + 1));
    // Each side is checked before the product, so the multiplication cannot overflow and both
    // sizes fit an int. On refusal w and h remain 0.
    if (width <= 0 || height <= 0 || width > kMaxMapCells || height > kMaxMapCells || width * height > kMaxMapCells)
        return nullptr;

    const long long cells = width * height;
    // make_unique zeroes the array, so cells the text gives no value for stay 0. Surplus values
    // are dropped by flush.
    auto data = std::make_unique<int[]>(static_cast<std::size_t>(cells));
    std::string token;
    long long filled = 0;
    auto flush = [&] {
        if (!token.empty() && filled < cells)
            data[static_cast<std::size_t>(filled++)] = std::atoi(token.c_str());
        token.clear();
    };
    for (std::size_t i = equals + 1; i < text.size() && text[i] != ';'; ++i) {
        const char c = text[i];
        // Braces and blanks are skipped without ending a number; just a comma separates.
        // "{1,2},{3,4}" gives 1, 2, 3, 4, but "1 2" would read as 12.
        if (c == '{' || c == '}' || c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (c == ',')
            flush();
        else
            token.push_back(c);
    }
    // The last number has no comma behind it and would otherwise be lost.
    flush();
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return data;
}

double angleBetweenPoints(const engine::Point& p1, const engine::Point& p2) {
    if (p1 == p2)
        return -1;
    const float dx = p2.x - p1.x;
    const float dy = p2.y - p1.y;
    // A vertical line has no slope to divide by, so its angle is given directly.
    if (dx == 0)
        return dy > 0 ? 90 : 270;
    float a = std::atan(dy / dx);
    // atan covers half a turn, so the half with positive dx is shifted by 180 degrees. 0 points to
    // negative x and 90 to positive y; from (0, 0) to (1, 1) the result is -225, the same
    // direction as 135. Results can be negative, so compare them modulo 360.
    if (dx > 0)
        a = static_cast<float>(a + std::numbers::pi);
    return -static_cast<float>(a * 180.0 / std::numbers::pi);
}

float getAverPosition(float centre, int count, int index, float step) {
    // Centres the whole row on centre: with centre 100, 3 items and step 10 they land at 90, 100
    // and 110.
    return centre - count * step / 2 + step / 2 + step * index;
}

float getLimitPosition(float start, float end, int count, int index) {
    if (count == 1)
        return (end - start) / 2;
    // The first item lies on start and the last on end: from 10 to 50 with 5 items, index 1 is at
    // 20.
    return start + (end - start) / static_cast<float>(count - 1) * index;
}

float getDisFromPoints(const engine::Point& p1, const engine::Point& p2) {
    return p1.distance(p2);
}

float getSinFromPoints(const engine::Point& p1, const engine::Point& p2) {
    const float distance = getDisFromPoints(p1, p2);
    if (p1.x == p2.x || std::fabs(distance) <= kEpsilon)
        return 0;
    // The angle is measured from the vertical, and its sign is lost: (0, 0) to (3, 4) gives 3 / 5
    // = 0.6.
    return std::fabs(p2.x - p1.x) / distance;
}

float gettmFromVDistance(const engine::Point& p1, const engine::Point& p2, float speed) {
    if (speed <= 0)
        return 0;
    return getDisFromPoints(p1, p2) / speed;
}

float gettmFromHDistance(const engine::Point& p1, const engine::Point& p2, float x, float speed) {
    engine::Point end = p2;
    // Only a segment with its ends on opposite sides of the line is cut there.
    if ((p1.x - x) * (p2.x - x) < 0) {
        // Opposite sides imply different x values, so the divisor is not zero. From (0, 0) to (10,
        // 10) with x = 5, t is 0.5 and the path ends at (5, 5).
        const float t = (x - p1.x) / (p2.x - p1.x);
        end = engine::Point(x, p1.y + (p2.y - p1.y) * t);
    }
    return gettmFromVDistance(p1, end, speed);
}

float gettmFromDistance(float a, float b, float speed, float factor) {
    if (speed <= 0)
        return 0;
    const float time = std::fabs(b - a) / speed;
    // The factor acts as a speed multiplier, and one near 0 counts as none: 100 to 300 at speed 50
    // takes 4, with factor 2 it takes 2.
    return std::fabs(factor) <= kEpsilon ? time : time / std::fabs(factor);
}

std::string clockText(int seconds) {
    seconds = std::max(seconds, 0);
    // 3661 gives "01:01:01". Hours do not roll over into days: 360000 gives "100:00:00".
    return strFormat("%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}
