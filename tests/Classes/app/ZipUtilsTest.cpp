/*
 * Runs archive extraction, listing and in-memory reading against real zip files in a throwaway
 * folder, and checks which plain names a download may have. A Python script builds each archive
 * from short arguments, including ones whose headers lie about names or sizes. Every test gets its
 * own folder, with the archive placed inside the destination, so one directory listing shows what
 * was written and whether the archive was deleted. The common rule is that a refused archive stays
 * on disk, is not counted as done and leaves the caller's data unchanged. Running the tests needs
 * python3 and the zip tool on the path.
 */
#include "app/ZipUtils.h"

#include "app/LocalFiles.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Built from the source folder that the build passes in, so the script is found whatever the
// working directory is.
const std::string kMakeZip = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/app/fixtures/make_zip.py";

std::string quote(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every path under dir, relative, sorted.
std::vector<std::string> listTree(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(dir))
        names.push_back(fs::relative(item.path(), dir).string());
    // Directory iteration has no fixed order; without the sort, comparing two listings could fail
    // at random.
    std::sort(names.begin(), names.end());
    return names;
}

class ZipUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "unzip-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer that ends in a zero
        // byte; the finished name is read back from the same buffer.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        m_root = name.data();
        m_dest = m_root / "dest";
        // These folders must exist beforehand: extraction does not create missing ones, and
        // entries such as deep/er/c.txt would fail.
        fs::create_directories(m_dest / "deep" / "er");
        m_zip = (m_dest / "pack_1.zip").string();
    }
    void TearDown() override { fs::remove_all(m_root); }

    // The archive made by Python's zipfile from make_zip.py's arguments.
    void makeZip(const std::vector<std::string>& args) {
        std::string command = "python3 " + quote(kMakeZip) + " " + quote(m_zip);
        for (const std::string& arg : args)
            command += " " + quote(arg);
        // A failed ASSERT in a helper returns from the helper only. The calling test goes on
        // without its archive and may then report further failures.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    // Extracts without a password and with deletion of the archive switched on, so a test that
    // finds the archive still there has shown that failure keeps it. The path is passed with its
    // trailing slash.
    bool unzip(int& done, std::uint64_t cap = kMaxUnzipTotalBytes) {
        return unzipFilesToPath(m_zip, m_dest.string() + "/", done, true, nullptr, nullptr, cap);
    }

    fs::path m_root;
    fs::path m_dest;
    std::string m_zip;
};

TEST_F(ZipUtilsTest, ExtractsInNameOrderAndDeletesTheArchive) {
    makeZip({"b.png=BBB", "a.png=AA", "deep/er/c.txt=C"});
    engine::clearLogRecord();
    int done = 0;
    ASSERT_TRUE(unzip(done));
    // Three entries were written, yet done rises by one: it counts the finished archive, not the
    // files.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(fs::exists(m_zip));
    EXPECT_EQ(readText(m_dest / "a.png"), "AA");
    EXPECT_EQ(readText(m_dest / "b.png"), "BBB");
    EXPECT_EQ(readText(m_dest / "deep/er/c.txt"), "C");
    EXPECT_EQ(listTree(m_dest), (std::vector<std::string>{"a.png", "b.png", "deep", "deep/er", "deep/er/c.txt"}));
}

TEST_F(ZipUtilsTest, ReplacesAnOlderCopyWhole) {
    // The old text is longer than the new one, so writing over it without cutting the file would
    // leave a visible tail.
    std::ofstream(m_dest / "a.png") << "old old old";
    makeZip({"a.png=new"});
    int done = 0;
    ASSERT_TRUE(unzip(done));
    EXPECT_EQ(readText(m_dest / "a.png"), "new");
}

// Only a part that is exactly ".." climbs; names that begin with dots are ordinary files.
TEST_F(ZipUtilsTest, NamesStartingWithDotsStayInside) {
    makeZip({"..(x=A", "deep/..b=B"});
    int done = 0;
    ASSERT_TRUE(unzip(done));
    EXPECT_EQ(readText(m_dest / "..(x"), "A");
    EXPECT_EQ(readText(m_dest / "deep/..b"), "B");
}

TEST_F(ZipUtilsTest, AnEntryInAMissingFolderStopsTheExtraction) {
    // The name ending in a slash is a folder entry. Since dest/img does not exist, the work stops
    // there, before z.png, which sorts last.
    makeZip({"img/=", "img/a.png=A", "z.png=Z"});
    int done = 0;
    EXPECT_FALSE(unzip(done));
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(fs::exists(m_zip));
    EXPECT_FALSE(fs::exists(m_dest / "img"));
    // Nothing after the failed entry is written either.
    EXPECT_FALSE(fs::exists(m_dest / "z.png"));
}

TEST_F(ZipUtilsTest, AMissingOrDamagedArchiveFails) {
    int done = 0;
    EXPECT_FALSE(unzip(done));
    // The first four bytes are the signature of a zip entry, so a check of the signature alone
    // would accept this file. The space after \x04 also ends the hex escape.
    std::ofstream(m_zip) << "PK\x03\x04 not really an archive";
    EXPECT_FALSE(unzip(done));
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(fs::exists(m_zip));
}

// One archive that must be refused: the label becomes part of the test's name, args go to the
// script after the harmless entry, and cap is the limit on unpacked bytes.
struct HostileCase {
    const char* label;
    std::vector<std::string> args;
    std::uint64_t cap;
};

class HostileArchive : public ZipUtilsTest, public ::testing::WithParamInterface<HostileCase> {};

// Each archive also holds a harmless entry sorted first, so "nothing written" is checked for real.
TEST_P(HostileArchive, IsRefusedWithNothingWrittenOutside) {
    const HostileCase& c = GetParam();
    std::vector<std::string> args = {"0first.png=ok"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    makeZip(args);
    // Taken after the archive is made and from m_root, one level above the destination, so a file
    // that climbs out of dest shows up as a difference.
    const std::vector<std::string> before = listTree(m_root);
    int done = 0;
    EXPECT_FALSE(unzip(done, c.cap));
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(fs::exists(m_zip));
    std::vector<std::string> after = listTree(m_root);
    // A size lie or a bomb is found while writing; the entry before it is then already in place.
    std::erase(after, "dest/0first.png");
    EXPECT_EQ(after, before);
    EXPECT_FALSE(fs::exists(m_root / "x"));
    // An absolute name would land outside m_root, where the listings cannot see it, so it is
    // checked separately. This expects the machine to have no /abs of its own.
    EXPECT_FALSE(fs::exists("/abs"));
}

// Read into memory, the same archives are refused before the caller's map changes.
TEST_P(HostileArchive, IsRefusedInMemoryWithTheMapUnchanged) {
    const HostileCase& c = GetParam();
    std::vector<std::string> args = {"0first.png=ok"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    makeZip(args);
    std::map<std::string, std::string> contents = {{"mine", "kept"}};
    // Deletion is requested here as well, yet the archive must survive, because only a successful
    // read removes it.
    EXPECT_FALSE(getZipFileDatas(m_zip, contents, nullptr, true, nullptr, c.cap));
    EXPECT_EQ(contents, (std::map<std::string, std::string>{{"mine", "kept"}}));
    EXPECT_TRUE(fs::exists(m_zip));
}

// Each row runs through both tests above. --local-name gives an entry a different name in its
// local header, and --declare a size that differs from its bytes. In "climbing", deep/.. returns
// to dest and the next .. leaves it, so x would land in m_root. "declaredAboveCap" holds 2,000,000
// real zeros under its own cap of 1,000,000. The labels must be unique and made of letters and
// digits, as they end up in test names.
INSTANTIATE_TEST_SUITE_P(
    Names, HostileArchive,
    ::testing::Values(
        HostileCase{"parent", {"../x=evil"}, kMaxUnzipTotalBytes},
        HostileCase{"absolute", {"/abs=evil"}, kMaxUnzipTotalBytes},
        HostileCase{"climbing", {"deep/../../x=evil"}, kMaxUnzipTotalBytes},
        HostileCase{"backslash", {"..\\x=evil"}, kMaxUnzipTotalBytes},
        HostileCase{"dotPart", {"deep/./a=evil"}, kMaxUnzipTotalBytes},
        HostileCase{"localFile", {"version.bin=evil"}, kMaxUnzipTotalBytes},
        // The central directory's name is harmless, the local header's climbs out.
        HostileCase{"localHeaderClimbs", {"..(x=evil", "--local-name", "..(x=../x"}, kMaxUnzipTotalBytes},
        HostileCase{"localHeaderDiffers", {"a.png=evil", "--local-name", "a.png=b.png"}, kMaxUnzipTotalBytes},
        HostileCase{"localFileInFolder", {"deep/loginsrv.bin=evil"}, kMaxUnzipTotalBytes},
        HostileCase{"tempFile", {".kestrel-tmp-1-1=evil"}, kMaxUnzipTotalBytes},
        HostileCase{"sizeAboveBytes", {"a.png=short", "--declare", "a.png=1000000"}, kMaxUnzipTotalBytes},
        HostileCase{"sizeBelowBytes", {"a.png=much longer text", "--declare", "a.png=3"}, kMaxUnzipTotalBytes},
        HostileCase{"declaredAboveCap", {"--zeros", "z.bin=2000000"}, 1000000},
        HostileCase{"hugeDeclared", {"a.png=x", "--declare", "a.png=4000000000"}, kMaxUnzipTotalBytes}),
    [](const auto& info) { return std::string(info.param.label); });

// A real bomb above the default cap: refused before a byte of it is written.
TEST_F(ZipUtilsTest, AZipBombAboveTheCapIsRefused) {
    makeZip({"--zeros", "bomb.bin=600000000"});
    // Confirms that the 600,000,000 zeros really shrank to under 10 MiB; a look at the archive's
    // own size would not reveal what it unpacks to.
    EXPECT_LT(fs::file_size(m_zip), 10u * 1024 * 1024);
    int done = 0;
    EXPECT_FALSE(unzip(done));
    EXPECT_FALSE(fs::exists(m_dest / "bomb.bin"));
}

TEST_F(ZipUtilsTest, ListsTheNamesInOrderAfterWhatWasThere) {
    makeZip({"b.png=B", "img/=", "a.png=A", "img/c.png=C", "empty.txt="});
    // The name already present stays first although it would sort last: new names are sorted among
    // themselves and appended. Folder entries and empty files are listed too.
    std::vector<std::string> names = {"zz-earlier"};
    getUnzipFilesList(m_zip, names, nullptr);
    EXPECT_EQ(names, (std::vector<std::string>{"zz-earlier", "a.png", "b.png", "empty.txt", "img/", "img/c.png"}));
    std::vector<std::string> inFolder;
    getUnzipFilesList(m_zip, inFolder, "img/");
    EXPECT_EQ(inFolder, (std::vector<std::string>{"img/", "img/c.png"}));
    EXPECT_TRUE(fs::exists(m_zip));
}

TEST_F(ZipUtilsTest, ARefusedOrMissingArchiveListsNothing) {
    std::vector<std::string> names;
    getUnzipFilesList(m_zip, names, nullptr);
    // a.png alone would be fine, but one bad name refuses the whole archive, so not even a.png is
    // listed.
    makeZip({"a.png=A", "../x=evil"});
    getUnzipFilesList(m_zip, names, nullptr);
    EXPECT_TRUE(names.empty());
}

TEST_F(ZipUtilsTest, ReadsTheFilledEntriesIntoMemory) {
    makeZip({"b.png=BBB", "img/=", "a.png=AA", "img/c.png=C", "empty.txt="});
    // The key already in the map wins: a.png keeps "mine" instead of "AA". Of the five entries
    // only b.png and img/c.png are added, because folders and empty files are skipped.
    std::map<std::string, std::string> contents = {{"a.png", "mine"}};
    ASSERT_TRUE(getZipFileDatas(m_zip, contents, nullptr, false, nullptr));
    EXPECT_EQ(contents, (std::map<std::string, std::string>{{"a.png", "mine"}, {"b.png", "BBB"}, {"img/c.png", "C"}}));
    EXPECT_TRUE(fs::exists(m_zip));

    std::map<std::string, std::string> inFolder;
    // The last argument keeps only names that begin with img/, and true asks for deletion after a
    // successful read, which the call above had switched off.
    ASSERT_TRUE(getZipFileDatas(m_zip, inFolder, nullptr, true, "img/"));
    EXPECT_EQ(inFolder, (std::map<std::string, std::string>{{"img/c.png", "C"}}));
    EXPECT_FALSE(fs::exists(m_zip));
    // Nothing was unpacked on the way.
    EXPECT_EQ(listTree(m_dest), (std::vector<std::string>{"deep", "deep/er"}));
}

TEST_F(ZipUtilsTest, AMissingOrDamagedArchiveReadsNothing) {
    std::map<std::string, std::string> contents;
    EXPECT_FALSE(getZipFileDatas(m_zip, contents, nullptr, true, nullptr));
    std::ofstream(m_zip) << "PK\x03\x04 not really an archive";
    EXPECT_FALSE(getZipFileDatas(m_zip, contents, nullptr, true, nullptr));
    EXPECT_TRUE(contents.empty());
    EXPECT_TRUE(fs::exists(m_zip));
}

// Below the unpacking cap, above what is held in memory: refused from the declared sizes.
TEST_F(ZipUtilsTest, AnArchiveAboveTheMemoryCapIsNotRead) {
    makeZip({"--zeros", "big.bin=70000000"});
    // Makes sure the size is within the unpacking cap; otherwise the refusal below could come from
    // that limit and would prove nothing about the one for memory.
    ASSERT_LT(70000000u, kMaxUnzipTotalBytes);
    std::map<std::string, std::string> contents;
    EXPECT_FALSE(getZipFileDatas(m_zip, contents, nullptr, true, nullptr));
    EXPECT_TRUE(contents.empty());
    EXPECT_TRUE(fs::exists(m_zip));
}

// Debian's minizip has no decryption: an encrypted archive, with or without its password, is refused
// whole instead of yielding its ciphertext.
TEST_F(ZipUtilsTest, AnEncryptedArchiveIsRefused) {
    // Kept outside dest, so that the plain a.png cannot be mistaken for an extracted one. The
    // command changes into this folder first so that the entry is named a.png with no path before
    // it.
    const fs::path source = m_root / "source";
    fs::create_directories(source);
    std::ofstream(source / "a.png") << "secret bytes";
    const std::string command = "cd " + quote(source.string()) + " && zip -q -P letmein " + quote(m_zip) + " a.png";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The cast gives both elements the same type; a bare nullptr beside a string literal would not
    // compile in this list.
    for (const char* password : {static_cast<const char*>(nullptr), "letmein"}) {
        std::map<std::string, std::string> contents;
        EXPECT_FALSE(getZipFileDatas(m_zip, contents, password, true, nullptr));
        EXPECT_TRUE(contents.empty());
        int done = 0;
        EXPECT_FALSE(unzipFilesToPath(m_zip, m_dest.string() + "/", done, true, password, nullptr));
        EXPECT_FALSE(fs::exists(m_dest / "a.png"));
    }
    // Four calls asked for deletion, two for each password, and all were refused, so the archive
    // is still here.
    EXPECT_TRUE(fs::exists(m_zip));
}

TEST(LocalFiles, DownloadNames) {
    struct Case {
        const char* name;
        bool plain;
    };
    // Besides path separators, a leading dot, spaces and non-ASCII letters, the list refuses some
    // names made of ordinary characters, such as version.bin and secret.key. Being well formed is
    // therefore not enough for a name to pass.
    const Case cases[] = {
        {"a_1.png", true},      {"ui@2x-3.zip", true}, {"config.plist", true},  {"", false},
        {".hidden", false},     {"..", false},         {"a/b.png", false},      {"a b.png", false},
        {"version.bin", false}, {"troop.bin", false},  {"loginsrv.bin", false}, {"secret.key", false},
        {"a\\b", false},        {"名.png", false},     {"a%2f.png", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isPlainDownloadName(c.name), c.plain) << c.name;
    // The length 3 keeps the zero byte inside the string. Built from the literal alone, the string
    // would end there and the check would see just "a".
    EXPECT_FALSE(isPlainDownloadName(std::string("a\0b", 3)));
}

} // namespace
