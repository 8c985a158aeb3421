/*
 * Finds resource files by name, reads them whole and replaces files atomically. A relative name is
 * looked up in the caches, then in each search path in order, then in the resource root; an
 * absolute path skips the search. Settings and caches share m_mutex, and a change of root or
 * search paths clears the caches and raises a generation number, so a lookup that probed the disk
 * unlocked can tell its answer is out of date. Writes go to a temporary file beside the target,
 * which is then renamed over it. Temporary names carry the process id, which lets a later run
 * recognise leftovers.
 */
#include "engine/FileUtils.h"

#include "engine/Log.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty path stays empty; adding a slash would turn it into the root directory.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/')
        path.push_back('/');
    return path;
}

std::string currentDirectory() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? std::string() : withTrailingSlash(cwd.string());
}

bool isRegularFile(const std::string& path) {
    // stat() follows links, so a link to a regular file counts, while a directory does not.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Gives "a" for "a/b", "/" for "/x" and "." for a bare name.
std::string parentDirectory(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// One per process, made on first use and kept across purge() so files written there stay put.
std::string defaultWritablePath() {
    static const std::string path = [] {
        std::error_code ec;
        fs::path tmp = fs::temp_directory_path(ec);
        std::string pattern =
            (ec ? std::string("/tmp") : tmp.string()) + "/kestrel-" + std::to_string(::getpid()) + "-XXXXXX";
        // mkdtemp() overwrites the X characters in place, so it needs a writable, null-terminated
        // buffer.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data())) {
            log("engine: FileUtils cannot create a writable directory from %s: %s", pattern.c_str(),
                std::strerror(errno));
            // The fallback is remembered like a real result, so creation is not tried again in
            // this process.
            return std::string("/tmp/");
        }
        return withTrailingSlash(buffer.data());
    }();
    return path;
}

// write() may take only part of the data, so this loops until everything is handed over, and
// retries after a signal. On false, errno says why.
bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno; giving it one lets the caller log a cause, and
            // failing here avoids looping forever.
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename in the directory survive a power loss. Best effort: by then the file is already
// in place, so failures are ignored.
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Keeps temporary names distinct between threads and between successive writes of one process.
std::atomic<unsigned long> g_tempCounter{0};

// Longer than any tail we ever write: the counter or mkstemp's six letters.
constexpr std::size_t kMaxTempTail = 20;

constexpr std::size_t kMaxCachedMisses = 4096;

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAsciiAlnum(char c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The pid of <digits>-<letters and digits>, or 0 when the text is not of that form.
pid_t parsePidAndTail(std::string_view text) {
    std::size_t dash = text.find('-');
    // At most 10 digits, enough for INT_MAX and too few to overflow the long long below. "4242-7"
    // gives 4242, while "-7" and "4242-" give 0.
    if (dash == 0 || dash == std::string_view::npos || dash > 10)
        return 0;
    long long pid = 0;
    for (char c : text.substr(0, dash)) {
        if (!isAsciiDigit(c))
            return 0;
        pid = pid * 10 + (c - '0');
    }
    std::string_view tail = text.substr(dash + 1);
    if (tail.empty() || tail.size() > kMaxTempTail)
        return 0;
    for (char c : tail)
        if (!isAsciiAlnum(c))
            return 0;
    // 0 can stand for no match because it is not a process of its own: kill() takes 0 as the
    // caller's whole process group.
    return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

// EPERM means the process exists but belongs to someone else.
bool isProcessGone(pid_t pid) {
    // Signal 0 delivers nothing and only tests for existence. If the id has been reused by another
    // process, the answer is that it is still there.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

LanguageType getCurrentLanguage() {
    return FileUtils::getInstance()->getCurrentLanguage();
}
void setCurrentLanguage(LanguageType language) {
    FileUtils::getInstance()->setCurrentLanguage(language);
}

FileUtils::FileUtils() {
    // Runs without the lock, since no other thread can have the object yet.
    resetLocked();
}

FileUtils* FileUtils::getInstance() {
    // Never destroyed: worker threads may still read files while the process exits.
    static FileUtils* const instance = new FileUtils();
    return instance;
}

// Resets the one instance in place, so pointers from getInstance() stay valid.
void FileUtils::purge() {
    FileUtils* self = getInstance();
    std::lock_guard<std::mutex> lock(self->m_mutex);
    self->resetLocked();
}

void FileUtils::resetLocked() {
    m_resourceRoot = currentDirectory();
    m_searchPaths.clear();
    clearCachesLocked();
    m_rememberMisses = false;
    m_rememberAbsoluteMisses = false;
    m_writablePath.clear();
    m_language = LanguageType::CHINESE;
}

void FileUtils::setResourceRoot(const std::string& path) {
    std::string root;
    if (path.empty()) {
        root = currentDirectory();
    } else {
        std::error_code ec;
        // Made absolute now, so a later change of the current directory does not move the root. If
        // that fails, the path is used as given.
        fs::path absolute = fs::absolute(path, ec);
        root = withTrailingSlash(ec ? path : absolute.string());
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resourceRoot = root;
    clearCachesLocked();
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resourceRoot;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> kept;
    // Empty entries are dropped: one would mean the resource root itself, which resolve() tries
    // last anyway.
    for (const auto& p : paths)
        if (!p.empty())
            kept.push_back(withTrailingSlash(p));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths = std::move(kept);
    clearCachesLocked();
}

void FileUtils::addSearchPath(const std::string& path) {
    if (path.empty())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.push_back(withTrailingSlash(path));
    clearCachesLocked();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

bool FileUtils::resolve(const std::string& name, std::string& fullPath) {
    if (name.empty())
        return false;
    if (isAbsolutePath(name)) {
        // Filled in even if the file is missing; a relative name that is not found leaves fullPath
        // untouched.
        fullPath = name;
        return resolveAbsolute(name);
    }
    std::string root;
    std::vector<std::string> searchPaths;
    std::uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_fullPathCache.find(name);
        // A hit is not checked against the disk again, so a file deleted since is still reported
        // until the caches are cleared.
        if (it != m_fullPathCache.end()) {
            fullPath = it->second;
            return true;
        }
        if (m_missCache.count(name) != 0)
            return false;
        root = m_resourceRoot;
        searchPaths = m_searchPaths;
        // Copied together with the paths, so the number belongs to exactly the settings this
        // lookup is about to use.
        generation = m_cacheGeneration;
    }
    // Probe without the lock: stat may be slow and other threads should not wait on it.
    searchPaths.emplace_back();
    // The empty entry added last stands for the resource root. With root "/app/" and search path
    // "hd/", "a.png" is tried as "/app/hd/a.png" and then "/app/a.png". An absolute search path
    // ignores the root.
    for (const auto& dir : searchPaths) {
        std::string candidate = (isAbsolutePath(dir) ? dir : root + dir) + name;
        if (!isRegularFile(candidate))
            continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        // If the settings changed during the probe, the file found is still returned, but not
        // cached for later callers.
        if (m_cacheGeneration == generation)
            m_fullPathCache[name] = candidate;
        fullPath = candidate;
        return true;
    }
    rememberMiss(name, generation, m_rememberMisses);
    return false;
}

// Only misses are remembered here; an existing absolute path is checked on disk each time.
bool FileUtils::resolveAbsolute(const std::string& path) {
    std::uint64_t generation = 0;
    bool remember = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        remember = m_rememberAbsoluteMisses;
        // Relative names never start with "/", so the two kinds share the record.
        if (remember && m_missCache.count(path) != 0)
            return false;
        generation = m_cacheGeneration;
    }
    if (isRegularFile(path))
        return true;
    rememberMiss(path, generation, remember);
    return false;
}

void FileUtils::rememberMiss(const std::string& name, std::uint64_t generation, bool remember) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A miss found under older settings may be a hit under the new ones, so it is not recorded.
    if (!remember || m_cacheGeneration != generation)
        return;
    // Names may come from the server: start over rather than grow without bound.
    if (m_missCache.size() >= kMaxCachedMisses)
        m_missCache.clear();
    m_missCache.insert(name);
}

// Returns the name unchanged when nothing is found; use isFileExist() to tell the cases apart.
std::string FileUtils::fullPathForFilename(const std::string& name) {
    std::string fullPath;
    return resolve(name, fullPath) ? fullPath : name;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(m_mutex);
    clearCachesLocked();
}

void FileUtils::setRememberMisses(bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rememberMisses = on;
    // Relative and absolute misses share this set, so switching either option, on or off, forgets
    // both kinds.
    m_missCache.clear();
}

void FileUtils::setRememberAbsoluteMisses(bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rememberAbsoluteMisses = on;
    m_missCache.clear();
}

void FileUtils::clearCachesLocked() {
    m_fullPathCache.clear();
    m_missCache.clear();
    // Tells lookups that are probing the disk right now not to store what they find.
    ++m_cacheGeneration;
}

bool FileUtils::isFileExist(const std::string& path) {
    std::string fullPath;
    return resolve(path, fullPath);
}

bool FileUtils::getFileData(const std::string& path, std::vector<unsigned char>& out) {
    return getFileData(path, out, SIZE_MAX);
}

bool FileUtils::getFileData(const std::string& path, std::vector<unsigned char>& out, std::size_t maxBytes) {
    out.clear();
    // A relative name is read only where the lookup finds it: a miss costs no open.
    std::string fullPath = path;
    // Absolute paths go straight to open(), past the record of misses.
    if (!isAbsolutePath(path) && !resolve(path, fullPath))
        return false;
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // Checks the open descriptor, not the path, so the file tested is the one read. A file that is
    // too large is refused before any of it is loaded.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return false;
    }
    out.reserve(static_cast<std::size_t>(st.st_size));
    // Read to the end rather than trusting the size: the file may change while we read it.
    unsigned char chunk[64 * 1024];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        // The limit is tested again because the file may have grown since fstat(). Exactly
        // maxBytes is still accepted.
        if (n < 0 || out.size() + static_cast<std::size_t>(n) > maxBytes) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    // Callers get the whole file or an empty buffer, not a partial read.
    if (!ok)
        out.clear();
    return ok;
}

// A missing file and an empty one both give an empty string; getFileData() tells them apart.
std::string FileUtils::getStringFromFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!getFileData(path, bytes))
        return {};
    return std::string(bytes.begin(), bytes.end());
}

std::string FileUtils::writablePathLocked() {
    if (m_writablePath.empty())
        return defaultWritablePath();
    std::error_code ec;
    // Runs on each call, so a directory removed in the meantime is created again. A failure is
    // only logged, and the path is returned regardless.
    fs::create_directories(m_writablePath, ec);
    if (ec)
        log("engine: FileUtils cannot create writable directory %s: %s", m_writablePath.c_str(), ec.message().c_str());
    return m_writablePath;
}

std::string FileUtils::getWritablePath() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return writablePathLocked();
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty dir stays empty here, which brings back the default directory.
    m_writablePath = withTrailingSlash(dir);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes) {
    return writeBytes(path, bytes.data(), bytes.size());
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& text) {
    return writeBytes(path, text.data(), text.size());
}

bool FileUtils::writeBytes(const std::string& path, const void* data, std::size_t size) {
    if (path.empty() || path.back() == '/') {
        log("engine: FileUtils::writeFileAtomically needs a file name, got \"%s\"", path.c_str());
        return false;
    }
    std::string target = isAbsolutePath(path) ? path : getWritablePath() + path;
    // The temporary file goes into the target's own directory because rename() cannot move a file
    // between file systems.
    std::string dir = parentDirectory(target);
    // Named after nothing of the target, so a long file name cannot push it past NAME_MAX.
    std::string temp = withTrailingSlash(dir) + std::string(kTempPrefix) + std::to_string(::getpid()) + "-" +
                       std::to_string(++g_tempCounter);

    // O_EXCL makes the open fail if the name already exists, so another file is not overwritten.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("engine: cannot write %s: %s", target.c_str(), std::strerror(errno));
        return false;
    }
    // Data is flushed before the rename; otherwise a crash could leave the target's name on a file
    // with missing content.
    bool ok = writeAll(fd, static_cast<const unsigned char*>(data), size) && ::fsync(fd) == 0;
    // Kept aside because close() and the logging may change errno before it is reported.
    int error = ok ? 0 : errno;
    // close() can report a write error that came late, so its result counts too.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // Readers see either the old file or the complete new one. On failure the old target is left
    // as it was and the temporary file is deleted.
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        log("engine: cannot write %s: %s", target.c_str(), std::strerror(error));
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectory(dir);
    // The new file may be one a lookup missed before.
    purgeCachedEntries();
    return true;
}

// Looks only at the top level of the writable directory; files left beside absolute targets
// elsewhere are not reached.
std::size_t FileUtils::removeStaleTempFiles() {
    return removeFilesIf(getWritablePath(),
                         [](std::string_view name, std::int64_t) { return isOrphanedTempName(name, kTempPrefix); });
}

bool FileUtils::isOrphanedTempName(std::string_view name, std::string_view prefix) {
    // An empty prefix is refused, since unrelated files named like "123-abc" would then match.
    if (prefix.empty() || !name.starts_with(prefix))
        return false;
    pid_t pid = parsePidAndTail(name.substr(prefix.size()));
    // Files of running processes, this one included, are kept because a write may be in progress.
    return pid != 0 && isProcessGone(pid);
}

// Offers the name and modification time in seconds of each regular file directly in dir to
// isStale, deletes those it accepts and returns how many went. A directory that cannot be opened
// gives 0, the same as nothing to remove.
std::size_t FileUtils::removeFilesIf(const std::string& dir,
                                     const std::function<bool(std::string_view, std::int64_t)>& isStale) {
    DIR* stream = ::opendir(dir.c_str());
    if (!stream)
        return 0;
    const int dirFd = ::dirfd(stream);
    std::size_t removed = 0;
    while (const dirent* entry = ::readdir(stream)) {
        // Points into the entry from readdir(), so isStale must not keep it past the call.
        std::string_view name(entry->d_name);
        struct stat st {};
        // Never follows a link: a link is not a file we wrote, and its target may be anywhere.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (!isStale(name, static_cast<std::int64_t>(st.st_mtime)))
            continue;
        // Deletes relative to the open directory, the same one fstatat() looked in. A failure is
        // logged and not counted, and the scan goes on.
        if (::unlinkat(dirFd, entry->d_name, 0) == 0) {
            ++removed;
            continue;
        }
        log("engine: cannot remove the stale file %s%s: %s", withTrailingSlash(dir).c_str(), entry->d_name,
            std::strerror(errno));
    }
    ::closedir(stream);
    if (removed > 0)
        log("engine: removed %zu stale temporary files from %s", removed, dir.c_str());
    return removed;
}

LanguageType FileUtils::getCurrentLanguage() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_language;
}

void FileUtils::setCurrentLanguage(LanguageType language) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_language = language;
}

} // namespace engine
