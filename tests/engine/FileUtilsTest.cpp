#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::purge();
        std::string pattern = (fs::temp_directory_path() / "fileutils-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern + "/";
        fu()->setResourceRoot(m_dir);
    }
    void TearDown() override {
        FileUtils::purge();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    static FileUtils* fu() { return FileUtils::getInstance(); }

    void put(const std::string& relative, const std::string& content) {
        fs::path path = fs::path(m_dir) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static std::set<std::string> listing(const std::string& dir) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::string m_dir;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    put("iphonehd/both.png", "hd");
    put("both.png", "sd");
    put("rootonly.png", "sd");
    put("iphonehd/hdonly.png", "hd");
    put("extra/extraonly.png", "x");
    put("extra/shared.png", "x");
    put("iphonehd/shared.png", "hd");
    put("iphonehd/ui/button.png", "hd");
    fu()->setSearchPaths({"iphonehd", "extra"});

    struct Case {
        const char* name;
        const char* expected; // relative to the root; null: the name comes back unchanged
    } cases[] = {
        {"both.png", "iphonehd/both.png"},
        {"rootonly.png", "rootonly.png"},
        {"hdonly.png", "iphonehd/hdonly.png"},
        {"extraonly.png", "extra/extraonly.png"},
        {"shared.png", "iphonehd/shared.png"},
        {"ui/button.png", "iphonehd/ui/button.png"},
        {"missing.png", nullptr},
        {"iphonehd", nullptr},
    };
    for (const auto& c : cases) {
        std::string expected = c.expected ? m_dir + c.expected : c.name;
        EXPECT_EQ(fu()->fullPathForFilename(c.name), expected) << c.name;
    }
}

TEST_F(FileUtilsTest, RootIsSearchedLastWhateverTheList) {
    put("both.png", "sd");
    put("iphonehd/both.png", "hd");
    put("extra/both.png", "x");
    fu()->setSearchPaths({"", "iphonehd"});
    EXPECT_EQ(fu()->getSearchPaths(), std::vector<std::string>{"iphonehd/"});
    EXPECT_EQ(fu()->fullPathForFilename("both.png"), m_dir + "iphonehd/both.png");

    fu()->setSearchPaths({"extra"});
    fu()->addSearchPath("iphonehd");
    EXPECT_EQ(fu()->fullPathForFilename("both.png"), m_dir + "extra/both.png");
    EXPECT_EQ(fu()->getSearchPaths(), (std::vector<std::string>{"extra/", "iphonehd/"}));

    fu()->setSearchPaths({});
    EXPECT_EQ(fu()->fullPathForFilename("both.png"), m_dir + "both.png");
}

TEST_F(FileUtilsTest, AbsoluteNamesAndSearchPathsAreUsedAsGiven) {
    put("downloads/card.png", "new");
    put("card.png", "old");
    EXPECT_EQ(fu()->fullPathForFilename("/no/such/file.png"), "/no/such/file.png");
    EXPECT_EQ(fu()->fullPathForFilename(m_dir + "card.png"), m_dir + "card.png");

    fu()->setSearchPaths({m_dir + "downloads"});
    EXPECT_EQ(fu()->fullPathForFilename("card.png"), m_dir + "downloads/card.png");
    EXPECT_TRUE(FileUtils::isAbsolutePath("/a"));
    EXPECT_FALSE(FileUtils::isAbsolutePath("a/b"));
    EXPECT_FALSE(FileUtils::isAbsolutePath(""));
}

TEST_F(FileUtilsTest, RelativeRootIsMadeAbsolute) {
    fu()->setResourceRoot("assets");
    EXPECT_EQ(fu()->getResourceRoot(), fs::current_path().string() + "/assets/");
    FileUtils::purge();
    EXPECT_EQ(fu()->getResourceRoot(), fs::current_path().string() + "/");
}

TEST_F(FileUtilsTest, HitsAreCachedUntilPurgedAndMissesAreNot) {
    put("iphonehd/a.png", "hd");
    put("a.png", "sd");
    fu()->setSearchPaths({"iphonehd"});
    ASSERT_EQ(fu()->fullPathForFilename("a.png"), m_dir + "iphonehd/a.png");

    fs::remove(m_dir + "iphonehd/a.png");
    EXPECT_EQ(fu()->fullPathForFilename("a.png"), m_dir + "iphonehd/a.png");
    fu()->purgeCachedEntries();
    EXPECT_EQ(fu()->fullPathForFilename("a.png"), m_dir + "a.png");

    EXPECT_EQ(fu()->fullPathForFilename("late.png"), "late.png");
    put("iphonehd/late.png", "hd");
    EXPECT_EQ(fu()->fullPathForFilename("late.png"), m_dir + "iphonehd/late.png");

    // A change of search paths or root must not serve answers from the old settings.
    put("other/a.png", "o");
    fu()->setSearchPaths({"other"});
    EXPECT_EQ(fu()->fullPathForFilename("a.png"), m_dir + "other/a.png");
    fu()->setResourceRoot(m_dir + "other");
    EXPECT_EQ(fu()->fullPathForFilename("a.png"), m_dir + "other/a.png");
    EXPECT_EQ(fu()->fullPathForFilename("late.png"), "late.png");
}

TEST_F(FileUtilsTest, RememberedMissesStayUntilPurgedAndPurgeStopsRemembering) {
    fu()->setRememberMisses(true);
    EXPECT_EQ(fu()->fullPathForFilename("late.png"), "late.png");
    put("late.png", "sd");
    EXPECT_EQ(fu()->fullPathForFilename("late.png"), "late.png");
    EXPECT_FALSE(fu()->isFileExist("late.png"));
    fu()->purgeCachedEntries();
    EXPECT_EQ(fu()->fullPathForFilename("late.png"), m_dir + "late.png");

    // Absolute names are never remembered: downloads land in the writable directory by other writers.
    EXPECT_FALSE(fu()->isFileExist(m_dir + "abs.png"));
    put("abs.png", "x");
    EXPECT_TRUE(fu()->isFileExist(m_dir + "abs.png"));

    FileUtils::purge();
    fu()->setResourceRoot(m_dir);
    EXPECT_EQ(fu()->fullPathForFilename("later.png"), "later.png");
    put("later.png", "sd");
    EXPECT_EQ(fu()->fullPathForFilename("later.png"), m_dir + "later.png");
}

// A remembered miss must never hide a file that appeared through the engine or a new setting.
TEST_F(FileUtilsTest, RememberedMissesGoWhenAFileMayHaveAppeared) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string found; // relative to the root
    } cases[] = {
        {"an atomic write into a search path",
         [this] { ASSERT_TRUE(fu()->writeFileAtomically(m_dir + "iphonehd/late.png", std::string("hd"))); },
         "iphonehd/late.png"},
        {"a write elsewhere",
         [this] {
             put("iphonehd/late.png", "hd");
             fu()->setWritablePath(m_dir + "save");
             ASSERT_TRUE(fu()->writeFileAtomically("save.dat", std::string("x")));
         },
         "iphonehd/late.png"},
        {"new search paths",
         [this] {
             put("extra/late.png", "x");
             fu()->setSearchPaths({"extra"});
         },
         "extra/late.png"},
        {"an added search path",
         [this] {
             put("extra/late.png", "x");
             fu()->addSearchPath("extra");
         },
         "extra/late.png"},
        {"a new root",
         [this] {
             put("other/late.png", "o");
             fu()->setResourceRoot(m_dir + "other");
         },
         "other/late.png"},
    };
    fu()->setRememberMisses(true);
    for (const auto& c : cases) {
        fu()->setResourceRoot(m_dir);
        fu()->setSearchPaths({"iphonehd"});
        fs::remove_all(m_dir + "iphonehd");
        fs::remove_all(m_dir + "extra");
        fs::remove_all(m_dir + "other");
        fs::create_directories(m_dir + "iphonehd");
        ASSERT_EQ(fu()->fullPathForFilename("late.png"), "late.png") << c.what;
        c.change();
        EXPECT_EQ(fu()->fullPathForFilename("late.png"), m_dir + c.found) << c.what;
    }
}

// Only a process where nothing else writes files asks for this; a write through the engine still counts.
TEST_F(FileUtilsTest, RememberedAbsoluteMissesStayUntilAWriteOrPurge) {
    fu()->setRememberAbsoluteMisses(true);
    fu()->setWritablePath(m_dir + "save");
    EXPECT_FALSE(fu()->isFileExist(m_dir + "abs.png"));
    put("abs.png", "x");
    EXPECT_FALSE(fu()->isFileExist(m_dir + "abs.png")) << "remembered";
    EXPECT_EQ(fu()->fullPathForFilename("abs.png"), m_dir + "abs.png") << "relative names are not held by it";

    ASSERT_TRUE(fu()->writeFileAtomically("save.dat", std::string("x")));
    EXPECT_TRUE(fu()->isFileExist(m_dir + "abs.png"));
    EXPECT_FALSE(fu()->isFileExist(m_dir + "late.png"));
    put("late.png", "x");
    fu()->purgeCachedEntries();
    EXPECT_TRUE(fu()->isFileExist(m_dir + "late.png"));

    FileUtils::purge();
    EXPECT_FALSE(fu()->isFileExist(m_dir + "later.png"));
    put("later.png", "x");
    EXPECT_TRUE(fu()->isFileExist(m_dir + "later.png")) << "off again after purge";
}

// Missing names may come from the server, so the record of misses stays bounded.
TEST_F(FileUtilsTest, ManyMissesAreNotAllKept) {
    fu()->setRememberMisses(true);
    ASSERT_EQ(fu()->fullPathForFilename("first.png"), "first.png");
    put("first.png", "late");
    for (int i = 0; i < 5000; ++i)
        fu()->fullPathForFilename("missing-" + std::to_string(i) + ".png");
    EXPECT_EQ(fu()->fullPathForFilename("first.png"), m_dir + "first.png");
}

TEST_F(FileUtilsTest, IsFileExistResolvesAndWantsARegularFile) {
    put("iphonehd/hd.png", "hd");
    put("sd.png", "sd");
    fu()->setSearchPaths({"iphonehd"});
    struct Case {
        std::string path;
        bool exists;
    } cases[] = {
        {"hd.png", true},        {"sd.png", true},    {m_dir + "sd.png", true}, {"missing.png", false},
        {m_dir + "nope", false}, {"iphonehd", false}, {m_dir, false},           {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fu()->isFileExist(c.path), c.exists) << c.path;
}

TEST_F(FileUtilsTest, GetFileDataReadsWholeFilesOrNothing) {
    std::string binary("a\0b\xff\n", 5);
    put("iphonehd/bin.dat", binary);
    put("empty.dat", "");
    fu()->setSearchPaths({"iphonehd"});

    std::vector<unsigned char> out{9, 9};
    ASSERT_TRUE(fu()->getFileData("bin.dat", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), binary);
    EXPECT_TRUE(fu()->getFileData(m_dir + "empty.dat", out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(fu()->getStringFromFile("bin.dat"), binary);

    for (const std::string& bad : {std::string("missing.dat"), std::string("iphonehd"), m_dir, std::string()}) {
        out = {9, 9};
        EXPECT_FALSE(fu()->getFileData(bad, out)) << bad;
        EXPECT_TRUE(out.empty()) << bad;
        EXPECT_EQ(fu()->getStringFromFile(bad), "") << bad;
    }

    out = {9};
    EXPECT_FALSE(fu()->getFileData("bin.dat", out, 4));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(fu()->getFileData("bin.dat", out, 5));
}

// Only the root and the search paths hold resource files, wherever the process runs.
TEST_F(FileUtilsTest, GetFileDataNeverReadsARelativeNameFromTheWorkingDirectory) {
    const std::string stray = "fileutils-stray-" + std::to_string(::getpid()) + ".dat";
    ASSERT_NE(fs::current_path().string() + "/", m_dir);
    std::ofstream(stray, std::ios::binary) << "stray";
    std::vector<unsigned char> out{9};
    const bool read = fu()->getFileData(stray, out);
    std::error_code ec;
    fs::remove(stray, ec);
    EXPECT_FALSE(read);
    EXPECT_TRUE(out.empty());
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndExists) {
    std::string byDefault = fu()->getWritablePath();
    ASSERT_FALSE(byDefault.empty());
    EXPECT_EQ(byDefault.back(), '/');
    EXPECT_TRUE(fs::is_directory(byDefault));
    EXPECT_EQ(fu()->getWritablePath(), byDefault);

    fu()->setWritablePath(m_dir + "save");
    EXPECT_EQ(fu()->getWritablePath(), m_dir + "save/");
    EXPECT_TRUE(fs::is_directory(m_dir + "save"));
    fu()->setWritablePath(m_dir + "save2/");
    EXPECT_EQ(fu()->getWritablePath(), m_dir + "save2/");

    FileUtils::purge();
    EXPECT_EQ(fu()->getWritablePath(), byDefault);
}

TEST_F(FileUtilsTest, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    put("save/user.dat", "old contents that are longer");
    std::string target = m_dir + "save/user.dat";
    std::vector<unsigned char> bytes{'n', 0, 'w'};
    ASSERT_TRUE(fu()->writeFileAtomically(target, bytes));
    EXPECT_EQ(read(target), std::string("n\0w", 3));
    EXPECT_EQ(listing(m_dir + "save"), std::set<std::string>{"user.dat"});

    ASSERT_TRUE(fu()->writeFileAtomically(target, std::string()));
    EXPECT_EQ(read(target), "");

    fu()->setWritablePath(m_dir + "save");
    ASSERT_TRUE(fu()->writeFileAtomically("settings.plist", std::string("text")));
    EXPECT_EQ(read(m_dir + "save/settings.plist"), "text");
    EXPECT_EQ(listing(m_dir + "save"), (std::set<std::string>{"settings.plist", "user.dat"}));
}

TEST_F(FileUtilsTest, FailedWriteReturnsFalseAndKeepsWhatWasThere) {
    put("save/user.dat", "old");
    put("save/folder/inside.dat", "inside");
    struct Case {
        std::string target;
        std::string parent; // must be left exactly as it was
    } cases[] = {
        {m_dir + "missing/dir/user.dat", m_dir},
        {m_dir + "save/user.dat/child.dat", m_dir + "save"},
        {m_dir + "save/folder", m_dir + "save"},
        {m_dir + "save/", m_dir + "save"},
    };
    for (const auto& c : cases) {
        std::set<std::string> before = listing(c.parent);
        EXPECT_FALSE(fu()->writeFileAtomically(c.target, std::string("new"))) << c.target;
        EXPECT_EQ(listing(c.parent), before) << c.target;
        EXPECT_EQ(read(m_dir + "save/user.dat"), "old") << c.target;
        EXPECT_EQ(read(m_dir + "save/folder/inside.dat"), "inside") << c.target;
    }
}

// Runs in a death-test child: a file size limit makes the write fail half way, as a full disk would.
int writeCutShort(const std::string& dir) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 16;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    bool wrote = FileUtils::getInstance()->writeFileAtomically(dir + "/user.dat", std::string(1000, 'n'));
    std::ifstream in(dir + "/user.dat");
    std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bool alone = std::distance(fs::directory_iterator(dir), fs::directory_iterator()) == 1;
    return !wrote && old == "old" && alone ? 0 : 1;
}

TEST_F(FileUtilsTest, WriteCutShortKeepsOldFileAndRemovesTemporary) {
    put("save/user.dat", "old");
    EXPECT_EXIT(std::_Exit(writeCutShort(m_dir + "save")), ::testing::ExitedWithCode(0), "");
}

TEST_F(FileUtilsTest, ReadersNeverSeeAHalfWrittenFile) {
    std::string target = m_dir + "shared.dat";
    const std::size_t size = 256 * 1024;
    ASSERT_TRUE(fu()->writeFileAtomically(target, std::string(size, 'a')));
    std::atomic<bool> done{false};
    std::vector<std::thread> writers;
    for (char letter : {'b', 'c', 'd'}) {
        writers.emplace_back([&, letter] {
            for (int i = 0; i < 10; ++i)
                EXPECT_TRUE(fu()->writeFileAtomically(target, std::string(size, letter)));
        });
    }
    std::thread stopper([&] {
        for (auto& w : writers)
            w.join();
        done = true;
    });
    int reads = 0;
    while (!done || reads < 10) {
        std::string text = fu()->getStringFromFile(target);
        bool whole = text.size() == size && text.find_first_not_of(text[0]) == std::string::npos;
        EXPECT_TRUE(whole) << "read " << text.size() << " bytes";
        if (!whole)
            break;
        ++reads;
    }
    stopper.join();
    EXPECT_EQ(listing(m_dir), std::set<std::string>{"shared.dat"});
}

TEST_F(FileUtilsTest, LookupsStayConsistentWhileSettingsChange) {
    put("iphonehd/a.png", "hd");
    put("a.png", "sd");
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done) {
            std::string path = fu()->fullPathForFilename("a.png");
            EXPECT_TRUE(path == m_dir + "a.png" || path == m_dir + "iphonehd/a.png") << path;
        }
    });
    for (int i = 0; i < 200; ++i) {
        fu()->setSearchPaths(i % 2 ? std::vector<std::string>{"iphonehd"} : std::vector<std::string>{});
        EXPECT_EQ(fu()->fullPathForFilename("a.png"), m_dir + (i % 2 ? "iphonehd/a.png" : "a.png"));
    }
    done = true;
    reader.join();
}

TEST_F(FileUtilsTest, LanguageDefaultsToChineseAndCanBeSet) {
    EXPECT_EQ(engine::getCurrentLanguage(), engine::LanguageType::CHINESE);
    engine::setCurrentLanguage(engine::LanguageType::ENGLISH);
    EXPECT_EQ(engine::getCurrentLanguage(), engine::LanguageType::ENGLISH);
    EXPECT_EQ(fu()->getCurrentLanguage(), engine::LanguageType::ENGLISH);
    fu()->setCurrentLanguage(engine::LanguageType::ARABIC);
    EXPECT_EQ(engine::getCurrentLanguage(), engine::LanguageType::ARABIC);
    FileUtils::purge();
    EXPECT_EQ(engine::getCurrentLanguage(), engine::LanguageType::CHINESE);
}

} // namespace
