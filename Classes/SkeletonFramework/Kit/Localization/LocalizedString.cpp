/*
 * Answers text lookups from one map that stays in memory between calls. The first lookup fills it
 * from the strings file, and a purge makes the next lookup fill it again. File choice and parsing
 * are left to the language table and the strings parser.
 */
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"

#include "SkeletonFramework/Kit/Localization/LanguageTable.h"
#include "SkeletonFramework/Kit/Localization/StringsFile.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"

#include "engine/FileUtils.h"

#include <vector>

using namespace engine;

namespace {

// Far beyond any strings file; a bigger file is treated as broken.
constexpr std::size_t kMaxStringsFileBytes = 8u * 1024u * 1024u;

StringsTable& strings() {
    static StringsTable table;
    return table;
}

bool readWhole(const std::string& path, std::vector<unsigned char>& bytes) {
    FileUtils* files = FileUtils::getInstance();
    return files->getFileData(files->fullPathForFilename(path), bytes, kMaxStringsFileBytes) && !bytes.empty();
}

// The downloaded copy, else the packaged file; an empty copy counts as none.
bool readStringsFile(const std::string& name, std::vector<unsigned char>& bytes) {
    const std::string native = getNativeFile(name);
    // An unchanged name would be the packaged file, which the last line reads anyway.
    if (native != name && readWhole(native, bytes))
        return true;
    return readWhole(name, bytes);
}

void loadStrings(StringsTable& table) {
    const std::string own = stringsFileForLanguage(getCurrentLanguage());
    std::vector<unsigned char> bytes;
    // English replaces a whole unreadable file, not single keys: a key absent from the language's
    // own file is not searched for in English.
    if (readStringsFile(own, bytes) || (own != kFallbackStringsFile && readStringsFile(kFallbackStringsFile, bytes)))
        parseStringsFile(bytes, table);
}

} // namespace

const char* LocalizedString(const char* key, const char*) {
    if (!key)
        return "";
    StringsTable& table = strings();
    // Emptiness is the only sign of "not loaded", so a load that yields no entries is tried again
    // at the next lookup.
    if (table.empty())
        loadStrings(table);
    auto it = table.find(key);
    if (it == table.end() || it->second.empty())
        return key;
    return it->second.c_str();
}

void PurgeLocalizedStringCached() {
    strings().clear();
}
