#pragma once
// Small file operations on full paths, for the local store and the resource update. A save replaces
// the file whole (readers see the old file or the new one), a read is bounded; a failure returns
// false, null, 0 or "0" and clears the success flag, which the next success sets again.

#include <cstdint>
#include <memory>
#include <string>

class ByteArray;

class FileManager {
public:
    // Larger files are not ours to read whole.
    static constexpr std::size_t kMaxReadBytes = 64 * 1024 * 1024;

    static FileManager* getInstance();
    static void purgeInstance();

    // False when the buffer is null or has nothing written, or the path is empty; otherwise the
    // buffer's written bytes replace the file. Logs "open file = PATH failed" when it cannot be written.
    bool saveFileToPath(const std::string& path, const ByteArray* buffer);
    // The whole file in a new buffer the caller owns; null when it cannot be read or is too large.
    std::unique_ptr<ByteArray> readFileFromPath(const std::string& path);

    bool isExistAsFile(const std::string& path);
    bool isExistAsDirectory(const std::string& path);
    // 0 when the file cannot be examined.
    std::uint64_t getFileSize(const std::string& path);
    // True when the file existed and is gone.
    bool removeFile(const std::string& path);
    // The C library's ctime text of the status-change and the modification time; "0" on error.
    std::string getCreateTime(const std::string& path);
    std::string getModifiedTime(const std::string& path);

    void setFullPathFileName(const std::string& path) { m_fullPathFileName = path; }
    const std::string& getFullPathFileName() const { return m_fullPathFileName; }
    bool lastSucceeded() const { return m_succeeded; }

private:
    FileManager() = default;
    bool done(bool ok);

    std::string m_fullPathFileName;
    bool m_succeeded = true;
};
