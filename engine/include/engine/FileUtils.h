#pragma once
// Finds, reads and writes the game's files: resource lookup through search paths under a root
// the host gives, whole-file reads, the writable directory and atomic writes, and the device
// language. Failures never throw: a lookup that finds nothing returns the name unchanged, a
// read that fails returns false (or an empty string), a write that fails returns false and
// leaves the old file as it was. Every member is safe to call from any thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

enum class LanguageType {
    ENGLISH,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
};

// The device language as the host or a test sets it; CHINESE until set (and after purge()).
LanguageType getCurrentLanguage();
void setCurrentLanguage(LanguageType language);

class FileUtils {
public:
    static FileUtils* getInstance();
    // Restores every setting of this header to its default and empties the cache. The instance
    // itself stays alive, so a pointer held by another thread never dangles.
    static void purge();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // The directory relative names resolve under; made absolute when set. Default: the current
    // directory when the instance was created. Clears the lookup cache.
    void setResourceRoot(const std::string& path);
    std::string getResourceRoot() const;

    // Tried in order before the root itself, which is always tried last. A relative entry is
    // taken under the root, an absolute one as is; empty entries are dropped (the root is
    // implicit) and the rest kept with a trailing "/". Clears the lookup cache.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    std::vector<std::string> getSearchPaths() const;

    // An absolute name as is; else the first existing <root>/<search path>/<name>; else the name
    // unchanged. Found paths are cached. Misses are remembered only once setRememberMisses(true)
    // is called (a process whose resource files never change but that asks every frame for art
    // the package lacks); then any change of root or search paths, a write through this class
    // and purgeCachedEntries() forget them. Off by default, so a file written later is found.
    std::string fullPathForFilename(const std::string& name);
    void purgeCachedEntries();
    void setRememberMisses(bool on);
    // The same for absolute paths, which other writers (downloads) may create: only for a process in
    // which nothing but this class writes files. Off by default and after purge().
    void setRememberAbsoluteMisses(bool on);

    static bool isAbsolutePath(const std::string& path);
    // Whether the name resolves (or the absolute path points) to a regular file.
    bool isFileExist(const std::string& path);

    // The whole file as bytes; false and `out` empty when missing, not a regular file,
    // unreadable or larger than maxBytes.
    bool getFileData(const std::string& path, std::vector<unsigned char>& out);
    bool getFileData(const std::string& path, std::vector<unsigned char>& out, std::size_t maxBytes);
    // The file's text; empty when it cannot be read.
    std::string getStringFromFile(const std::string& path);

    // Always ends in "/" and is created when missing. Default: a fresh directory under the
    // system temporary directory, one per process.
    std::string getWritablePath();
    void setWritablePath(const std::string& dir);

    // Writes to a temporary file in the target's directory, syncs it and renames it over the
    // target, so readers see the old file or the whole new one. A relative path is taken under
    // getWritablePath(). False on any failure; no temporary file is left behind.
    bool writeFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes);
    bool writeFileAtomically(const std::string& path, const std::string& text);

    // writeFileAtomically's temporary files are named kTempPrefix<pid>-<n>.
    static constexpr std::string_view kTempPrefix = ".kestrel-tmp-";
    // Removes the temporary files that killed writers left in the writable directory (not in
    // its subdirectories); returns how many went. Call at start-up.
    std::size_t removeStaleTempFiles();
    // Whether name is <prefix><pid>-<letters and digits> and that pid is no running process.
    static bool isOrphanedTempName(std::string_view name, std::string_view prefix);
    // Offers each regular file directly in dir (never a link, a directory or anything inside
    // one) to isStale, with its modification time in seconds since the epoch, and removes those
    // it approves. Returns how many were removed; an unreadable dir removes nothing.
    static std::size_t removeFilesIf(const std::string& dir,
                                     const std::function<bool(std::string_view name, std::int64_t modified)>& isStale);

    LanguageType getCurrentLanguage() const;
    void setCurrentLanguage(LanguageType language);

private:
    FileUtils();
    void resetLocked();
    void clearCachesLocked();
    bool resolve(const std::string& name, std::string& fullPath);
    bool resolveAbsolute(const std::string& path);
    void rememberMiss(const std::string& name, std::uint64_t generation, bool remember);
    std::string writablePathLocked();
    bool writeBytes(const std::string& path, const void* data, std::size_t size);

    mutable std::mutex m_mutex;
    std::string m_resourceRoot;
    std::vector<std::string> m_searchPaths;
    std::unordered_map<std::string, std::string> m_fullPathCache;
    std::unordered_set<std::string> m_missCache;
    bool m_rememberMisses = false;
    bool m_rememberAbsoluteMisses = false;
    // Bumped whenever the cache is cleared, so a lookup racing a change does not cache a stale path.
    std::uint64_t m_cacheGeneration = 0;
    std::string m_writablePath;
    LanguageType m_language = LanguageType::CHINESE;
};

} // namespace engine
