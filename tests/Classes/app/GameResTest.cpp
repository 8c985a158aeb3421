/*
 * Checks how GameRes saves and loads two small binary files, a login record and a list of troop
 * ids, in a temporary directory made for each test. Expected bytes are built by hand: clearImage
 * writes a record in file order with the password unsealed, and kFileFields copies the same fields
 * in the same order, so one index means the same field in both. Tests save or plant a file, read
 * it back, and compare records, raw bytes and recorded log lines. GameRes and FileUtils are shared
 * singletons, so the fixture sets the writable path first and purges both afterwards.
 */
#include "app/GameRes.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "app/SecretBox.h"
#include "net/ByteArray.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

constexpr const char* kLoginFile = "loginsrv.bin";
constexpr const char* kTroopFile = "troop.bin";

// Gives a test its own directory as the engine's writable path, so that neither saved files nor
// the password key of one test can reach the next.
class GameResFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gameres-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated
        // copy of the pattern.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        // The trailing slash belongs to m_dir because path() joins by plain concatenation.
        m_dir = std::string(name.data()) + "/";
        engine::FileUtils::getInstance()->setWritablePath(m_dir);
        // Recorded log lines outlive a test; without this a search could match a line from an
        // earlier one.
        engine::clearLogRecord();
    }
    void TearDown() override {
        GameRes::purgeInstance();
        engine::FileUtils::purge();
        // With an error_code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    GameRes* res() { return GameRes::getInstance(); }
    std::string path(const std::string& name) const { return m_dir + name; }

    // Reads from m_dir whatever the engine's writable path is at that moment. A missing file gives
    // an empty result, so a test that must tell missing from empty needs another check.
    Bytes fileBytes(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Truncates first, so empty bytes leave a file of length zero in place of the old content.
    void writeBytes(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    bool fileHolds(const std::string& name, const std::string& text) const {
        const Bytes bytes = fileBytes(name);
        return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
    }
    static bool anyLogLineHolds(const std::string& text) { return engine::logContains(text); }

    std::string m_dir;
};

// Copies what has been written so far, from the start of the buffer to the write pointer.
Bytes written(const ByteArray& buffer) {
    return Bytes(buffer.base(), buffer.wr_ptr());
}

// A record with no field at its default, to catch a field that is dropped or swapped.
Loginsrv everyFieldSet() {
    Loginsrv r;
    // This id and playerId need all 64 bits, so a value cut to 32 bits on its way to the file
    // would not compare equal.
    r.areaId = std::numeric_limits<std::int64_t>::min() + 7;
    r.port = -8080;
    r.zoneLabel = "S12";
    r.serverName = "烈焰一区";
    r.serverAddress = "10.0.0.7";
    r.clientVersion = "1.2.3";
    // Four different bytes, so a reversed byte order would come back as 0x04030201.
    r.resVersion = 0x01020304;
    r.account = "player_one";
    r.password = "pa55word";
    r.loggedIn = true;
    r.playerId = 0x7FFFFFFFFFFFFFF0;
    r.spare = -1;
    // A loaded record has music and sound on by default, so only false proves that they are
    // stored.
    r.music = false;
    r.sound = false;
    r.guideStep = 12;
    return r;
}

// The file's fields in file order; each copies one field of a record into another.
const std::vector<std::function<void(Loginsrv&, const Loginsrv&)>> kFileFields = {
    [](Loginsrv& d, const Loginsrv& s) { d.areaId = s.areaId; },
    [](Loginsrv& d, const Loginsrv& s) { d.port = s.port; },
    [](Loginsrv& d, const Loginsrv& s) { d.serverAddress = s.serverAddress; },
    [](Loginsrv& d, const Loginsrv& s) { d.zoneLabel = s.zoneLabel; },
    [](Loginsrv& d, const Loginsrv& s) { d.serverName = s.serverName; },
    [](Loginsrv& d, const Loginsrv& s) { d.clientVersion = s.clientVersion; },
    [](Loginsrv& d, const Loginsrv& s) { d.resVersion = s.resVersion; },
    [](Loginsrv& d, const Loginsrv& s) { d.account = s.account; },
    [](Loginsrv& d, const Loginsrv& s) { d.password = s.password; },
    [](Loginsrv& d, const Loginsrv& s) { d.playerId = s.playerId; },
    [](Loginsrv& d, const Loginsrv& s) { d.spare = s.spare; },
    [](Loginsrv& d, const Loginsrv& s) { d.loggedIn = s.loggedIn; },
    [](Loginsrv& d, const Loginsrv& s) { d.music = s.music; },
    [](Loginsrv& d, const Loginsrv& s) { d.sound = s.sound; },
    [](Loginsrv& d, const Loginsrv& s) { d.guideStep = s.guideStep; },
};

// The file image written field by field, with the password as given (no sealing); ends[i] is the
// offset just past field i.
Bytes clearImage(const Loginsrv& r, std::vector<std::size_t>* ends = nullptr) {
    ByteArray b(0);
    // The address comes before the zone label and the server name here. Keep this order equal to
    // that of kFileFields, as the truncation test uses one index for both.
    const std::vector<std::function<void()>> writes = {
        [&] { b.write_int64(r.areaId); },
        [&] { b.write_short(r.port); },
        [&] { b.write_string(r.serverAddress); },
        [&] { b.write_string(r.zoneLabel); },
        [&] { b.write_string(r.serverName); },
        [&] { b.write_string(r.clientVersion); },
        [&] { b.write_int(r.resVersion); },
        [&] { b.write_string(r.account); },
        [&] { b.write_string(r.password); },
        [&] { b.write_int64(r.playerId); },
        [&] { b.write_int(r.spare); },
        [&] { b.write_bool(r.loggedIn); },
        [&] { b.write_bool(r.music); },
        [&] { b.write_bool(r.sound); },
        [&] { b.write_short(r.guideStep); },
    };
    for (const auto& write : writes) {
        write();
        // For everyFieldSet() the first ends are 8 after the 64-bit id, 10 after the short, and 20
        // after the address, whose 8 characters follow a two-byte length.
        if (ends)
            ends->push_back(static_cast<std::size_t>(b.wr_ptr() - b.base()));
    }
    return written(b);
}

// ---- loginsrv.bin ----

TEST_F(GameResFiles, LoginsrvMissingOrEmptyFileGivesTheDefaults) {
    // The round without a file must come first, since the second round leaves an empty one behind.
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty file" : "no file");
        if (empty)
            writeBytes(kLoginFile, {});
        const Loginsrv r = res()->getLoginsrv(kLoginFile);
        EXPECT_EQ(r.areaId, 0);
        EXPECT_EQ(r.port, 0);
        EXPECT_EQ(r.serverAddress, "0");
        EXPECT_EQ(r.zoneLabel, "1");
        EXPECT_EQ(r.serverName, "SelectTheServer");
        EXPECT_EQ(r.clientVersion, "1");
        EXPECT_EQ(r.resVersion, 0);
        EXPECT_EQ(r.account, " ");
        EXPECT_EQ(r.password, " ");
        EXPECT_EQ(r.playerId, 0);
        EXPECT_EQ(r.spare, 0);
        EXPECT_FALSE(r.loggedIn);
        EXPECT_TRUE(r.music);
        EXPECT_TRUE(r.sound);
        EXPECT_EQ(r.guideStep, 0);
    }
    EXPECT_TRUE(anyLogLineHolds("virsionData:" + path(kLoginFile)));
}

TEST_F(GameResFiles, LoginsrvFreshInstallTranslatesTheServerNameAndRoundTrips) {
    // The packaged strings, as the game reads them.
    engine::FileUtils::getInstance()->setSearchPaths({std::string(KESTREL_SOURCE_DIR) + "/assets"});
    // Strings looked up earlier may be cached without the assets, so the cache is dropped once the
    // search path is set and before the first lookup.
    PurgeLocalizedStringCached();
    const Loginsrv fresh = res()->getLoginsrv(kLoginFile);
    EXPECT_EQ(fresh.serverName, "请选择服务器");
    ASSERT_TRUE(res()->saveLoginsrv(kLoginFile, fresh));
    EXPECT_EQ(res()->getLoginsrv(kLoginFile), fresh);
    // Dropped again so that the translated name does not reach a test that expects
    // "SelectTheServer".
    PurgeLocalizedStringCached();
}

TEST_F(GameResFiles, LoginsrvRoundTripsEveryField) {
    const Loginsrv saved = everyFieldSet();
    ASSERT_TRUE(res()->saveLoginsrv(kLoginFile, saved));
    EXPECT_EQ(res()->getLoginsrv(kLoginFile), saved);

    // Beyond the password the file is the plain layout: compare it with one written by hand.
    Loginsrv clear = saved;
    // A single space is stored unsealed, which makes the file predictable byte for byte; a sealed
    // password differs with each save.
    clear.password = " ";
    ASSERT_TRUE(res()->saveLoginsrv(kLoginFile, clear));
    const Bytes file = fileBytes(kLoginFile);
    EXPECT_EQ(file, clearImage(clear));
    ASSERT_GE(file.size(), 2u);
    // guideStep is the last field, a big-endian short: 12 ends the file as 00 0C.
    EXPECT_EQ(file[file.size() - 2], 0x00);
    EXPECT_EQ(file[file.size() - 1], 12);
}

// A default-constructed record differs from what a missing file gives: the address is "none" here
// but "0" there.
TEST_F(GameResFiles, LoginsrvConstructorDefaults) {
    const Loginsrv r;
    EXPECT_EQ(r.serverName, "none");
    EXPECT_EQ(r.serverAddress, "none");
    EXPECT_EQ(r.account, "Please enter the account");
    EXPECT_EQ(r.password, "Please enter the password");
    EXPECT_TRUE(r.music && r.sound);
}

TEST_F(GameResFiles, LoginsrvTruncatedFileKeepsWholeFieldsAndDefaultsTheRest) {
    Loginsrv source = everyFieldSet();
    source.password = "plain-text"; // stored in clear, as an older build wrote it
    std::vector<std::size_t> ends;
    const Bytes full = clearImage(source, &ends);
    const Loginsrv defaults = res()->defaultLoginsrv();

    // Runs from no whole field to all of them, so the last round reads the complete file and
    // expects no defaults.
    for (std::size_t kept = 0; kept <= kFileFields.size(); ++kept) {
        const std::size_t start = kept == 0 ? 0 : ends[kept - 1];
        // Cut exactly after the whole fields, and inside the next one (one byte of it, or all but one).
        std::vector<std::size_t> cuts = {start};
        if (kept < kFileFields.size()) {
            // With kept = 1 the next field is the port, bytes 8 to 10, so the cuts are 8 and 9.
            // With kept = 2 it is the address, bytes 10 to 20, which gives 10, 11 and 19. A
            // one-byte field has no inside to cut.
            const std::size_t width = ends[kept] - start;
            if (width > 1)
                cuts.push_back(start + 1);
            if (width > 2)
                cuts.push_back(ends[kept] - 1);
        }
        // Starts from the defaults and overlays the whole fields, so a half-read field that leaks
        // into the record makes the comparison fail.
        Loginsrv expected = defaults;
        for (std::size_t i = 0; i < kept; ++i)
            kFileFields[i](expected, source);
        for (std::size_t cut : cuts) {
            SCOPED_TRACE("fields kept " + std::to_string(kept) + ", bytes " + std::to_string(cut));
            writeBytes(kLoginFile, Bytes(full.begin(), full.begin() + static_cast<long>(cut)));
            EXPECT_EQ(res()->getLoginsrv(kLoginFile), expected);
        }
    }
}

TEST_F(GameResFiles, LoginsrvIgnoresBytesAfterTheLastField) {
    const Loginsrv source = everyFieldSet();
    Bytes image = clearImage(source);
    image.insert(image.end(), {0xDE, 0xAD, 0xBE, 0xEF});
    writeBytes(kLoginFile, image);
    EXPECT_EQ(res()->getLoginsrv(kLoginFile), source);
}

// A stored password without the SecretBox prefix is taken as clear text. The next save seals it,
// so an old file is converted by an ordinary load and save.
TEST_F(GameResFiles, LoginsrvPlainPasswordIsReadThenSealedOnSave) {
    Loginsrv old = everyFieldSet();
    old.password = "abc123";
    writeBytes(kLoginFile, clearImage(old));

    Loginsrv r = res()->getLoginsrv(kLoginFile);
    EXPECT_EQ(r.password, "abc123");
    r.music = true;
    ASSERT_TRUE(res()->saveLoginsrv(kLoginFile, r));

    EXPECT_FALSE(fileHolds(kLoginFile, "abc123"));
    // The prefix in the file is what marks the password as sealed for the next load.
    EXPECT_TRUE(fileHolds(kLoginFile, std::string(SecretBox::kPrefix)));
    EXPECT_EQ(res()->getLoginsrv(kLoginFile), r);

    struct stat st {};
    ASSERT_EQ(::stat(path(SecretBox::kKeyFileName).c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: only the owner may read or
    // write the key.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    EXPECT_FALSE(anyLogLineHolds("abc123"));
}

// The same record saved twice under the same key must give different bytes, yet still load as the
// same record.
TEST_F(GameResFiles, LoginsrvEachSaveSealsWithAFreshNonce) {
    const Loginsrv r = everyFieldSet();
    ASSERT_TRUE(res()->saveLoginsrv(kLoginFile, r));
    const Bytes first = fileBytes(kLoginFile);
    ASSERT_TRUE(res()->saveLoginsrv(kLoginFile, r));
    EXPECT_NE(fileBytes(kLoginFile), first);
    EXPECT_EQ(res()->getLoginsrv(kLoginFile), r);
}

TEST_F(GameResFiles, LoginsrvPlaceholderPasswordsAreStoredAsTheyAre) {
    for (const std::string placeholder : {" ", "Please enter the password", ""}) {
        SCOPED_TRACE("'" + placeholder + "'");
        Loginsrv r = everyFieldSet();
        r.password = placeholder;
        ASSERT_TRUE(res()->saveLoginsrv(kLoginFile, r));
        EXPECT_EQ(fileBytes(kLoginFile), clearImage(r));
        EXPECT_EQ(res()->getLoginsrv(kLoginFile).password, placeholder);
    }
    // None of these texts needs sealing, so no key was ever created in this directory.
    EXPECT_FALSE(fs::exists(path(SecretBox::kKeyFileName)));
}

// Losing the password must not cost the rest of the record: the other fields load as saved and
// only the password falls back to " ". Each spoiler damages either the key file or the sealed text
// after a good save.
TEST_F(GameResFiles, LoginsrvSealedPasswordThatCannotBeOpenedGivesTheDefault) {
    const Loginsrv saved = everyFieldSet();
    const std::vector<std::pair<const char*, std::function<void()>>> spoilers = {
        {"another installation's key",
         [&] {
             fs::remove(path(SecretBox::kKeyFileName));
             std::string sealed;
             // The old key is already deleted, so sealing anything here stores a new, well-formed
             // key that does not fit the saved password.
             SecretBox(m_dir).seal("other", sealed); // makes a new key
         }},
        {"key gone", [&] { fs::remove(path(SecretBox::kKeyFileName)); }},
        {"key cut short", [&] { writeBytes(SecretBox::kKeyFileName, Bytes(31, 0x41)); }},
        {"ciphertext flipped",
         [&] {
             Bytes file = fileBytes(kLoginFile);
             std::vector<std::size_t> ends;
             clearImage(saved, &ends);
             // The password field starts after the account: skip its length and the prefix.
             const std::size_t at = ends[7] + 2 + SecretBox::kPrefix.size() + 30;
             // Swaps in a different letter whatever was there, so the byte is sure to change while
             // the field keeps its length.
             file[at] = file[at] == 'A' ? 'B' : 'A';
             writeBytes(kLoginFile, file);
         }},
    };
    for (const auto& [name, spoil] : spoilers) {
        SCOPED_TRACE(name);
        // The round before may have left a foreign or a 31-byte key; removing it lets the save
        // start with a new one.
        fs::remove(path(SecretBox::kKeyFileName));
        ASSERT_TRUE(res()->saveLoginsrv(kLoginFile, saved));
        spoil();
        // Cleared after the save and the damage, so the lines checked below come from the load
        // alone.
        engine::clearLogRecord();
        Loginsrv expected = saved;
        expected.password = " ";
        EXPECT_EQ(res()->getLoginsrv(kLoginFile), expected);
        EXPECT_TRUE(anyLogLineHolds("stored password cannot be opened"));
        EXPECT_FALSE(anyLogLineHolds(saved.password));
    }
}

TEST_F(GameResFiles, LoginsrvSaveThatWritesNothingIsReported) {
    // Needs no sealing, so its case fails on opening the file and not on the key.
    Loginsrv placeholder = everyFieldSet();
    placeholder.password = " ";
    Loginsrv secret = everyFieldSet();
    Loginsrv huge = everyFieldSet();
    // 70000 is more than 65535, the highest length two bytes can hold.
    huge.account.assign(70000, 'a');
    Loginsrv hugePassword = everyFieldSet();
    // Here it is the sealed form, longer than the password itself, that must be measured before
    // writing.
    hugePassword.password.assign(60000, 'p');

    struct Case {
        const char* name;
        std::function<void()> setUp;
        Loginsrv record;
    };
    const std::vector<Case> cases = {
        {"writable path is a file",
         [&] {
             writeBytes("plain-file", {'x'});
             engine::FileUtils::getInstance()->setWritablePath(path("plain-file"));
         },
         placeholder},
        {"key cannot be stored", [&] { fs::create_directory(path(SecretBox::kKeyFileName)); }, secret},
        {"text longer than its length field", [] {}, huge},
        {"sealed password longer than its length field", [] {}, hugePassword},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the case before: the first one moves the writable path, and the second leaves a
        // directory where the key file belongs, hence remove_all and not a plain remove.
        engine::FileUtils::getInstance()->setWritablePath(m_dir);
        fs::remove_all(path(SecretBox::kKeyFileName));
        // Starts from an existing empty file, so any partial write by the failing save shows up as
        // content.
        writeBytes(kLoginFile, {});
        c.setUp();
        engine::clearLogRecord();
        EXPECT_FALSE(res()->saveLoginsrv(kLoginFile, c.record));
        EXPECT_TRUE(fileBytes(kLoginFile).empty());
        EXPECT_FALSE(anyLogLineHolds(secret.password));
    }
    // The failed save must not have replaced the plain file with a directory.
    EXPECT_TRUE(fs::is_regular_file(path("plain-file")));
}

TEST_F(GameResFiles, LoginsrvFailedWriteLogsThePath) {
    writeBytes("plain-file", {'x'});
    engine::FileUtils::getInstance()->setWritablePath(path("plain-file"));
    Loginsrv r;
    r.password = " ";
    EXPECT_FALSE(res()->saveLoginsrv(kLoginFile, r));
    // The path was set without a trailing slash, yet the logged one has it between directory and
    // file name.
    EXPECT_TRUE(anyLogLineHolds("open file = " + path("plain-file/") + kLoginFile + " failed"));
}

TEST_F(GameResFiles, LoginsrvNoLogLineCarriesThePassword) {
    Loginsrv r = everyFieldSet();
    r.password = "s3cr3t-pw";
    ASSERT_TRUE(res()->saveLoginsrv(kLoginFile, r));
    (void)res()->getLoginsrv(kLoginFile);
    // Without the key the second load takes the failure path, so the log check covers save,
    // successful load and failed load.
    fs::remove(path(SecretBox::kKeyFileName));
    (void)res()->getLoginsrv(kLoginFile);
    for (const std::string& line : engine::logRecord())
        EXPECT_EQ(line.find("s3cr3t-pw"), std::string::npos) << line;
}

// ---- troop.bin ----

TEST_F(GameResFiles, TroopSrvWritesCountAndIdsBigEndian) {
    // Three ids make 16 bytes: a four-byte count, then four bytes each, with -1 stored as FF FF FF
    // FF.
    ASSERT_TRUE(res()->saveTroopSrv(kTroopFile, {15, -1, 8}));
    const Bytes expected = {0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x0F,
                            0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x08};
    EXPECT_EQ(fileBytes(kTroopFile), expected);
    EXPECT_EQ(res()->getTroopSrv(kTroopFile), (std::vector<std::int32_t>{15, -1, 8}));
    EXPECT_TRUE(anyLogLineHolds("save-cid:-1"));
    EXPECT_TRUE(anyLogLineHolds("get-cid:8"));
}

// The count is only an upper limit; the bytes present decide the rest. A count of 6 followed by
// six bytes gives one id, 5, since the last two bytes do not make a whole one, and a count of
// 0x7FFFFFFF with a single id still ends after it.
TEST_F(GameResFiles, TroopSrvReadsOnlyWholeIds) {
    struct Case {
        const char* name;
        Bytes file;
        std::vector<std::int32_t> ids;
    };
    const std::vector<Case> cases = {
        {"empty file", {}, {}},
        {"count cut short", {0x00, 0x00}, {}},
        {"no ids", {0x00, 0x00, 0x00, 0x00}, {}},
        {"count above the ids held", {0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00}, {5}},
        {"huge count", {0x7F, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01}, {1}},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01}, {}},
        {"bytes after the ids", {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03}, {2}},
    };
    // Must run before the loop, which creates the file.
    EXPECT_TRUE(res()->getTroopSrv(kTroopFile).empty()) << "no file";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(kTroopFile, c.file);
        EXPECT_EQ(res()->getTroopSrv(kTroopFile), c.ids);
    }
}

TEST_F(GameResFiles, TroopSrvFailedWriteIsReportedAndKeepsTheOldFile) {
    ASSERT_TRUE(res()->saveTroopSrv(kTroopFile, {1, 2}));
    writeBytes("plain-file", {'x'});
    engine::FileUtils::getInstance()->setWritablePath(path("plain-file"));
    EXPECT_FALSE(res()->saveTroopSrv(kTroopFile, {3}));
    // Loading also goes through the writable path, so it has to point back before the earlier ids
    // can be read.
    engine::FileUtils::getInstance()->setWritablePath(m_dir);
    EXPECT_EQ(res()->getTroopSrv(kTroopFile), (std::vector<std::int32_t>{1, 2}));
}

} // namespace
