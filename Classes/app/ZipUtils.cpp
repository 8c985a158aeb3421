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
#include <iterator>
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

// Reads the entry into sink chunk by chunk; true when exactly its declared size came, the sink took
// every chunk and the checksum held. The declared size is never used to size anything.
template <class Sink> bool readEntry(unzFile zip, const Entry& entry, const char* password, Sink&& sink) {
    unz64_file_pos position = entry.position;
    if (unzGoToFilePos64(zip, &position) != UNZ_OK || unzOpenCurrentFilePassword(zip, password) != UNZ_OK)
        return false;
    std::array<char, kChunkBytes> chunk{};
    std::uint64_t read = 0;
    bool ok = true;
    for (;;) {
        const int got = unzReadCurrentFile(zip, chunk.data(), chunk.size());
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        read += static_cast<std::uint64_t>(got);
        if (read > entry.size || !sink(chunk.data(), static_cast<std::size_t>(got))) {
            ok = false;
            break;
        }
    }
    // Closing reports a checksum that does not match what was read.
    ok = unzCloseCurrentFile(zip) == UNZ_OK && ok;
    return ok && read == entry.size;
}

bool writeAll(int fd, const char* bytes, std::size_t n) {
    std::size_t off = 0;
    while (off < n) {
        const ssize_t written = ::write(fd, bytes + off, n - off);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        off += static_cast<std::size_t>(written);
    }
    return true;
}

bool extractEntry(unzFile zip, const std::string& target, const Entry& entry, const char* password) {
    const std::string temp = tempPathBeside(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::log("open file = %s failed \n", target.c_str());
        return false;
    }
    bool ok =
        readEntry(zip, entry, password, [fd](const char* bytes, std::size_t n) { return writeAll(fd, bytes, n); });
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}

// The archive opened and indexed; false (logged) when it cannot be opened or is refused.
bool openIndexed(const Archive& zip, const std::string& zipPath, const char* prefix, std::uint64_t maxTotal,
                 std::map<std::string, Entry>& index) {
    if (!zip.isOpen()) {
        engine::log("unzip cannot open %s\n", zipPath.c_str());
        return false;
    }
    return buildIndex(zip, prefix, maxTotal, index);
}

// Hands each entry that holds bytes to read(zip, name, entry) in name order; false when the archive
// is refused or read fails an entry. The archive is closed on return.
template <class Read>
bool forEachFilledEntry(const std::string& zipPath, const char* prefix, std::uint64_t maxTotal, Read&& read) {
    const Archive zip(zipPath);
    std::map<std::string, Entry> index;
    if (!openIndexed(zip, zipPath, prefix, maxTotal, index))
        return false;
    for (const auto& [name, entry] : index) {
        if (entry.size == 0)
            continue;
        if (!read(zip.get(), name, entry)) {
            engine::log("unzip entry %s failed\n", name.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

bool unzipFilesToPath(const std::string& zipPath, const std::string& destDir, int& done, bool removeZip,
                      const char* password, const char* prefix, std::uint64_t maxTotalBytes) {
    const auto extract = [&destDir, password](unzFile zip, const std::string& name, const Entry& entry) {
        return extractEntry(zip, destDir + name, entry, password);
    };
    if (!forEachFilledEntry(zipPath, prefix, maxTotalBytes, extract))
        return false;
    if (removeZip)
        std::remove(zipPath.c_str());
    done = 1;
    return true;
}

void getUnzipFilesList(const std::string& zipPath, std::vector<std::string>& names, const char* prefix,
                       std::uint64_t maxTotalBytes) {
    const Archive zip(zipPath);
    std::map<std::string, Entry> index;
    if (!openIndexed(zip, zipPath, prefix, maxTotalBytes, index))
        return;
    for (const auto& [name, entry] : index)
        names.push_back(name);
}

bool getZipFileDatas(const std::string& zipPath, std::map<std::string, std::string>& contents, const char* password,
                     bool removeZip, const char* prefix, std::uint64_t maxTotalBytes) {
    // Filled aside, so a refused archive leaves the caller's map as it was.
    std::map<std::string, std::string> read;
    const auto keep = [&read, password](unzFile zip, const std::string& name, const Entry& entry) {
        // Grows with what really comes; the index already holds the declared total under the cap.
        std::string bytes;
        const auto append = [&bytes](const char* chunk, std::size_t n) {
            bytes.append(chunk, n);
            return true;
        };
        if (!readEntry(zip, entry, password, append))
            return false;
        read.emplace(name, std::move(bytes));
        return true;
    };
    if (!forEachFilledEntry(zipPath, prefix, maxTotalBytes, keep))
        return false;
    contents.insert(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    if (removeZip)
        std::remove(zipPath.c_str());
    return true;
}
