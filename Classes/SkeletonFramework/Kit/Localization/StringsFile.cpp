#include "SkeletonFramework/Kit/Localization/StringsFile.h"

#include <algorithm>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string stripBlanks(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string stripLeading(const std::string& text, char c) {
    return text.substr(std::min(text.find_first_not_of(c), text.size()));
}

std::string stripTrailing(const std::string& text, char c) {
    const std::size_t last = text.find_last_not_of(c);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string withLineBreaks(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

void parseLine(const std::string& line, StringsTable& table) {
    if (line.find("/*") != std::string::npos || line.find("//") != std::string::npos)
        return;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        return;
    // The character just before "=" is the closing quote or a blank of a well-formed line.
    std::string key = line.substr(0, equals == 0 ? 0 : equals - 1);
    std::string text = line.substr(equals + 1);
    key = stripTrailing(stripLeading(stripBlanks(key), '"'), '"');
    text = stripTrailing(stripTrailing(stripLeading(stripBlanks(text), '"'), ';'), '"');
    table.emplace(std::move(key), withLineBreaks(std::move(text)));
}

} // namespace

void parseStringsText(const std::string& text, StringsTable& table) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        parseLine(text.substr(start, end - start), table);
        start = end + 1;
    }
}

bool parseStringsFile(const std::vector<unsigned char>& bytes, StringsTable& table) {
    if (bytes.empty())
        return false;
    parseStringsText(std::string(bytes.begin(), bytes.end() - 1), table);
    return true;
}
