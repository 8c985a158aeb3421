#pragma once
// Text a player types that goes to the server (a search, a name): checked before it is sent, because the
// server and other players' screens take it as it is. A refused text is reported, never cut or mended.

#include <cstddef>
#include <string_view>

// True for valid UTF-8 (shortest forms, no surrogates) of at most `maxCharacters` characters that fits a
// string field's 16-bit length and holds no control character (U+0000 to U+001F, U+007F to U+009F).
bool isSendablePlayerText(std::string_view text, std::size_t maxCharacters);
