/*
 * Runs FileManager against a real temporary directory: saving and loading byte buffers, asking
 * about paths, removing files and reading their times. The manager is a singleton that remembers
 * the last path and whether the last operation succeeded, so the fixture renews it along with the
 * directory for each test. Contents travel in a ByteArray, where the stretch from the read pointer
 * to the write pointer is the valid part.
 */
#include "app/FileManager.h"

#include "net/ByteArray.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "file-manager-test-XXXXXX").string();
        // Replaces the six X characters in place; a std::string's data is writable and ends in a
        // zero byte, as mkdtemp requires.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern + "/";
        // Purging before the first use discards an instance that another test in the same process
        // may have left behind.
        FileManager::purgeInstance();
        m_files = FileManager::getInstance();
    }
    void TearDown() override {
        FileManager::purgeInstance();
        fs::remove_all(m_dir);
    }
    // The capacity is one byte more than the content, so a save must go by what was written: 9
    // bytes reach the file from a buffer of 10.
    static std::unique_ptr<ByteArray> bufferOf(const std::string& bytes) {
        auto buffer = std::make_unique<ByteArray>(static_cast<unsigned int>(bytes.size() + 1));
        buffer->copy(bytes.data(), static_cast<int>(bytes.size()));
        return buffer;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string m_dir;
    FileManager* m_files = nullptr;
};

TEST_F(FileManagerTest, SavesWholeAndReadsBack) {
    const std::string path = m_dir + "a.bin";
    // Longer than the new content, so a save that did not truncate would leave a tail of this text
    // behind.
    std::ofstream(path) << "an older and longer text";
    ASSERT_TRUE(m_files->saveFileToPath(path, bufferOf(std::string("new\0bytes", 9)).get()));
    EXPECT_EQ(read(path), std::string("new\0bytes", 9));
    EXPECT_EQ(m_files->getFullPathFileName(), path);
    const std::unique_ptr<ByteArray> back = m_files->readFileFromPath(path);
    ASSERT_NE(back, nullptr);
    // Building the string from two pointers keeps the zero byte in the middle, where a C string
    // would stop.
    EXPECT_EQ(std::string(back->rd_ptr(), back->wr_ptr()), std::string("new\0bytes", 9));
    EXPECT_EQ(m_files->getFileSize(path), 9u);
    EXPECT_TRUE(m_files->lastSucceeded());
}

TEST_F(FileManagerTest, RefusedSavesWriteNothing) {
    const std::string path = m_dir + "a.bin";
    // Has room for 16 bytes but nothing written, and so counts as empty.
    ByteArray empty(16);
    EXPECT_FALSE(m_files->saveFileToPath(path, nullptr));
    EXPECT_FALSE(m_files->saveFileToPath(path, &empty));
    EXPECT_FALSE(m_files->saveFileToPath("", bufferOf("x").get()));
    EXPECT_FALSE(m_files->lastSucceeded());
    EXPECT_FALSE(fs::exists(path));

    // Drops earlier log lines, so a match below can only come from this save.
    engine::clearLogRecord();
    // The parent directories do not exist, and saving does not create them.
    const std::string unwritable = m_dir + "missing/dir/a.bin";
    EXPECT_FALSE(m_files->saveFileToPath(unwritable, bufferOf("x").get()));
    EXPECT_FALSE(m_files->lastSucceeded());
    bool logged = false;
    for (const std::string& line : engine::logRecord())
        logged |= line.find("open file = " + unwritable + " failed") != std::string::npos;
    EXPECT_TRUE(logged);
    // A later success has to clear the failure that the call before it left.
    EXPECT_TRUE(m_files->saveFileToPath(path, bufferOf("x").get()));
    EXPECT_TRUE(m_files->lastSucceeded());
}

TEST_F(FileManagerTest, WhatIsNotThereOrNotAFile) {
    fs::create_directories(m_dir + "sub");
    std::ofstream(m_dir + "f") << "12345";
    struct Case {
        std::string path;
        bool file;
        bool directory;
        std::uint64_t size;
    };
    // A directory has size 0 and cannot be read as a file. Size 0 therefore does not tell a
    // directory from a path that is absent.
    const Case cases[] = {
        {m_dir + "f", true, false, 5},
        {m_dir + "sub", false, true, 0},
        {m_dir + "none", false, false, 0},
        {"", false, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_files->isExistAsFile(c.path), c.file) << c.path;
        EXPECT_EQ(m_files->isExistAsDirectory(c.path), c.directory) << c.path;
        EXPECT_EQ(m_files->getFileSize(c.path), c.size) << c.path;
        EXPECT_EQ(m_files->readFileFromPath(c.path) != nullptr, c.file) << c.path;
    }
    // A missing file yields the text "0", not an empty string.
    EXPECT_EQ(m_files->getCreateTime(m_dir + "none"), "0");
    EXPECT_EQ(m_files->getModifiedTime(m_dir + "none"), "0");
}

TEST_F(FileManagerTest, RemovesOnlyAFileThatIsThere) {
    std::ofstream(m_dir + "f") << "x";
    fs::create_directories(m_dir + "sub");
    EXPECT_TRUE(m_files->removeFile(m_dir + "f"));
    EXPECT_FALSE(fs::exists(m_dir + "f"));
    EXPECT_FALSE(m_files->removeFile(m_dir + "f"));
    // The directory is empty and could be deleted, yet it is refused because it is not a file.
    EXPECT_FALSE(m_files->removeFile(m_dir + "sub"));
    EXPECT_TRUE(fs::exists(m_dir + "sub"));
}

// The modification time, not the last access.
TEST_F(FileManagerTest, TimesAreTheCLibrarysText) {
    const std::string path = m_dir + "f";
    std::ofstream(path) << "x";
    const std::time_t modified = 1700000000;
    fs::last_write_time(path, fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(modified)));
    char text[32];
    // Both sides of the comparison are in local time, so it holds in whatever time zone the test
    // runs.
    ASSERT_NE(::ctime_r(&modified, text), nullptr);
    EXPECT_EQ(m_files->getModifiedTime(path), text);
    const std::string created = m_files->getCreateTime(path);
    EXPECT_NE(created, "0");
    // The creation time cannot be set from here, so only its form is checked: the C library's text
    // ends in a line feed, which the "0" of a missing file lacks.
    EXPECT_EQ(created.back(), '\n');
}

} // namespace
