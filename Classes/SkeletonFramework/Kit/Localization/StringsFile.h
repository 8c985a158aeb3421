#pragma once
// Reads the texts of a per-language strings file: lines split at line feeds, each a quoted key,
// "=", a quoted text and ";". A line holding "//" or "/*" anywhere (inside a text too) or no "="
// is skipped; the first line of a key wins; a backslash-n in a text becomes a line break; a
// carriage return is not stripped. Malformed lines are skipped, never read past. One pass over
// the bytes: the only copies made are the keys and texts that go into the table.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using StringsTable = std::map<std::string, std::string, std::less<>>;

// Adds the entries of the text's lines to the table (keys already there are kept).
void parseStringsText(std::string_view text, StringsTable& table);

// A whole file: its bytes without the last one (the final line feed) are parsed. An empty file is
// no file: false, and the table is untouched.
bool parseStringsFile(const std::vector<unsigned char>& bytes, StringsTable& table);

// Appends `text` to `out` with every backslash-n (read left to right) turned into a line feed.
void appendWithLineBreaks(std::string& out, std::string_view text);
