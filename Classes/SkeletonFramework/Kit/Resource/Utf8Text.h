#pragma once
// Cutting UTF-8 text by characters rather than bytes, so a cut never splits a character.

#include <string>

// The first n characters (at least one); the whole text when n is not below its byte length.
// A character is a byte plus the continuation bytes (0x80 to 0xBF) after it.
std::string getUTF8String(const std::string& text, int n);
