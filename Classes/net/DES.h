#pragma once
// The DES block cipher (FIPS 46-3) in electronic code book, and the game's text cipher built on it:
// DES_String encrypts a text with the key of the build, writes it in base64 and escapes the characters
// that an address cannot carry. The key is a setting of the build (KESTREL_DES_KEY) and is never logged.

#include <string>
#include <string_view>

// DES over in, zero-filled to whole 8-byte blocks, with an 8-byte key; false (out emptied) for a key of
// another length.
bool Des_Go(std::string& out, std::string_view in, std::string_view key, bool decrypt);

// The text encrypted with the build's key, base64 with "~" padding, then "+", "/" and "~" escaped.
std::string DES_String(std::string_view text);
// The same with a given key; empty for a key that is not 8 bytes.
std::string DES_String(std::string_view text, std::string_view key);
// "+" to "%2b", "/" to "%2f", "~" to "%7e".
std::string charReplace(std::string text);
