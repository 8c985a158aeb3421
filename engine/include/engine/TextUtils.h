#pragma once
// Text helpers shared by the labels and the edit box: bounded UTF-8 decoding (an invalid or cut
// sequence becomes one U+FFFD, never a read past the end), code-point counting, and greedy line
// wrapping (at spaces for Latin words, between any two CJK characters, by character for a word
// longer than the line).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string utf8ToUtf32(std::string_view text);
std::string utf32ToUtf8(std::u32string_view text);
void appendUtf8(std::string& out, char32_t codePoint);
// Characters as utf8ToUtf32 decodes them.
std::size_t utf8Length(std::string_view text);
// The first maxChars characters, cut on a character boundary.
std::string utf8Prefix(std::string_view text, std::size_t maxChars);
// Without its last character; empty stays empty.
std::string utf8DropLast(std::string_view text);

// Han, kana, Hangul, CJK punctuation and full-width forms: a line may break before and after one.
bool isCjkCharacter(char32_t c);

// Splits on '\n' (a '\r' before it is dropped) and, when maxWidth > 0, wraps each paragraph so
// that no line is wider than maxWidth unless it is a single character. Trailing spaces of a
// wrapped line are dropped. `advance` gives a character's width.
std::vector<std::u32string> wrapText(const std::u32string& text, float maxWidth,
                                     const std::function<float(char32_t)>& advance);

} // namespace engine
