#pragma once
// Unpacks a downloaded ".zip" archive into a directory. All or nothing per entry: an entry is
// streamed to a temporary file beside its target and renamed over it only when its bytes match the
// declared size and checksum. A refused archive (unopenable, an entry name that could leave the
// directory or replace a local file, an entry whose local header names
// another file, a total above kMaxTotalBytes, an entry that cannot be written)
// returns false with `done` unchanged, keeps the archive and writes no further entry; it is always
// closed.

#include <cstdint>
#include <string>

inline constexpr std::uint64_t kMaxUnzipTotalBytes = 512ull * 1024 * 1024;

// Entries in ascending name order; names must begin with prefix when one is given. Folder entries
// and empty entries create nothing, and no folder is created: an entry inside a folder that does not
// exist under destDir fails the extraction. On success sets done to 1 and deletes the archive when
// removeZip is set.
bool unzipFilesToPath(const std::string& zipPath, const std::string& destDir, int& done, bool removeZip,
                      const char* password, const char* prefix, std::uint64_t maxTotalBytes = kMaxUnzipTotalBytes);
