#pragma once
// Conversions between UTF-8, UTF-16 and UCS-4, and the helpers that print converted text. Every function
// is bounded by the length it is given. A single character that cannot be converted gives 0 (bytes or
// units consumed or written); a string with one gives false and an empty result.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

class CUnicodeConverter {
public:
    // One character of 1 to 6 bytes; the bytes it took, or 0 for an invalid lead or continuation byte, a
    // sequence cut by the end, an over-long form or a surrogate.
    static std::size_t UTF8_To_UCS4(const char* text, std::size_t n, std::uint32_t& ucs4);
    // Appends 1 to 6 bytes; 0 (nothing appended) above 0x7FFFFFFF or for a surrogate.
    static std::size_t UCS4_To_UTF8(std::uint32_t ucs4, std::string& out);
    // Appends 1 unit, or a surrogate pair; 0 above 0x10FFFF or for a surrogate.
    static std::size_t UCS4_To_UTF16(std::uint32_t ucs4, std::u16string& out);
    // The units it took (2 for a pair); 0 for a surrogate without its partner.
    static std::size_t UTF16_To_UCS4(const char16_t* units, std::size_t n, std::uint32_t& ucs4);

    static bool UTF8Str_To_UTF16Str(std::string_view text, std::u16string& out);
    static bool UTF16Str_To_UTF8Str(std::u16string_view text, std::string& out);

    // 1- to 3-byte sequences to one unit each, at most capacity units; stops at the first sequence that
    // is invalid or longer. Returns the units written.
    static std::size_t UTF8StrToUnicode(const char* text, std::size_t length, char16_t* out, std::size_t capacity);
    // One unit as UTF-8; empty for a surrogate.
    static std::string UniCharToUTF8(char16_t unit);
    // Characters: every byte that is not a continuation byte starts one.
    static std::size_t getUTF8Count(std::string_view text);
    // ASCII letters, digits and spaces kept; every other byte as "%" and two upper-case hexadecimal digits.
    static std::string ConvertStringToURLCoding(std::string_view text);

    // Print text converted; false when it does not convert (nothing written) or the write fails.
    static bool PrintUTF8(std::FILE* file, std::u16string_view text, bool withBom);
    static bool PrintUTF8(std::ostream& out, std::u16string_view text, bool withBom);
    static bool PrintUTF16(std::FILE* file, std::string_view utf8, bool withBom, bool bigEndian);
    static bool PrintUTF16(std::ostream& out, std::string_view utf8, bool withBom, bool bigEndian);

private:
    static bool utf8Bytes(std::u16string_view text, bool withBom, std::string& bytes);
    static bool utf16Bytes(std::string_view utf8, bool withBom, bool bigEndian, std::string& bytes);
    static bool write(std::FILE* file, const std::string& bytes);
    static bool write(std::ostream& out, const std::string& bytes);
};
