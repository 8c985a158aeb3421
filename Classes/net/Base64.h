#pragma once
// Base64 with the game's padding: the standard alphabet, "~" in place of "=" when encoding. The decoder
// takes either padding, so every text the encoder writes decodes back; it fails (false, out emptied) on
// any character outside the alphabet, padding before the end, or a last group of a single character.

#include <cstddef>
#include <string>
#include <string_view>

// Four characters per three bytes, the last group padded with "~".
std::string base64_encode(const void* bytes, std::size_t n);
bool base64_decode(std::string_view text, std::string& out);
