#pragma once
// Reads a downloaded ".zip" archive: unpacks it into a directory, lists its entries or reads them into
// memory, all through one reader with the same refusals. Unpacking is all or nothing per entry: an
// entry is streamed to a temporary file beside its target and renamed over it only when its bytes
// match the declared size and checksum. A refused archive (unopenable, an entry name that could leave
// the directory or replace a local file, an entry whose local header names another file, a declared
// total above the cap, an entry that cannot be written) returns false with `done` unchanged, keeps
// the archive and writes no further entry; it is always closed. Debian's minizip cannot decrypt: a
// password, or an encrypted entry, fails the read.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

inline constexpr std::uint64_t kMaxUnzipTotalBytes = 512ull * 1024 * 1024;
// An archive read into memory is held whole: a lower cap.
inline constexpr std::uint64_t kMaxZipDataBytes = 64ull * 1024 * 1024;

// Entries in ascending name order; names must begin with prefix when one is given. Folder entries
// and empty entries create nothing, and no folder is created: an entry inside a folder that does not
// exist under destDir fails the extraction. On success sets done to 1 and deletes the archive when
// removeZip is set.
bool unzipFilesToPath(const std::string& zipPath, const std::string& destDir, int& done, bool removeZip,
                      const char* password, const char* prefix, std::uint64_t maxTotalBytes = kMaxUnzipTotalBytes);

// Appends the entry names (folders included) in ascending name order; a refused archive appends none.
void getUnzipFilesList(const std::string& zipPath, std::vector<std::string>& names, const char* prefix,
                       std::uint64_t maxTotalBytes = kMaxUnzipTotalBytes);

// Each non-empty entry's bytes under its name; a name already in contents keeps its value. A refused
// archive, or an entry that does not read back whole with its checksum, returns false with contents
// unchanged and the archive kept; on success the archive is deleted when removeZip is set.
bool getZipFileDatas(const std::string& zipPath, std::map<std::string, std::string>& contents, const char* password,
                     bool removeZip, const char* prefix, std::uint64_t maxTotalBytes = kMaxZipDataBytes);
