#pragma once
// Expected bytes written out by hand as hex ("00 03 616263"): anything but hex digits only groups the
// fields. An odd number of digits is a fault in the test and fails it.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

template <class Bytes> Bytes hexAs(std::string_view text) {
    Bytes bytes;
    int high = -1;
    for (char c : text) {
        const auto digit = static_cast<unsigned char>(c);
        if (!std::isxdigit(digit))
            continue;
        const int value = std::isdigit(digit) ? digit - '0' : std::tolower(digit) - 'a' + 10;
        if (high < 0) {
            high = value;
            continue;
        }
        bytes.push_back(static_cast<typename Bytes::value_type>(high << 4 | value));
        high = -1;
    }
    if (high >= 0)
        ADD_FAILURE() << "odd number of hex digits in \"" << text << "\"";
    return bytes;
}

inline std::vector<unsigned char> hex(std::string_view text) {
    return hexAs<std::vector<unsigned char>>(text);
}

// For tests that keep bytes in a string.
inline std::string hexString(std::string_view text) {
    return hexAs<std::string>(text);
}

} // namespace test_support
