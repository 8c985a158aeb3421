#include "app/FileManager.h"

#include "net/ByteArray.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

FileManager* g_instance = nullptr;

std::string ctimeText(std::time_t when) {
    std::array<char, 32> text{};
    if (::ctime_r(&when, text.data()) == nullptr)
        return "0";
    return text.data();
}

bool statOf(const std::string& path, struct stat& info) {
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

} // namespace

FileManager* FileManager::getInstance() {
    if (g_instance == nullptr)
        g_instance = new FileManager();
    return g_instance;
}

void FileManager::purgeInstance() {
    delete g_instance;
    g_instance = nullptr;
}

bool FileManager::done(bool ok) {
    m_succeeded = ok;
    return ok;
}

bool FileManager::saveFileToPath(const std::string& path, const ByteArray* buffer) {
    if (buffer == nullptr || buffer->wr_ptr() == buffer->base() || path.empty())
        return done(false);
    m_fullPathFileName = path;
    const std::vector<unsigned char> bytes(buffer->base(), buffer->wr_ptr());
    if (!engine::FileUtils::getInstance()->writeFileAtomically(path, bytes)) {
        engine::log("open file = %s failed \n", path.c_str());
        return done(false);
    }
    return done(true);
}

std::unique_ptr<ByteArray> FileManager::readFileFromPath(const std::string& path) {
    m_fullPathFileName = path;
    std::vector<unsigned char> bytes;
    if (path.empty() || !engine::FileUtils::getInstance()->getFileData(path, bytes, kMaxReadBytes)) {
        done(false);
        return nullptr;
    }
    auto buffer = std::make_unique<ByteArray>(static_cast<unsigned int>(bytes.size()));
    buffer->copy(bytes.data(), static_cast<int>(bytes.size()));
    done(true);
    return buffer;
}

bool FileManager::isExistAsFile(const std::string& path) {
    struct stat info {};
    return statOf(path, info) && S_ISREG(info.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

bool FileManager::isExistAsDirectory(const std::string& path) {
    struct stat info {};
    return statOf(path, info) && S_ISDIR(info.st_mode);
}

std::uint64_t FileManager::getFileSize(const std::string& path) {
    struct stat info {};
    if (!statOf(path, info) || !S_ISREG(info.st_mode))
        return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

bool FileManager::removeFile(const std::string& path) {
    return done(isExistAsFile(path) && std::remove(path.c_str()) == 0);
}

std::string FileManager::getCreateTime(const std::string& path) {
    struct stat info {};
    return statOf(path, info) ? ctimeText(info.st_ctime) : "0";
}

std::string FileManager::getModifiedTime(const std::string& path) {
    struct stat info {};
    return statOf(path, info) ? ctimeText(info.st_mtime) : "0";
}
