#pragma once
// Text from outside (the server, another player) shown through rich text. The markup has no escape of
// its own, so the angle brackets become their full-width forms: such a text can never open a block, a
// tag or a picture, and it still reads the same. Nothing here fails.

#include <string>
#include <string_view>

std::string escapeMarkup(std::string_view text);
