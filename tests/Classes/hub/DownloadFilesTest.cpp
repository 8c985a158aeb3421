/*
 * Drives DownloadFiles against servers on the loopback address and checks both the reported
 * outcome and what is left on disk. Each test gets its own temporary folder with one target path
 * in it. A threaded fetch reports through StatusWaiter, on which the test thread blocks; a fetch
 * on the caller's thread reports through ReportRecorder before the call returns. The shared
 * expectation is that the target keeps its old content or gets the complete new bytes, with no
 * other file left over. Where a test owns its worker, the delegates and the server are declared
 * first, so the worker is destroyed before them.
 */
#include "hub/DownloadFiles.h"

#include "support/LocalHttpServer.h"
#include "support/SocketWrite.h"

#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using test_support::LocalHttpServer;
using test_support::ServerAnswer;

namespace {

// Collects the worker's outcome from its thread.
class StatusWaiter : public DownloadStatusDelegate {
public:
    // Runs on the worker's thread. The status is stored under the same mutex that wait() holds
    // while it tests its predicate, so a report cannot slip in between that test and the sleep.
    void downloadingStatus(int status) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_statuses.push_back(status);
        m_changed.notify_all();
    }
    // The first status, or 0 when none came in time.
    int wait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate is tested before blocking, so a status that came before wait() returns at
        // once and a spurious wake-up is ignored. The 20 seconds only bound a transfer that never
        // reports.
        m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return !m_statuses.empty(); });
        return m_statuses.empty() ? 0 : m_statuses.front();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_statuses;
};

// A missing file reads as an empty string, so a comparison with the expected content fails instead
// of throwing.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DownloadFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "download-test-XXXXXX").string();
        // mkdtemp writes the folder's final name over the six X characters in place, so it needs a
        // writable buffer with a terminating zero.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        m_dir = name.data();
        // Only the path is set here. Tests that need an old copy write the file themselves, so in
        // the others any file found came from the worker.
        m_target = (m_dir / "a_1.png").string();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Only the target, or nothing at all: never a temporary file left beside it.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        // The iteration order is unspecified; that does not matter while the tests compare this
        // list with one name or none.
        for (const auto& item : fs::directory_iterator(m_dir))
            names.push_back(item.path().filename().string());
        return names;
    }

    fs::path m_dir;
    std::string m_target;
};

TEST_F(DownloadFilesTest, AFinishedTransferReplacesTheFile) {
    std::ofstream(m_target) << "old";
    // Only the exact path gets the new bytes, so a request for a wrong path ends in a 404 and
    // fails the test.
    LocalHttpServer server([](const std::string&, const std::string& path, const auto&, const auto&) {
        return path == "/res/a_1.png" ? ServerAnswer{200, "new bytes", {}} : ServerAnswer{404, "no", {}};
    });
    ASSERT_NE(server.port(), 0);
    StatusWaiter waiter;
    DownloadFiles worker;
    worker.setStatusDelegate(&waiter);
    ASSERT_TRUE(worker.detachNewThreadForDownloadFileViaHttp(1, server.url("/res/a_1.png"), m_target));
    EXPECT_EQ(waiter.wait(), DownloadFiles::kFileDone);
    EXPECT_EQ(readText(m_target), "new bytes");
    EXPECT_EQ(files(), std::vector<std::string>{"a_1.png"});
}

// The last two cases carry status 200, so their failure has to come from the connection and not
// from the status. The label becomes part of the test's name and may hold only letters, digits and
// underscores.
struct FaultCase {
    const char* label;
    int status;
    bool closeWithoutAnswer;
    bool neverAnswers;
};

class DownloadFault : public DownloadFilesTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DownloadFault, FailsAndLeavesTheOldFile) {
    const FaultCase& c = GetParam();
    std::ofstream(m_target) << "old";
    LocalHttpServer server([&c](const std::string&, const std::string&, const auto&, const auto&) {
        // The body differs from "old", so an error page saved over the target would show in the
        // content check.
        return ServerAnswer{c.status, "<html>error page</html>", {}};
    });
    ASSERT_NE(server.port(), 0);
    server.setCloseWithoutAnswer(c.closeWithoutAnswer);
    if (c.neverAnswers)
        server.setAnswerDelay(std::chrono::milliseconds(5000));
    StatusWaiter waiter;
    DownloadFiles worker;
    worker.setStatusDelegate(&waiter);
    // Short limits end the neverAnswers case: the server holds its answer back for 5000 ms, and
    // the worker has to give up before wait() does.
    worker.setTimeouts(1, 1);
    ASSERT_TRUE(worker.detachNewThreadForDownloadFileViaHttp(1, server.url("/a_1.png"), m_target));
    EXPECT_EQ(waiter.wait(), DownloadFiles::kFileFailed);
    // State and folder are read straight after the report arrives, so the worker has to set
    // kFailed and remove its temporary file before it calls the delegate.
    EXPECT_EQ(worker.state(), DownloadFiles::kFailed);
    EXPECT_EQ(readText(m_target), "old");
    EXPECT_EQ(files(), std::vector<std::string>{"a_1.png"});
}

INSTANTIATE_TEST_SUITE_P(Server, DownloadFault,
                         ::testing::Values(FaultCase{"notFound", 404, false, false},
                                           FaultCase{"serverError", 500, false, false},
                                           FaultCase{"cutShort", 200, true, false},
                                           FaultCase{"neverAnswers", 200, false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// No old copy is written first, so the folder must end up empty: a failed connection may create
// neither the target nor a temporary file.
TEST_F(DownloadFilesTest, ARefusedConnectionFailsWithNoFile) {
    test_support::RefusingPort port;
    ASSERT_NE(port.port(), 0);
    StatusWaiter waiter;
    DownloadFiles worker;
    worker.setStatusDelegate(&waiter);
    ASSERT_TRUE(worker.detachNewThreadForDownloadFileViaHttp(
        1, "http://127.0.0.1:" + std::to_string(port.port()) + "/a_1.png", m_target));
    EXPECT_EQ(waiter.wait(), DownloadFiles::kFileFailed);
    EXPECT_TRUE(files().empty());
}

TEST_F(DownloadFilesTest, AWorkerStoppedMidTransferLeavesNoFile) {
    LocalHttpServer server;
    ASSERT_NE(server.port(), 0);
    server.setAnswerDelay(std::chrono::milliseconds(5000));
    StatusWaiter waiter;
    {
        // The inner scope destroys the worker while the server still holds its answer back.
        // waitForRequests makes sure that the request is really under way by then, and the folder
        // is checked straight after the destructor, which therefore has to finish the clean-up
        // itself. The waiter lives outside the scope, so a late report still finds it.
        DownloadFiles worker;
        worker.setStatusDelegate(&waiter);
        ASSERT_TRUE(worker.detachNewThreadForDownloadFileViaHttp(1, server.url("/a_1.png"), m_target));
        ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(10)));
    }
    EXPECT_TRUE(files().empty());
}

// The process dies with the transfer half done: the old copy stays whole, and the temporary file
// the dead process left is what the start-up sweep removes.
TEST_F(DownloadFilesTest, AKilledProcessLeavesTheOldFileWhole) {
    std::ofstream(m_target) << "old copy";
    // A hand-driven socket is used here because the answer must stop in the middle of its body.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    // The port was left at zero, so the system picks a free one at bind; getsockname writes it
    // back into address, in network byte order.
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/a_1.png";

    // The socket is already listening, so the child may connect before the parent accepts. The
    // worker is created after the fork because threads of the parent do not exist in the child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never leave this block, or it would run the rest of the test as a second test
    // process. Its main thread sleeps while the worker's thread transfers.
    if (child == 0) {
        DownloadFiles worker;
        worker.detachNewThreadForDownloadFileViaHttp(1, url, m_target);
        for (;;)
            ::pause();
    }
    // A failed ASSERT returns from the test early; this destructor then still ends the child and
    // collects it.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } reaper{child};

    pollfd incoming{listener, POLLIN, 0};
    // Waiting with a 10 second limit turns a child that never connects into a failure; accept4
    // alone would block for good.
    ASSERT_EQ(::poll(&incoming, 1, 10000), 1);
    const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(connection, 0);
    char request[4096];
    ASSERT_GT(::recv(connection, request, sizeof request, 0), 0);
    // Far more than the C library buffers, so part of it reaches the disk.
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n";
    // These are 262144 of the 1000000 bytes promised in the head, so the child still waits for
    // 737856 more when it is killed.
    const std::string part(256 * 1024, 'n');
    ASSERT_TRUE(test_support::sendAll(connection, head + part));

    // Sums up whatever is not the target, so the temporary file is found without knowing its name.
    auto tempBytes = [this] {
        std::uintmax_t bytes = 0;
        for (const auto& item : fs::directory_iterator(m_dir))
            if (item.path().string() != m_target)
                bytes += item.file_size();
        return bytes;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The child writes in its own process and its own time, so its file is polled. Only a size
    // above zero proves that the kill lands after data has reached the disk.
    while (tempBytes() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GT(tempBytes(), 0u);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(connection);
    ::close(listener);

    EXPECT_EQ(readText(m_target), "old copy");
    engine::FileUtils::getInstance()->setWritablePath(m_dir.string());
    // The sweep must count exactly one file, the dead child's; the listing below shows that the
    // target was spared.
    EXPECT_EQ(engine::FileUtils::getInstance()->removeStaleTempFiles(), 1u);
    engine::FileUtils::purge();
    EXPECT_EQ(files(), std::vector<std::string>{"a_1.png"});
}

// What a fetch on the caller's thread reports, on that thread.
struct StatusReport {
    int index;
    std::string path;
    int status;
    // Lets whole vectors be compared, so an extra, missing or reordered report fails as well as a
    // wrong value.
    bool operator==(const StatusReport&) const = default;
};

class ReportRecorder : public DownloadFilesDelegate {
public:
    void downloadingProgress(int, const std::string&, double, double) override { ++progress; }
    void downloadStatus(int index, const std::string& path, int status) override {
        reports.push_back({index, path, status});
    }
    int progress = 0;
    std::vector<StatusReport> reports;
};

// A null content means that the target must not exist afterwards. The request count includes the
// hop of a redirect.
struct SyncCase {
    const char* label;
    const char* urlPath;
    // The target's name inside the test folder.
    const char* target;
    bool closeWithoutAnswer;
    int result;
    // What the target holds afterwards; the old copy is "old".
    const char* content;
    std::size_t requests;
};

class SyncDownload : public DownloadFilesTest, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(SyncDownload, KeepsTheFileOnlyAfterA2xxAnswer) {
    const SyncCase& c = GetParam();
    const std::string target = (m_dir / c.target).string();
    // The old copy is written only when the target's folder exists; for "no/a_1.png" it does not,
    // and the case starts without a file.
    if (fs::exists(target.substr(0, target.rfind('/'))))
        std::ofstream(target) << "old";
    LocalHttpServer server([](const std::string&, const std::string& path, const auto&, const auto&) {
        if (path == "/a_1.png")
            return ServerAnswer{200, "new bytes", {}};
        if (path == "/moved")
            return ServerAnswer{302, "", {"Location: /a_1.png"}};
        // A redirect to a file URL must not be followed: the case expects a failed transfer after
        // one request and the old copy intact.
        if (path == "/away")
            return ServerAnswer{302, "", {"Location: file:///etc/hostname"}};
        return ServerAnswer{404, "<html>error page</html>", {}};
    });
    ASSERT_NE(server.port(), 0);
    server.setCloseWithoutAnswer(c.closeWithoutAnswer);
    ReportRecorder recorder;
    DownloadFiles worker;
    worker.setDelegate(&recorder);
    worker.setTimeouts(5, 5);
    EXPECT_EQ(worker.downloadFileViaHttp(7, server.url(c.urlPath), target), c.result);
    EXPECT_EQ(recorder.reports, (std::vector<StatusReport>{{7, target, c.result}}));
    EXPECT_EQ(server.requestCount(), c.requests);
    if (c.content == nullptr)
        EXPECT_FALSE(fs::exists(target));
    else
        EXPECT_EQ(readText(target), c.content);
    // Never a temporary file left behind, never a thread started.
    const std::vector<std::string> kept = {fs::path(c.target).filename().string()};
    EXPECT_EQ(files(), c.content == nullptr ? std::vector<std::string>() : kept);
    // A fetch on the caller's thread, failed or not, leaves the state of the threaded fetch
    // untouched.
    EXPECT_EQ(worker.state(), DownloadFiles::kIdle);
}

// The redirected case counts 2 requests, /moved and then /a_1.png. Both kCannotOpen cases count 0,
// so the target has to be refused before the server is contacted.
INSTANTIATE_TEST_SUITE_P(
    Server, SyncDownload,
    ::testing::Values(
        SyncCase{"fetched", "/a_1.png", "a_1.png", false, DownloadFiles::kDownloadOk, "new bytes", 1},
        SyncCase{"redirected", "/moved", "a_1.png", false, DownloadFiles::kDownloadOk, "new bytes", 2},
        SyncCase{"notFound", "/gone", "a_1.png", false, DownloadFiles::kTransferFailed, "old", 1},
        SyncCase{"cutShort", "/a_1.png", "a_1.png", true, DownloadFiles::kTransferFailed, "old", 1},
        SyncCase{"redirectedToAFile", "/away", "a_1.png", false, DownloadFiles::kTransferFailed, "old", 1},
        SyncCase{"ourOwnFile", "/a_1.png", "version.bin", false, DownloadFiles::kCannotOpen, "old", 0},
        SyncCase{"missingFolder", "/a_1.png", "no/a_1.png", false, DownloadFiles::kCannotOpen, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// The fetch on the caller's thread is its own: a threaded fetch of the same worker goes on beside it.
TEST_F(DownloadFilesTest, ASyncFetchLeavesTheThreadedOneAlone) {
    LocalHttpServer server([](const std::string&, const std::string& path, const auto&, const auto&) {
        // Each body names its own path, so bytes written to the wrong target would be noticed.
        return ServerAnswer{200, "bytes of " + path, {}};
    });
    ASSERT_NE(server.port(), 0);
    StatusWaiter waiter;
    ReportRecorder recorder;
    DownloadFiles* shared = DownloadFiles::Instance();
    EXPECT_EQ(DownloadFiles::Instance(), shared);
    shared->setDelegate(&recorder);
    shared->setStatusDelegate(&waiter);
    ASSERT_TRUE(shared->setDownloading(1, server.url("/a_1.png"), m_target));
    const std::string other = (m_dir / "b_1.png").string();
    // This runs between setDownloading and startThread, so it would spoil the job already set for
    // m_target if it reused the worker's stored index, address or path.
    EXPECT_EQ(shared->downloadFile(2, server.url("/b_1.png"), other), DownloadFiles::kDownloadOk);
    shared->startThread();
    EXPECT_EQ(waiter.wait(), DownloadFiles::kFileDone);
    // The shared worker is freed while the waiter and the recorder, both locals, still exist. The
    // second call checks that freeing twice does no harm.
    DownloadFiles::FreeInstance();
    DownloadFiles::FreeInstance();
    EXPECT_EQ(readText(m_target), "bytes of /a_1.png");
    EXPECT_EQ(readText(other), "bytes of /b_1.png");
    // Only the fetch with index 2 appears here; the threaded one reports its end to the status
    // delegate.
    EXPECT_EQ(recorder.reports, (std::vector<StatusReport>{{2, other, DownloadFiles::kDownloadOk}}));
    EXPECT_GT(recorder.progress, 0);
}

TEST_F(DownloadFilesTest, AnUnwritableFolderStartsNothing) {
    DownloadFiles worker;
    // The target cannot be opened, so the call has to return false before a thread starts, and the
    // state stays idle.
    EXPECT_FALSE(worker.detachNewThreadForDownloadFileViaHttp(1, "http://127.0.0.1:1/x", (m_dir / "no/x").string()));
    EXPECT_EQ(worker.state(), DownloadFiles::kIdle);
}

} // namespace
