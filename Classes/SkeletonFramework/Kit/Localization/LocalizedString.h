#pragma once
// The texts of the device language, read once from its strings file (a downloaded copy wins; a
// missing or empty file falls back to the English one) into one process-wide map. A key without
// an entry, or with an empty text, gives the key itself back; nothing here fails otherwise.

// The text for `key`, valid until PurgeLocalizedStringCached; `key` itself when there is none
// (an empty text for a null key). `comment` is not used.
const char* LocalizedString(const char* key, const char* comment = nullptr);

// Empties the map, so the next lookup reads the file again.
void PurgeLocalizedStringCached();
