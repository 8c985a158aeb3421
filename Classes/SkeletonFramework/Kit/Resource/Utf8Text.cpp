/*
 * Walks the text from the front, one lead byte plus its continuation bytes at a time, and returns
 * that prefix.
 */
#include "SkeletonFramework/Kit/Resource/Utf8Text.h"

namespace {

bool isContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

} // namespace

std::string getUTF8String(const std::string& text, int n) {
    if (n >= 0 && static_cast<std::size_t>(n) >= text.size())
        return text;
    std::size_t end = 0;
    int taken = 0;
    // An n of 0 or less still lets one character through.
    while (end < text.size() && (taken == 0 || taken < n)) {
        ++end;
        while (end < text.size() && isContinuation(static_cast<unsigned char>(text[end])))
            ++end;
        ++taken;
    }
    return text.substr(0, end);
}
