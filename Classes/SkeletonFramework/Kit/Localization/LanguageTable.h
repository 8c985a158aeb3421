#pragma once
// Which strings file holds the texts of a device language. Languages without a file of their own
// (and a language whose file is missing from the package) read the English file.

#include "engine/FileUtils.h"

inline constexpr const char* kFallbackStringsFile = "Localized_en";

// By the engine's language number: 1 "Localized_zh", 2 "Localized_fr", 3 "Localized_it",
// 4 "Localized_ge", 5 "Localized_sp", 6 "Localized_ru", 7 "Localized_ko", 8 "Localized_jp",
// 9 "Localized_hu", any other "Localized_en".
const char* stringsFileForLanguage(int languageNumber);
const char* stringsFileForLanguage(engine::LanguageType language);
