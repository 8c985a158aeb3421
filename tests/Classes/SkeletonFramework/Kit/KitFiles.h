#pragma once
// Test files for the kit: a fresh package root and writable directory per test, with helpers to
// put packaged files, downloaded copies and fixtures in place. Everything is removed afterwards, and the
// strings map read from them is emptied, so no later test sees this test's texts.

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"

#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test_support {

inline const std::string kResourceFixtures =
    std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/SkeletonFramework/Kit/Resource/fixtures/";
inline const std::string kAssets = std::string(KESTREL_SOURCE_DIR) + "/assets/";

class KitFiles {
public:
    KitFiles() {
        m_base = makeTempDir();
        m_root = m_base + "package/";
        m_writable = m_base + "writable/";
        std::filesystem::create_directories(m_root);
        std::filesystem::create_directories(m_writable);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(m_root);
        files->setWritablePath(m_writable);
        PurgeLocalizedStringCached();
    }
    ~KitFiles() {
        PurgeLocalizedStringCached();
        engine::FileUtils::purge();
        std::error_code ec;
        std::filesystem::remove_all(m_base, ec);
    }
    KitFiles(const KitFiles&) = delete;
    KitFiles& operator=(const KitFiles&) = delete;

    const std::string& root() const { return m_root; }
    const std::string& writable() const { return m_writable; }
    // The directory that holds both, for files that must lie outside either.
    const std::string& base() const { return m_base; }

    void packaged(const std::string& name, const std::string& bytes) const { write(m_root + name, bytes); }
    void downloaded(const std::string& fileName, const std::string& bytes) const {
        write(m_writable + fileName, bytes);
    }
    void packagedFixture(const std::string& name, const std::string& fixture) const {
        write(m_root + name, read(kResourceFixtures + fixture));
    }
    void downloadedFixture(const std::string& fileName, const std::string& fixture) const {
        write(m_writable + fileName, read(kResourceFixtures + fixture));
    }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        EXPECT_TRUE(in.good()) << path;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void write(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    static std::string makeTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kit-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            ADD_FAILURE() << "mkdtemp failed";
        return pattern + "/";
    }

    std::string m_base, m_root, m_writable;
};

} // namespace test_support
