/*
 * Turns bytes into Base64 text and back, six bits per character. The encoder indexes the alphabet
 * directly, and the decoder uses a reverse table computed from the same alphabet at compile time,
 * so the two cannot drift apart.
 */
#include "net/Base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '~';
constexpr std::int8_t kNotInAlphabet = -1;

// The table covers all 256 byte values, so any character can index it once cast to unsigned char.
constexpr std::array<std::int8_t, 256> makeValues() {
    std::array<std::int8_t, 256> values{};
    for (auto& v : values)
        v = kNotInAlphabet;
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}
constexpr std::array<std::int8_t, 256> kValues = makeValues();

bool isPadding(char c) {
    return c == kPadding || c == '=';
}

// Up to two padding characters at the very end.
std::size_t paddedLength(std::string_view text) {
    std::size_t n = text.size();
    for (int i = 0; i < 2 && n > 0 && isPadding(text[n - 1]); ++i)
        --n;
    return n;
}

} // namespace

std::string base64_encode(const void* bytes, std::size_t n) {
    const auto* in = static_cast<const unsigned char*>(bytes);
    std::string out;
    out.reserve((n + 2) / 3 * 4);
    for (std::size_t i = 0; i < n; i += 3) {
        const std::size_t left = n - i;
        // Missing bytes count as zero bits: the single byte 0x41 gives indices 16 and 16, hence
        // "QQ~~".
        std::uint32_t group = std::uint32_t{in[i]} << 16;
        if (left > 1)
            group |= std::uint32_t{in[i + 1]} << 8;
        if (left > 2)
            group |= in[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += left > 1 ? kAlphabet[(group >> 6) & 63] : kPadding;
        out += left > 2 ? kAlphabet[group & 63] : kPadding;
    }
    return out;
}

bool base64_decode(std::string_view text, std::string& out) {
    out.clear();
    const std::size_t n = paddedLength(text);
    // One leftover character holds six bits, too few for a byte. Text without padding passes, so
    // "QQ" decodes but "QQ~" does not.
    if (n % 4 == 1 || (n != text.size() && text.size() % 4 != 0)) // a padded text is whole groups
        return false;
    out.reserve(n / 4 * 3 + 2);
    std::uint32_t group = 0;
    int bits = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int8_t value = kValues[static_cast<unsigned char>(text[i])];
        if (value == kNotInAlphabet) {
            out.clear();
            return false;
        }
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        // Older bits shift out of the top of the unsigned group harmlessly. Bits left at the end
        // are dropped unchecked: "QQ" carries 12, giving one byte and four spare.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    return true;
}
