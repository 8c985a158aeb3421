/*
 * Checks how the resource manager picks the due files from a reply, fetches them one after another
 * and keeps their versions in a file in the writable folder. The bookkeeping tests drive the queue
 * by hand with announce, filterVersion and finishCurrentItem. The transfer tests use startRun
 * against a local HTTP server and wait with pumpUntilStatus, because outcomes reach the delegate
 * through the main-thread queue. The manager is a single shared instance, so the fixture purges it
 * around each test, and reread replaces it to see what really is on disk.
 */
#include "hub/GameResManager.h"

#include "net/ByteArray.h"
#include "support/LocalHttpServer.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Versions = std::map<std::string, float>;

class GameResManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "resmgr-test-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer that
        // ends in a zero byte.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        // Ends in a slash, because file names are appended to it directly.
        m_dir = std::string(name.data()) + "/";
        // An instance left by an earlier test would bring its maps and folder along. The new one
        // gets its folder before anything asks for the version file.
        GameResManager::purgeInstance();
        m_manager = GameResManager::Instance();
        m_manager->setWriteablePath(m_dir);
    }
    void TearDown() override {
        GameResManager::purgeInstance();
        fs::remove_all(m_dir);
    }

    // Writes the layout the manager reads: the local version, the entry count, then a
    // length-prefixed key and a float per entry. One entry a_1.png takes 8 + 2 + 7 + 4 = 21 bytes.
    void writeVersionFile(float local, const Versions& entries) {
        ByteArray out(256);
        out.write_float(local);
        out.write_int(static_cast<std::int32_t>(entries.size()));
        for (const auto& [key, version] : entries) {
            out.write_string(key);
            out.write_float(version);
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a manager reads it.
        std::ofstream(m_dir + GameResManager::kVersionFile, std::ios::binary)
            .write(out.base(), out.wr_ptr() - out.base());
    }
    // The reply's items as the menu registers them.
    void announce(float net, const std::vector<std::string>& items) {
        m_manager->setHttpPath("http://base/");
        m_manager->setNetVersion(net);
        for (const std::string& item : items)
            m_manager->addReplyItem("http://base/", item);
    }
    // Stands for a restart of the program: what was not written to disk is gone. It leaves
    // m_manager pointing at the purged instance, so a test that goes on with m_manager has to
    // assign it again.
    GameResManager* reread() {
        GameResManager::purgeInstance();
        GameResManager* fresh = GameResManager::Instance();
        fresh->setWriteablePath(m_dir);
        return fresh;
    }

    std::string m_dir;
    GameResManager* m_manager = nullptr;
};

TEST(GameResManagerItems, SplitsKeyFolderAndVersion) {
    struct Case {
        const char* text;
        const char* key;
        const char* directory;
        float version;
    };
    const Case cases[] = {
        {"res/ui_3.zip", "ui_3.zip", "res/", 3},    {"a_1.png", "a_1.png", "", 1},
        {"dir/x_5.zip", "x_5.zip", "dir/", 5},      {"plain.png", "plain.png", "", 7},
        {"a/b/c_12x.png", "c_12x.png", "a/b/", 12}, {"under_.png", "under_.png", "", 0},
    };
    for (const Case& c : cases) {
        // The 7 is the fallback for a name without an underscore, as in plain.png. After an
        // underscore the leading digits count, so c_12x.png gives 12, and under_.png, with no
        // digits there, gives 0 and not 7. The key keeps its number and loses its folder.
        const GameResManager::Item item = GameResManager::splitItem(c.text, 7);
        EXPECT_EQ(item.key, c.key) << c.text;
        EXPECT_EQ(item.directory, c.directory) << c.text;
        EXPECT_FLOAT_EQ(item.version, c.version) << c.text;
    }
}

TEST_F(GameResManagerTest, FirstUpdateFetchesEverythingAndEndsAtTheServerVersion) {
    announce(3, {"b_1.zip", "a_1.png"});
    // True because the folder holds no version file yet; the local version is then set to 0 by
    // hand.
    ASSERT_TRUE(m_manager->needInitVersion());
    m_manager->setLocalVersion(0);
    ASSERT_TRUE(m_manager->filterVersion());
    EXPECT_EQ(m_manager->getUpdatingVersionMap(), (Versions{{"a_1.png", 1}, {"b_1.zip", 1}}));
    EXPECT_EQ(m_manager->getDownloadingCount(), 2);
    // True means that another item waits. The index counts from 1, so it now stands at 2 of 2.
    EXPECT_TRUE(m_manager->finishCurrentItem());
    EXPECT_EQ(m_manager->downloadIndex(), 2);
    // False ends the queue. The version file is written at this point, with the plain file but
    // without the archive.
    EXPECT_FALSE(m_manager->finishCurrentItem());
    // The archive is fetched, not yet unpacked: a run that stops here fetches it again.
    {
        GameResManager* meanwhile = reread();
        ASSERT_TRUE(meanwhile->readLocalVersionConfigureFile());
        EXPECT_FLOAT_EQ(meanwhile->localVersion(), 0);
        EXPECT_EQ(meanwhile->localVersionMap(), (Versions{{"a_1.png", 1}}));
    }
    // The second run starts from the file the first one left. a_1.png is listed there, so b_1.zip
    // alone is due.
    GameResManager::purgeInstance();
    m_manager = GameResManager::Instance();
    m_manager->setWriteablePath(m_dir);
    announce(3, {"b_1.zip", "a_1.png"});
    ASSERT_TRUE(m_manager->filterVersion());
    EXPECT_EQ(m_manager->getUpdatingVersionMap(), (Versions{{"b_1.zip", 1}}));
    EXPECT_FALSE(m_manager->finishCurrentItem());
    // With the last archive unpacked, its key is recorded and the local version rises from 0 to 3.
    m_manager->archiveUnpacked("b_1.zip");

    std::ifstream in(m_dir + GameResManager::kVersionFile, std::ios::binary);
    // The float is little-endian, but the count and the key length are big-endian: 00 00 00 02 and
    // 00 07. The expected bytes are split before "a_1.png", because the hex escape would otherwise
    // take the a as a further digit, and their length is given because they hold zero bytes.
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Little-endian 3.0, a count of 2, then "a_1.png" and 1.0 first.
    EXPECT_EQ(bytes.substr(0, 17), std::string("\x00\x00\x40\x40\x00\x00\x00\x02\x00\x07"
                                               "a_1.png",
                                               17));
    EXPECT_EQ(bytes.size(), 8u + 2 * (2 + 7 + 4));

    GameResManager* fresh = reread();
    ASSERT_TRUE(fresh->readLocalVersionConfigureFile());
    EXPECT_FLOAT_EQ(fresh->localVersion(), 3);
    EXPECT_EQ(fresh->localVersionMap(), (Versions{{"a_1.png", 1}, {"b_1.zip", 1}}));
}

// Local and server version are both 3, which settles it: a_2.png is not due although the file does
// not list it.
TEST_F(GameResManagerTest, NothingIsDueAtTheLocalVersion) {
    writeVersionFile(3, {{"a_1.png", 1}});
    announce(3, {"a_2.png"});
    EXPECT_FALSE(m_manager->needInitVersion());
    EXPECT_FALSE(m_manager->filterVersion());
    EXPECT_TRUE(m_manager->getUpdatingVersionMap().empty());
}

// c_4.png is listed at 4 and announced at 4, so it is left out. a_2.png is due as an unlisted key,
// because the number is part of the key.
TEST_F(GameResManagerTest, ANewerOrUnknownKeyIsFetched) {
    writeVersionFile(2, {{"a_1.png", 1}, {"c_4.png", 4}});
    announce(3, {"a_2.png", "b_1.zip", "c_4.png"});
    EXPECT_FALSE(m_manager->needInitVersion());
    ASSERT_TRUE(m_manager->filterVersion());
    EXPECT_EQ(m_manager->getUpdatingVersionMap(), (Versions{{"a_2.png", 2}, {"b_1.zip", 1}}));
}

// c_1.png has no folder and leaves the path as d2 set it.
TEST_F(GameResManagerTest, TheLastFolderIsTheDownloadBase) {
    announce(3, {"d1/a_1.png", "d2/b_1.png", "c_1.png"});
    EXPECT_EQ(m_manager->httpPath(), "http://base/d2/");
}

// One of two items is finished and the manager is purged without a clear, so a_2.png is not
// recorded. AnAbandonedRunSavesOnlyWhatReallyArrived shows the other way out, where the clear
// saves it.
TEST_F(GameResManagerTest, AnInterruptedRunKeepsTheOldVersionFile) {
    writeVersionFile(2, {{"a_1.png", 1}});
    announce(3, {"a_2.png", "b_1.png"});
    ASSERT_TRUE(m_manager->filterVersion());
    EXPECT_TRUE(m_manager->finishCurrentItem());
    GameResManager* fresh = reread();
    ASSERT_TRUE(fresh->readLocalVersionConfigureFile());
    EXPECT_FLOAT_EQ(fresh->localVersion(), 2);
    EXPECT_EQ(fresh->localVersionMap(), (Versions{{"a_1.png", 1}}));
}

TEST_F(GameResManagerTest, ADamagedVersionFileReadsAsNone) {
    // In turn: no bytes, too few for the version, a count of 0x7fffffff with no entries behind it,
    // and a key of length 9 with two bytes left. The last two start with a readable 3.0, which
    // must not survive as the local version.
    const std::vector<std::string> damaged = {std::string(), std::string("\x00\x00", 2),
                                              std::string("\x00\x00\x40\x40\x7f\xff\xff\xff", 8),
                                              std::string("\x00\x00\x40\x40\x00\x00\x00\x01\x00\x09"
                                                          "ab",
                                                          12)};
    for (const std::string& bytes : damaged) {
        std::ofstream(m_dir + GameResManager::kVersionFile, std::ios::binary) << bytes;
        GameResManager* fresh = reread();
        EXPECT_TRUE(fresh->needInitVersion()) << bytes.size();
        EXPECT_TRUE(fresh->localVersionMap().empty());
        EXPECT_FLOAT_EQ(fresh->localVersion(), 0);
    }
}

} // namespace

namespace {

// Records the statuses the manager hands to the main thread.
class StatusRecorder : public GameResManagerDelegate {
public:
    // Progress reports are dropped because their number depends on how the transfer runs. What
    // remains is one outcome per file: 1 for a file that arrived, 2 for a failure.
    void downloadingStatus(int status) override {
        if (status != GameResManager::kProgress)
            statuses.push_back(status);
    }
    std::vector<int> statuses;
};

// Drains the main-thread queue until a status arrived; bounded, the transfers run for real.
bool pumpUntilStatus(const StatusRecorder& recorder, std::size_t count) {
    // count is the total since the recorder was made, not the number of new statuses, so a second
    // wait asks for 2. The result is false when 20 seconds pass first.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (recorder.statuses.size() < count && std::chrono::steady_clock::now() < deadline) {
        engine::Director::getInstance()->getScheduler()->runMainThreadQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return recorder.statuses.size() >= count;
}

// Every file holds the words "bytes of" and its path.
test_support::ServerAnswer echoPath(const std::string&, const std::string& path, const std::vector<std::string>&,
                                    const std::string&) {
    return test_support::ServerAnswer{200, "bytes of " + path, {}};
}

// A reply of server version 3 with these items, filtered and its first transfer started.
bool startRun(GameResManager* manager, StatusRecorder& recorder, const std::string& base,
              const std::vector<const char*>& items) {
    // The recorder is set before the transfer starts, so no report is missed, and it has to live
    // as long as reports may come. With nothing due, filterVersion is false and no transfer
    // starts.
    manager->setStatusDelegate(&recorder);
    manager->setNetVersion(3);
    for (const char* item : items)
        manager->addReplyItem(base, item);
    return manager->filterVersion() && manager->executeUpdaing();
}

TEST_F(GameResManagerTest, FetchesTheQueueInKeyOrderThenWritesTheVersions) {
    test_support::LocalHttpServer server(echoPath);
    ASSERT_NE(server.port(), 0);
    StatusRecorder recorder;
    ASSERT_TRUE(startRun(m_manager, recorder, server.url("/"), {"res/b_1.png", "res/a_1.png"}));
    ASSERT_TRUE(pumpUntilStatus(recorder, 1));
    // Finishes the fetched item and starts the next one. The second call finds the queue empty,
    // returns false and leaves the versions written.
    EXPECT_TRUE(m_manager->executeNextUpdate());
    ASSERT_TRUE(pumpUntilStatus(recorder, 2));
    EXPECT_FALSE(m_manager->executeNextUpdate());
    EXPECT_EQ(recorder.statuses, (std::vector<int>{1, 1}));
    const std::vector<test_support::ReceivedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/res/a_1.png");
    EXPECT_EQ(requests[1].path, "/res/b_1.png");
    std::ifstream in(m_dir + "a_1.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "bytes of /res/a_1.png");
    GameResManager* fresh = reread();
    ASSERT_TRUE(fresh->readLocalVersionConfigureFile());
    EXPECT_FLOAT_EQ(fresh->localVersion(), 3);
}

TEST_F(GameResManagerTest, AKeyThatIsNoPlainNameFailsWithoutARequest) {
    test_support::LocalHttpServer server;
    ASSERT_NE(server.port(), 0);
    // "version.bin" would land on the manager's own version file; ".hidden" starts with a dot and
    // "a b.png" holds a space.
    for (const char* key : {"version.bin", ".hidden", "a b.png", "loginsrv.bin"}) {
        GameResManager* manager = reread();
        StatusRecorder recorder;
        manager->setStatusDelegate(&recorder);
        manager->setNetVersion(3);
        manager->addReplyItem(server.url("/"), key);
        ASSERT_TRUE(manager->filterVersion()) << key;
        // The start still returns true; the refusal arrives as status 2 through the main-thread
        // queue, like the outcome of a transfer.
        ASSERT_TRUE(manager->executeUpdaing());
        ASSERT_TRUE(pumpUntilStatus(recorder, 1));
        EXPECT_EQ(recorder.statuses, std::vector<int>{2}) << key;
        // Gives the next key the same start, without a version file.
        fs::remove(m_dir + GameResManager::kVersionFile);
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(dir))
        names.push_back(item.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted for comparison.
    std::sort(names.begin(), names.end());
    return names;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The run stops in its third file: that one goes, the fetched file is kept, the fetched archive
// waits for a run that unpacks it, and the local version stays.
TEST_F(GameResManagerTest, AnAbandonedRunSavesOnlyWhatReallyArrived) {
    writeVersionFile(2, {{"old_1.png", 1}});
    const std::string before = fileBytes(m_dir + GameResManager::kVersionFile);
    // No run yet: the maps do not hold what the file does, so it is left alone.
    m_manager->clearWhenDownloadingFailed();
    EXPECT_EQ(fileBytes(m_dir + GameResManager::kVersionFile), before);

    test_support::LocalHttpServer server(echoPath);
    ASSERT_NE(server.port(), 0);
    StatusRecorder recorder;
    ASSERT_TRUE(startRun(m_manager, recorder, server.url("/"), {"res/c_1.png", "res/b_1.zip", "res/a_1.png"}));
    ASSERT_TRUE(pumpUntilStatus(recorder, 1));
    ASSERT_TRUE(m_manager->executeNextUpdate());
    ASSERT_TRUE(pumpUntilStatus(recorder, 2));
    // Set after two files have arrived, so it holds back just the third, c_1.png. Waiting for that
    // request makes sure the clear meets a transfer under way.
    server.setAnswerDelay(std::chrono::milliseconds(8000));
    ASSERT_TRUE(m_manager->executeNextUpdate());
    ASSERT_TRUE(server.waitForRequests(3, std::chrono::seconds(10)));

    const auto started = std::chrono::steady_clock::now();
    m_manager->clearWhenDownloadingFailed();
    // Less than the 8 seconds of the delayed answer, so the clear has to break the transfer off
    // and cannot wait for it to finish.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(6));
    EXPECT_FALSE(GameResManager::isTransferring());
    EXPECT_EQ(filesIn(m_dir), (std::vector<std::string>{"a_1.png", "b_1.zip", "version.bin"}));
    // Gives a late report from the stopped transfer a chance to show up before the statuses are
    // compared.
    for (int i = 0; i < 20; ++i)
        engine::Director::getInstance()->getScheduler()->runMainThreadQueue();
    EXPECT_EQ(recorder.statuses, (std::vector<int>{1, 1}));

    GameResManager* fresh = reread();
    ASSERT_TRUE(fresh->readLocalVersionConfigureFile());
    EXPECT_FLOAT_EQ(fresh->localVersion(), 2);
    // a_1.png joins the entry read from the old file. b_1.zip lies in the folder but is not
    // listed, because it was not unpacked.
    EXPECT_EQ(fresh->localVersionMap(), (Versions{{"a_1.png", 1}, {"old_1.png", 1}}));
}

// The worker has told its outcome, the screen has not heard it yet: after the clear it never does.
TEST_F(GameResManagerTest, AReportQueuedBeforeTheClearIsDropped) {
    test_support::LocalHttpServer server;
    ASSERT_NE(server.port(), 0);
    StatusRecorder recorder;
    ASSERT_TRUE(startRun(m_manager, recorder, server.url("/"), {"a_1.png"}));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits without running the main-thread queue, since that would deliver the report this test
    // wants to keep waiting there.
    while (GameResManager::isTransferring() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_FALSE(GameResManager::isTransferring());
    m_manager->clearWhenDownloadingFailed();
    for (int i = 0; i < 20; ++i)
        engine::Director::getInstance()->getScheduler()->runMainThreadQueue();
    EXPECT_TRUE(recorder.statuses.empty());
    // Its file arrived but was never recorded: the next run fetches it again.
    GameResManager* fresh = reread();
    ASSERT_TRUE(fresh->readLocalVersionConfigureFile());
    EXPECT_TRUE(fresh->localVersionMap().empty());
}

TEST_F(GameResManagerTest, TheDataCacheOwnsWhatItHolds) {
    EXPECT_FALSE(m_manager->addBinData("tables"));
    EXPECT_EQ(m_manager->getBinData("tables"), nullptr);
    EXPECT_FALSE(m_manager->deleteBinData("tables"));

    auto first = std::make_unique<BinData>();
    const BinData* held = first.get();
    m_manager->putBinDataForTest("tables", std::move(first));
    // Adding fails for a name that is absent and for one already held; the second time the held
    // data has to stay the same object.
    EXPECT_FALSE(m_manager->addBinData("tables"));
    EXPECT_EQ(m_manager->getBinData("tables"), held);
    // Replacing, deleting and clearing each free exactly once; the sanitizer build sees a leak or a
    // second free.
    m_manager->putBinDataForTest("tables", std::make_unique<BinData>());
    // A second name shows that deleting "tables" leaves the others alone, and gives the clear
    // something to free.
    m_manager->putBinDataForTest("other", std::make_unique<BinData>());
    EXPECT_TRUE(m_manager->deleteBinData("tables"));
    EXPECT_FALSE(m_manager->deleteBinData("tables"));
    EXPECT_EQ(m_manager->getBinData("tables"), nullptr);
    EXPECT_NE(m_manager->getBinData("other"), nullptr);
    m_manager->clearBinDatas();
    EXPECT_EQ(m_manager->getBinData("other"), nullptr);
    // Left for the manager's destructor.
    m_manager->putBinDataForTest("left", std::make_unique<BinData>());
}

} // namespace
