#pragma once
// Small text and geometry helpers of the game: splitting, replacing, bounded printf-style formatting,
// number lists, account and password checks, the map-array reader and the angle and timing helpers of
// the battle screen. None of them fails loudly: bad input gives an empty list, false, null or 0.

#include "engine/Geometry.h"

#include <memory>
#include <string>
#include <vector>

// Pieces between occurrences of sep; an empty piece before a separator is kept, an empty rest is not.
std::vector<std::string> SplitString(const std::string& text, char sep);
// Replaces every `from`, continuing after each inserted `to`; returns text.
std::string& Replace_all_distinct(std::string& text, const std::string& from, const std::string& to);

// printf-style, cut to 1,023 bytes (never inside a UTF-8 character).
std::string strFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string stringFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A format from a strings file (which a download may replace) filled with numbers: each %d or %i
// takes the next number, "%%" is "%", every other conversion stays as text; a %d without a number
// stays as it is, numbers left over are dropped.
std::string fillNumbers(const std::string& format, const std::vector<int>& numbers);
// The same for texts: each %s, %d or %i takes the next text, already written out by the caller.
std::string fillTexts(const std::string& format, const std::vector<std::string>& texts);

// A countdown as "hh:mm:ss": hours keep every digit (100 hours and more), a negative time shows as zero.
std::string clockText(int seconds);

// Every piece between occurrences of sep, a last empty one included; empty text gives an empty list.
std::vector<std::string> strCut(const std::string& text, const std::string& sep);
std::vector<int> strCutNum(const std::string& text, const std::string& sep);
std::string strTrim(const std::string& text);
// Each backslash followed by n becomes a line feed.
std::string Trim_line_feed(const std::string& text);
// Text with every sep removed.
std::string SplitStringAndCompose(const std::string& text, char sep);

bool IsValidEmailChar(char c);
bool IsValidEmail(const std::string& text);
bool IsValidPassWordChar(char c);
bool IsValidPassWord(const std::string& text);

// Reads "name[w][h] = { ... };" into w × h ints (missing ones 0, extra ones dropped); null, with w and h
// 0, when there is no "=" or the sizes are not positive and reasonable.
std::unique_ptr<int[]> readMapDataText(const std::string& text, int& w, int& h);

// Degrees, as the battle screen turns its effects: -1 for equal points.
double angleBetweenPoints(const engine::Point& p1, const engine::Point& p2);

float getAverPosition(float centre, int count, int index, float step);
float getLimitPosition(float start, float end, int count, int index);
float getDisFromPoints(const engine::Point& p1, const engine::Point& p2);
float getSinFromPoints(const engine::Point& p1, const engine::Point& p2);
float gettmFromVDistance(const engine::Point& p1, const engine::Point& p2, float speed);
float gettmFromHDistance(const engine::Point& p1, const engine::Point& p2, float x, float speed);
float gettmFromDistance(float a, float b, float speed, float factor);
