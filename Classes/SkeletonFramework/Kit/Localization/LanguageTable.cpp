/*
 * Maps a language number to a strings file name by array position, with the English name for
 * numbers outside the array.
 */
#include "SkeletonFramework/Kit/Localization/LanguageTable.h"

#include <array>

namespace {

constexpr std::array<const char*, 10> kFiles = {
    kFallbackStringsFile, "Localized_zh", "Localized_fr", "Localized_it", "Localized_ge",
    "Localized_sp",       "Localized_ru", "Localized_ko", "Localized_jp", "Localized_hu",
};

} // namespace

const char* stringsFileForLanguage(int languageNumber) {
    // Slot 9 is the last; 0, 10 and negative numbers take the English name before any indexing.
    if (languageNumber < 1 || languageNumber >= static_cast<int>(kFiles.size()))
        return kFallbackStringsFile;
    return kFiles[static_cast<std::size_t>(languageNumber)];
}

const char* stringsFileForLanguage(engine::LanguageType language) {
    return stringsFileForLanguage(static_cast<int>(language));
}
