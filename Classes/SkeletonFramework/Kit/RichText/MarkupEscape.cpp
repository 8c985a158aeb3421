/*
 * Copies the text byte by byte, swapping each ASCII angle bracket for three UTF-8 bytes, so the
 * result can outgrow the reserved size; other multi-byte characters pass through whole.
 */
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"

namespace {

constexpr std::string_view kFullWidthLess = "\xEF\xBC\x9C";    // U+FF1C
constexpr std::string_view kFullWidthGreater = "\xEF\xBC\x9E"; // U+FF1E

} // namespace

std::string escapeMarkup(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            escaped += kFullWidthLess;
        else if (c == '>')
            escaped += kFullWidthGreater;
        else
            escaped += c;
    }
    return escaped;
}
