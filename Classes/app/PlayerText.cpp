#include "app/PlayerText.h"

#include <cstdint>
#include <limits>

namespace {

// The code point of the character at `at`, moving `at` past it; -1 for a malformed character.
long nextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<std::uint8_t>(text[at++]);
    if (lead < 0x80)
        return lead;
    int more = 0;
    long point = 0;
    long least = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1, point = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2, point = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3, point = lead & 0x07, least = 0x10000;
    } else {
        return -1;
    }
    for (int i = 0; i < more; ++i) {
        if (at >= text.size())
            return -1;
        const auto next = static_cast<std::uint8_t>(text[at++]);
        if ((next & 0xC0) != 0x80)
            return -1;
        point = point << 6 | (next & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return -1;
    return point;
}

bool isControl(long point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F);
}

} // namespace

bool isSendablePlayerText(std::string_view text, std::size_t maxCharacters) {
    if (text.size() > std::numeric_limits<std::uint16_t>::max())
        return false;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size();) {
        const long point = nextCodePoint(text, at);
        if (point < 0 || isControl(point))
            return false;
        if (++characters > maxCharacters)
            return false;
    }
    return true;
}
