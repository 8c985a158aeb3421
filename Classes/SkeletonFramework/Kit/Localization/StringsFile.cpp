/*
 * Cuts strings-file text into lines and stores one entry for each usable line. The whole-file
 * entry point drops the last byte and passes a view on to the line splitter. Keys and texts stay
 * views into that buffer until they are stored, so trimming copies nothing.
 */
#include "SkeletonFramework/Kit/Localization/StringsFile.h"

#include <algorithm>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view stripBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view stripLeading(std::string_view text, char c) {
    // When the view holds nothing but c the search gives npos, and min turns that into the full
    // length, leaving an empty view.
    text.remove_prefix(std::min(text.find_first_not_of(c), text.size()));
    return text;
}

std::string_view stripTrailing(std::string_view text, char c) {
    const std::size_t last = text.find_last_not_of(c);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

void parseLine(std::string_view line, StringsTable& table) {
    if (line.find("/*") != std::string_view::npos || line.find("//") != std::string_view::npos)
        return;
    // The first "=" splits the line, so a text may contain more of them. In "OK"="Yes"; it is at
    // 4, the key part is the first three characters, "OK, and stripping the quote leaves OK.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return;
    // The character just before "=" is the closing quote or a blank of a well-formed line.
    const std::string_view key =
        stripTrailing(stripLeading(stripBlanks(line.substr(0, equals == 0 ? 0 : equals - 1)), '"'), '"');
    // Order matters: "Yes"; loses its opening quote, then the semicolon, and only then is the
    // closing quote at the end where it can be stripped.
    const std::string_view text =
        stripTrailing(stripTrailing(stripLeading(stripBlanks(line.substr(equals + 1)), '"'), ';'), '"');
    // One search serves both the duplicate test and the insertion hint.
    const auto at = table.lower_bound(key);
    if (at != table.end() && at->first == key)
        return;
    appendWithLineBreaks(table.emplace_hint(at, key, std::string())->second, text);
}

} // namespace

void appendWithLineBreaks(std::string& out, std::string_view text) {
    // Each replacement shortens the text by one character, so this is enough room for the result.
    out.reserve(out.size() + text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find("\\n"); at != std::string_view::npos; at = text.find("\\n", from)) {
        out.append(text.substr(from, at - from)).push_back('\n');
        from = at + 2;
    }
    out.append(text.substr(from));
}

void parseStringsText(std::string_view text, StringsTable& table) {
    while (true) {
        const std::size_t end = text.find('\n');
        parseLine(text.substr(0, end), table);
        if (end == std::string_view::npos)
            return;
        // A text ending in a line feed leaves an empty last piece, which parseLine skips for want
        // of "=".
        text.remove_prefix(end + 1);
    }
}

bool parseStringsFile(const std::vector<unsigned char>& bytes, StringsTable& table) {
    if (bytes.empty())
        return false;
    // The empty case has returned above, so the subtraction cannot wrap; a one-byte file parses as
    // empty text.
    parseStringsText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size() - 1), table);
    return true;
}
