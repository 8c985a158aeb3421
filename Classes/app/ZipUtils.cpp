#include "app/ZipUtils.h"

#include "app/LocalFiles.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <minizip/unzip.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace {

constexpr std::size_t kMaxNameBytes = 255;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct Entry {
    unz64_file_pos position{};
    std::uint64_t size = 0;
};

// Closes the archive on every way out. Beside minizip's handle it keeps a plain one on the same
// file, to read what minizip does not hand out: the names in the local headers.
class Archive {
public:
    explicit Archive(const std::string& path)
        : m_file(unzOpen64(path.c_str())), m_raw(std::fopen(path.c_str(), "rb")) {}
    ~Archive() {
        if (m_file != nullptr)
            unzClose(m_file);
        if (m_raw != nullptr)
            std::fclose(m_raw);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    bool isOpen() const { return m_file != nullptr && m_raw != nullptr; }
    unzFile get() const { return m_file; }
    std::FILE* raw() const { return m_raw; }

private:
    unzFile m_file;
    std::FILE* m_raw;
};

bool startsWith(const std::string& text, const char* prefix) {
    return prefix == nullptr || text.compare(0, std::strlen(prefix), prefix) == 0;
}

// minizip takes the name from the central directory and only checks that the local header's name
// has the same length; a reader that walks the local headers would see the other one. An entry whose
// two names differ is refused, so the name checked is the only name the archive gives.
bool localNameMatches(const Archive& archive, const std::string& name) {
    unzFile zip = archive.get();
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    // Without a password the data starts right after the local name and extra field.
    const std::uint64_t dataAt = unzGetCurrentFileZStreamPos64(zip);
    const int extraBytes = unzGetLocalExtrafield(zip, nullptr, 0);
    unzCloseCurrentFile(zip);
    if (extraBytes < 0 || dataAt < static_cast<std::uint64_t>(extraBytes) + name.size())
        return false;
    const std::uint64_t nameAt = dataAt - static_cast<std::uint64_t>(extraBytes) - name.size();
    std::array<char, kMaxNameBytes> local{};
    if (::fseeko(archive.raw(), static_cast<off_t>(nameAt), SEEK_SET) != 0 ||
        std::fread(local.data(), 1, name.size(), archive.raw()) != name.size())
        return false;
    return name.compare(0, name.size(), local.data(), name.size()) == 0;
}

// Name → entry, by name, the last of a repeated name winning. False when any name is unsafe, differs
// from its local header's or the declared sizes exceed the cap: then nothing is extracted.
bool buildIndex(const Archive& archive, const char* prefix, std::uint64_t maxTotal,
                std::map<std::string, Entry>& index) {
    unzFile zip = archive.get();
    std::uint64_t total = 0;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        std::array<char, kMaxNameBytes + 1> name{};
        if (unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        // A longer name would be cut short, an embedded NUL would hide the rest: both are refused.
        if (info.size_filename > kMaxNameBytes || std::strlen(name.data()) != info.size_filename)
            return false;
        const std::string entryName(name.data(), info.size_filename);
        if (!isSafeEntryPath(entryName) || !localNameMatches(archive, entryName)) {
            engine::log("unzip refuses entry %s\n", entryName.c_str());
            return false;
        }
        if (!startsWith(entryName, prefix))
            continue;
        Entry entry;
        entry.size = info.uncompressed_size;
        if (unzGetFilePos64(zip, &entry.position) != UNZ_OK)
            continue;
        total += entry.size;
        if (entry.size > maxTotal || total > maxTotal)
            return false;
        index[entryName] = entry;
    }
    return true;
}

std::string tempPathBeside(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    return dir + std::string(engine::FileUtils::kTempPrefix) + std::to_string(::getpid()) + "-z" +
           std::to_string(counter.fetch_add(1));
}

// Streams the open entry into fd; true when exactly `size` bytes came and the checksum held.
bool copyEntry(unzFile zip, int fd, std::uint64_t size) {
    std::array<char, kChunkBytes> chunk{};
    std::uint64_t written = 0;
    for (;;) {
        const int got = unzReadCurrentFile(zip, chunk.data(), chunk.size());
        if (got < 0)
            return false;
        if (got == 0)
            break;
        written += static_cast<std::uint64_t>(got);
        if (written > size)
            return false;
        std::size_t off = 0;
        while (off < static_cast<std::size_t>(got)) {
            const ssize_t n = ::write(fd, chunk.data() + off, static_cast<std::size_t>(got) - off);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            off += static_cast<std::size_t>(n);
        }
    }
    return written == size;
}

bool extractEntry(unzFile zip, const std::string& target, const Entry& entry, const char* password) {
    unz64_file_pos position = entry.position;
    if (unzGoToFilePos64(zip, &position) != UNZ_OK || unzOpenCurrentFilePassword(zip, password) != UNZ_OK)
        return false;
    const std::string temp = tempPathBeside(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        unzCloseCurrentFile(zip);
        engine::log("open file = %s failed \n", target.c_str());
        return false;
    }
    bool ok = copyEntry(zip, fd, entry.size);
    // Closing reports a checksum that does not match what was read.
    ok = unzCloseCurrentFile(zip) == UNZ_OK && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}

} // namespace

bool unzipFilesToPath(const std::string& zipPath, const std::string& destDir, int& done, bool removeZip,
                      const char* password, const char* prefix, std::uint64_t maxTotalBytes) {
    std::map<std::string, Entry> index;
    {
        const Archive zip(zipPath);
        if (!zip.isOpen()) {
            engine::log("unzip cannot open %s\n", zipPath.c_str());
            return false;
        }
        if (!buildIndex(zip, prefix, maxTotalBytes, index))
            return false;
        for (const auto& [name, entry] : index) {
            if (entry.size == 0)
                continue;
            if (!extractEntry(zip.get(), destDir + name, entry, password)) {
                engine::log("unzip entry %s failed\n", name.c_str());
                return false;
            }
        }
    }
    if (removeZip)
        std::remove(zipPath.c_str());
    done = 1;
    return true;
}
