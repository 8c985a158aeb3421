/*
 * Converts text between UTF-8, UTF-16 and single UCS-4 code points, and writes the converted bytes
 * to C files or streams. The string functions loop over the single-character ones, advancing by
 * the count each call returns, and a 0 ends the loop. Printing builds the whole byte string in
 * utf8Bytes or utf16Bytes before handing it to write, so text that fails to convert leaves the
 * output untouched.
 */
#include "net/CUnicodeConverter.h"

#include "net/PercentEncoding.h"

namespace {

bool isSurrogate(std::uint32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}
bool isHighSurrogate(std::uint32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(std::uint32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length a lead byte announces, 0 for a continuation byte or 0xFE/0xFF.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    if (lead < 0xF8)
        return 4;
    if (lead < 0xFC)
        return 5;
    if (lead < 0xFE)
        return 6;
    return 0;
}

// The smallest value that needs a sequence of this many bytes.
constexpr std::uint32_t kShortest[7] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};

} // namespace

std::size_t CUnicodeConverter::UTF8_To_UCS4(const char* text, std::size_t n, std::uint32_t& ucs4) {
    ucs4 = 0;
    if (text == nullptr || n == 0)
        return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const std::size_t length = sequenceLength(bytes[0]);
    if (length == 0 || length > n)
        return 0;
    // The lead's marker bits are masked off: for length 3 the mask is 0x7F >> 3 = 0x0F, so E2 82
    // AC starts with 2 and becomes 0x20AC after two 6-bit shifts.
    std::uint32_t value = length == 1 ? bytes[0] : bytes[0] & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(bytes[i]))
            return 0;
        value = (value << 6) | (bytes[i] & 0x3Fu);
    }
    // C0 80 decodes to 0, below the 0x80 a two-byte form must reach, so it is refused; each value
    // keeps one accepted spelling.
    if (value < kShortest[length] || isSurrogate(value))
        return 0;
    ucs4 = value;
    return length;
}

std::size_t CUnicodeConverter::UCS4_To_UTF8(std::uint32_t ucs4, std::string& out) {
    if (ucs4 > 0x7FFFFFFF || isSurrogate(ucs4))
        return 0;
    if (ucs4 < 0x80) {
        out += static_cast<char>(ucs4);
        return 1;
    }
    std::size_t length = 2;
    // The bound of 6 also keeps length + 1 inside the table. 0x20AC passes 0x800 but not 0x10000,
    // so it stops at 3.
    while (length < 6 && ucs4 >= kShortest[length + 1])
        ++length;
    // Shifting 0xFF00 and keeping the low byte leaves as many leading ones as there are bytes:
    // length 3 gives 0xE0.
    const unsigned char leadMark = static_cast<unsigned char>(0xFF00u >> length);
    out += static_cast<char>(leadMark | (ucs4 >> (6 * (length - 1))));
    for (std::size_t i = length - 1; i > 0; --i)
        out += static_cast<char>(0x80 | ((ucs4 >> (6 * (i - 1))) & 0x3F));
    return length;
}

std::size_t CUnicodeConverter::UCS4_To_UTF16(std::uint32_t ucs4, std::u16string& out) {
    if (ucs4 > 0x10FFFF || isSurrogate(ucs4))
        return 0;
    if (ucs4 < 0x10000) {
        out += static_cast<char16_t>(ucs4);
        return 1;
    }
    // 0x1F600 leaves the offset 0xF600, whose upper ten bits (0x3D) and lower ten (0x200) give
    // D83D DE00.
    const std::uint32_t offset = ucs4 - 0x10000;
    out += static_cast<char16_t>(0xD800 + (offset >> 10));
    out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    return 2;
}

std::size_t CUnicodeConverter::UTF16_To_UCS4(const char16_t* units, std::size_t n, std::uint32_t& ucs4) {
    ucs4 = 0;
    if (units == nullptr || n == 0)
        return 0;
    const std::uint32_t first = units[0];
    if (!isSurrogate(first)) {
        ucs4 = first;
        return 1;
    }
    // n is tested before units[1] is read, so a high surrogate at the end yields 0.
    if (!isHighSurrogate(first) || n < 2 || !isLowSurrogate(units[1]))
        return 0;
    ucs4 = 0x10000 + ((first - 0xD800) << 10) + (std::uint32_t{units[1]} - 0xDC00);
    return 2;
}

bool CUnicodeConverter::UTF8Str_To_UTF16Str(std::string_view text, std::u16string& out) {
    out.clear();
    for (std::size_t at = 0; at < text.size();) {
        std::uint32_t c = 0;
        const std::size_t taken = UTF8_To_UCS4(text.data() + at, text.size() - at, c);
        // The decoder accepts values up to 0x7FFFFFFF but UTF-16 ends at 0x10FFFF, so F4 90 80 80
        // (0x110000) decodes and still fails here.
        if (taken == 0 || UCS4_To_UTF16(c, out) == 0) {
            out.clear();
            return false;
        }
        at += taken;
    }
    return true;
}

bool CUnicodeConverter::UTF16Str_To_UTF8Str(std::u16string_view text, std::string& out) {
    out.clear();
    for (std::size_t at = 0; at < text.size();) {
        std::uint32_t c = 0;
        const std::size_t taken = UTF16_To_UCS4(text.data() + at, text.size() - at, c);
        if (taken == 0) {
            out.clear();
            return false;
        }
        // The result needs no check: UTF16_To_UCS4 yields no surrogate and nothing above 0x10FFFF,
        // which UCS4_To_UTF8 accepts.
        UCS4_To_UTF8(c, out);
        at += taken;
    }
    return true;
}

std::size_t CUnicodeConverter::UTF8StrToUnicode(const char* text, std::size_t length, char16_t* out,
                                                std::size_t capacity) {
    std::size_t written = 0;
    for (std::size_t at = 0; text != nullptr && out != nullptr && at < length && written < capacity;) {
        std::uint32_t c = 0;
        const std::size_t taken = UTF8_To_UCS4(text + at, length - at, c);
        // Three bytes carry at most 0xFFFF, so the cast below loses nothing. Units written before
        // the stop stay, and no terminator is added.
        if (taken == 0 || taken > 3)
            break;
        out[written++] = static_cast<char16_t>(c);
        at += taken;
    }
    return written;
}

std::string CUnicodeConverter::UniCharToUTF8(char16_t unit) {
    std::string out;
    UCS4_To_UTF8(unit, out);
    return out;
}

// Nothing is validated here: C3 A9 E2 82 AC counts 2, and a lead byte without its followers still
// counts 1.
std::size_t CUnicodeConverter::getUTF8Count(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        count += isContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return count;
}

std::string CUnicodeConverter::ConvertStringToURLCoding(std::string_view text) {
    return percentEncode(
        text, [](unsigned char byte) { return isAsciiLetterOrDigit(byte) || byte == ' '; }, true);
}

bool CUnicodeConverter::utf8Bytes(std::u16string_view text, bool withBom, std::string& bytes) {
    std::string converted;
    if (!UTF16Str_To_UTF8Str(text, converted))
        return false;
    bytes = withBom ? std::string("\xEF\xBB\xBF") + converted : converted;
    return true;
}

bool CUnicodeConverter::utf16Bytes(std::string_view utf8, bool withBom, bool bigEndian, std::string& bytes) {
    std::u16string units;
    if (!UTF8Str_To_UTF16Str(utf8, units))
        return false;
    // The mark goes in as an ordinary unit before the split into bytes, so it takes the chosen
    // order: FE FF for big-endian, FF FE for little-endian.
    if (withBom)
        units.insert(units.begin(), u'\uFEFF');
    bytes.clear();
    for (char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return true;
}

bool CUnicodeConverter::write(std::FILE* file, const std::string& bytes) {
    // Empty text succeeds, as 0 bytes written equals 0 requested; a short write gives false
    // although part of the bytes may be out.
    return file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool CUnicodeConverter::write(std::ostream& out, const std::string& bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A stream that had already failed writes nothing and gives false here as well.
    return static_cast<bool>(out);
}

bool CUnicodeConverter::PrintUTF8(std::FILE* file, std::u16string_view text, bool withBom) {
    std::string bytes;
    return utf8Bytes(text, withBom, bytes) && write(file, bytes);
}

bool CUnicodeConverter::PrintUTF8(std::ostream& out, std::u16string_view text, bool withBom) {
    std::string bytes;
    return utf8Bytes(text, withBom, bytes) && write(out, bytes);
}

bool CUnicodeConverter::PrintUTF16(std::FILE* file, std::string_view utf8, bool withBom, bool bigEndian) {
    std::string bytes;
    return utf16Bytes(utf8, withBom, bigEndian, bytes) && write(file, bytes);
}

bool CUnicodeConverter::PrintUTF16(std::ostream& out, std::string_view utf8, bool withBom, bool bigEndian) {
    std::string bytes;
    return utf16Bytes(utf8, withBom, bigEndian, bytes) && write(out, bytes);
}
