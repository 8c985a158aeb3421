#pragma once
// Percent-encoding for the texts that go into addresses: each byte that the caller does not keep
// becomes "%" and two hexadecimal digits, in the case the caller's server expects.

#include <string>
#include <string_view>

inline bool isAsciiLetterOrDigit(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
}

template <class Keep> std::string percentEncode(std::string_view text, Keep keep, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (keep(byte)) {
            out += c;
            continue;
        }
        out += '%';
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}
