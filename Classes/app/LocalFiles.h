#pragma once
// The names of the files the game keeps for itself in the writable directory, and the rule for the
// names outside input (a download key, an archive entry) may give a file there: such a name never
// replaces one of ours and never leaves the directory.

#include <string_view>

// "loginsrv.bin", "troop.bin", "version.bin", the password key or a temporary file of a writer.
bool isLocalFileName(std::string_view name);

// Letters, digits, ".", "_", "@", "-"; not empty, not starting with "."; not a local file.
bool isPlainDownloadName(std::string_view name);

// A relative path joined by "/": not absolute, no "..", "." or empty part, no "\\" or NUL, and no
// part that is a local file. A trailing "/" (a folder entry) is allowed.
bool isSafeEntryPath(std::string_view path);
