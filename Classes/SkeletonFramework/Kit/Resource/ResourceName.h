#pragma once
// Rules for resource names that come from outside (marked-up text, server replies, downloaded
// files): such a name is used only when it is a plain relative name, and a downloaded copy always
// lies inside the writable directory. A name that fails the check is treated as missing.

#include <string>

// Non-empty, relative (no leading "/"), no ".." anywhere, no backslash and no zero byte.
bool isPlainResourceName(const std::string& name);

// The writable directory plus the name with its first "/" replaced by "_" ("text/cg.plist" ->
// ".../text_cg.plist"); empty when the name is not plain, so no path outside that directory is
// ever built.
std::string downloadedCopyPath(const std::string& name);
