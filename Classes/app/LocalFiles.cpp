#include "app/LocalFiles.h"

#include "app/SecretBox.h"

#include "engine/FileUtils.h"

#include <array>

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool isPlainChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return c == '.' || c == '_' || c == '@' || c == '-';
}

} // namespace

bool isLocalFileName(std::string_view name) {
    static constexpr std::array<std::string_view, 3> kOwn = {"loginsrv.bin", "troop.bin", "version.bin"};
    for (std::string_view own : kOwn) {
        if (name == own)
            return true;
    }
    if (name == SecretBox::kKeyFileName)
        return true;
    return startsWith(name, engine::FileUtils::kTempPrefix) || startsWith(name, SecretBox::kTempKeyPrefix);
}

bool isPlainDownloadName(std::string_view name) {
    if (name.empty() || name.front() == '.')
        return false;
    for (char c : name) {
        if (!isPlainChar(c))
            return false;
    }
    return !isLocalFileName(name);
}

bool isSafeEntryPath(std::string_view path) {
    if (path.empty() || path.front() == '/')
        return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    if (path.back() == '/')
        path.remove_suffix(1);
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Empty and "." parts are refused with "..": an archive of ours never has them.
        if (part.empty() || part == "." || part == ".." || isLocalFileName(part))
            return false;
        if (slash == std::string_view::npos)
            return true;
        path.remove_prefix(slash + 1);
    }
    return false;
}
