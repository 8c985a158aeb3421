// The socket link against a tiny TCP peer on 127.0.0.1 that speaks its framing.
#include "net/ConnThread.h"

#include "net/NetService.h"

#include "engine/Log.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Bytes = std::string;

// Given to the link when it is built and expected back as the tag of its commands, so the 7 also
// shows in the "handleError tag=7" log line.
constexpr int kTag = 7;
// Upper bound for one socket poll and for the loops that wait on the link's thread. A missing
// event fails a test after five seconds instead of hanging it.
constexpr auto kWait = 5000ms;

// Listens on 127.0.0.1; the kernel completes the link's connection, accept() then takes it.
class LoopbackPeer {
public:
    // Port 0 in the address asks the kernel for a free port, and getsockname reads the chosen one
    // back. If a step fails, m_port stays 0, which the tests check before they use the peer.
    LoopbackPeer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(m_listen, 1) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~LoopbackPeer() {
        closeClient();
        ::close(m_listen);
    }
    int port() const { return m_port; }

    // Polls first, so a link that never connects gives false after kWait instead of blocking in
    // ::accept.
    bool accept() {
        if (!readable(m_listen))
            return false;
        m_client = ::accept(m_listen, nullptr, nullptr);
        return m_client >= 0;
    }
    // A void function because ASSERT_EQ returns from it without a value. MSG_NOSIGNAL turns a
    // write to a closed connection into an error; without it SIGPIPE would end the whole test
    // process.
    void send(const Bytes& bytes) {
        ASSERT_EQ(::send(m_client, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    // n bytes, or fewer when the wait runs out.
    Bytes read(std::size_t n) {
        Bytes out;
        char chunk[4096];
        while (out.size() < n && readable(m_client)) {
            // Asks for no more than is still missing, so bytes beyond n stay in the socket for the
            // next read(). A result of 0 means the link closed its end.
            const ssize_t k = ::recv(m_client, chunk, std::min(sizeof chunk, n - out.size()), 0);
            if (k <= 0)
                break;
            out.append(chunk, static_cast<std::size_t>(k));
        }
        return out;
    }
    void closeClient() {
        if (m_client >= 0)
            ::close(m_client);
        // Resetting to -1 makes a second call harmless: the destructor calls this again after a
        // test has closed the client itself.
        m_client = -1;
    }

private:
    static bool readable(int fd) {
        // poll also reports 1 on a hang-up or error, and the recv or accept that follows then
        // returns the outcome. A timeout gives 0, which counts as not readable.
        pollfd waiting{fd, POLLIN, 0};
        return ::poll(&waiting, 1, static_cast<int>(kWait.count())) == 1;
    }
    int m_listen = -1;
    int m_client = -1;
    int m_port = 0;
};

// Builds a big-endian 16-bit length, a 16-bit action and the body. The length counts its own two
// bytes and the action's two: frame(50000, "world") starts 00 09 C3 50, as 5 + 4 = 9. Passing
// length puts a false number in the header while the body stays as given.
Bytes frame(int action, const Bytes& body, int length = -1) {
    const int n = length >= 0 ? length : static_cast<int>(body.size()) + 4;
    Bytes out;
    out += static_cast<char>((n >> 8) & 0xFF);
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>((action >> 8) & 0xFF);
    out += static_cast<char>(action & 0xFF);
    return out + body;
}

// A copy of a popped command's fields and its unread bytes, from read to write pointer, so tests
// can compare them once the queue is empty.
struct Command {
    int action, kind, tag, flag;
    Bytes body;
};

class ConnThreadTest : public ::testing::Test {
protected:
    ConnThreadTest() { engine::setLogEcho(false); }
    ~ConnThreadTest() override {
        // The link goes before the queue, because its thread puts commands into NetService and
        // must not outlive the instance it feeds.
        link.reset();
        NetService::purgeInstance();
        engine::setLogEcho(true);
    }

    void connect() {
        ASSERT_NE(peer.port(), 0);
        // The small last two arguments keep the thread's waits short; the stop test passes 1.0f to
        // get long ones.
        link = std::make_unique<ConnThread>("127.0.0.1", peer.port(), kTag, 5.0f, 0.001f, 0.001f);
        ASSERT_EQ(link->connectServer(), 0);
        ASSERT_TRUE(peer.accept());
    }

    // Waits (bounded) until n commands are queued, then takes them all.
    std::vector<Command> commands(std::size_t n) {
        NetService* queue = NetService::Instance();
        const auto end = std::chrono::steady_clock::now() + kWait;
        // With n = 0 this doesn't wait at all and takes what is there. The loop below pops beyond
        // n too, so a caller's size check also catches surplus commands.
        while (queue->cmdVectorSize() < n && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(2ms);
        std::vector<Command> out;
        while (auto command = queue->popCmd())
            out.push_back({command->action, command->kind, command->tag, command->flag,
                           Bytes(command->rd_ptr(), command->wr_ptr())});
        return out;
    }

    LoopbackPeer peer;
    std::unique_ptr<ConnThread> link;
};

TEST_F(ConnThreadTest, FramesGoBothWays) {
    connect();
    ASSERT_TRUE(link->startThread());
    EXPECT_TRUE(link->addToSendBuffer("hello", 5, 10100));
    // 00 09 is 5 + 4 and 27 74 is 10100. The explicit 9 is needed because the literal holds a zero
    // byte at which a plain C string would end.
    EXPECT_EQ(peer.read(9), Bytes("\x00\x09\x27\x74hello", 9));

    const Bytes big(30000, 'q'); // above the first receive buffer
    // Five frames go out in one write but only three become commands. Action 0 is a heartbeat that
    // is just logged, and a length of 2, less than the four header bytes, is dropped without
    // losing the frames behind it.
    peer.send(frame(0, "") + frame(10101, "") + frame(10102, "", 2) + frame(50000, "world") + frame(10103, big));
    const std::vector<Command> got = commands(3);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].action, 10101);
    EXPECT_EQ(got[0].body, "") << "a frame without a body is an empty command";
    EXPECT_EQ(got[1].action, 50000);
    EXPECT_EQ(got[1].body, "world");
    EXPECT_EQ(got[2].action, 10103);
    EXPECT_EQ(got[2].body, big);
    // Kind 2 with flag 1 marks a message from the peer; a link event carries flag 4 instead.
    for (const Command& c : got) {
        EXPECT_EQ(c.kind, 2);
        EXPECT_EQ(c.tag, kTag);
        EXPECT_EQ(c.flag, 1);
    }
    EXPECT_TRUE(engine::logContains("心跳包数据 ActionID = 0"));
    EXPECT_TRUE(link->isRunning());
}

TEST_F(ConnThreadTest, PeerClosingMidMessageGivesOneLinkEvent) {
    connect();
    ASSERT_TRUE(link->startThread());
    // The header promises 104 - 4 = 100 body bytes but only 10 follow before the close, so the
    // link is left with an incomplete message.
    peer.send(frame(10104, "", 104) + Bytes(10, 'x'));
    peer.closeClient();
    const std::vector<Command> got = commands(1);
    ASSERT_EQ(got.size(), 1u) << "nothing of the cut message is queued";
    EXPECT_EQ(got[0].action, 2);
    EXPECT_EQ(got[0].kind, 2);
    EXPECT_EQ(got[0].tag, kTag);
    EXPECT_EQ(got[0].flag, 4);
    // Four big-endian bytes: 0x38 is 56, libcurl's CURLE_RECV_ERROR.
    EXPECT_EQ(got[0].body, Bytes("\x00\x00\x00\x38", 4)) << "the receive error's code";
    EXPECT_TRUE(engine::logContains("handleError tag=7"));
    // The event can be in the queue before the thread has finished, so isRunning() is polled
    // rather than checked once.
    const auto end = std::chrono::steady_clock::now() + kWait;
    while (link->isRunning() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(2ms);
    EXPECT_FALSE(link->isRunning());
    EXPECT_FALSE(link->addToSendBuffer("late", 4, 1));
}

TEST_F(ConnThreadTest, StopEndsAnIdleThreadSoonAndReportsNothing) {
    ASSERT_NE(peer.port(), 0);
    link = std::make_unique<ConnThread>("127.0.0.1", peer.port(), kTag, 5.0f, 1.0f, 1.0f); // waits of 100 s
    ASSERT_EQ(link->connectServer(), 0);
    ASSERT_TRUE(peer.accept());
    ASSERT_TRUE(link->startThread());
    // Gives the thread time to enter its long wait, so that stopThread() has to break into it.
    // Finishing within 2 s shows that the wait was cut short.
    std::this_thread::sleep_for(20ms);
    const auto before = std::chrono::steady_clock::now();
    link->stopThread();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    EXPECT_FALSE(link->isRunning());
    EXPECT_TRUE(commands(0).empty());
    // A second stop on a thread that has already ended must do nothing.
    link->stopThread();
}

TEST_F(ConnThreadTest, FrameKeptBeforeTheLinkIsUpGoesOutFirst) {
    ASSERT_NE(peer.port(), 0);
    link = std::make_unique<ConnThread>("127.0.0.1", peer.port(), kTag, 5.0f, 0.001f, 0.001f);
    // False here means not sent yet, not lost: the frame is kept, as waitingFrames() shows. The
    // oversized body below also returns false but adds nothing to the count.
    EXPECT_FALSE(link->addToSendBuffer("early", 5, 3));
    EXPECT_EQ(link->waitingFrames(), 1u);
    EXPECT_FALSE(link->addToSendBuffer(Bytes(ConnThread::kMaxBody + 1, 'x').data(), ConnThread::kMaxBody + 1, 3));
    EXPECT_EQ(link->waitingFrames(), 1u) << "a body the frame cannot carry is refused";
    ASSERT_EQ(link->connectServer(), 0);
    ASSERT_TRUE(peer.accept());
    ASSERT_TRUE(link->startThread());
    EXPECT_FALSE(link->startThread()) << "one thread per link";
    // The literal is split because a hex escape swallows the hex digits after it: "\x03early"
    // would be read as \x03ea followed by "rly".
    EXPECT_EQ(peer.read(9), Bytes("\x00\x09\x00\x03"
                                  "early",
                                  9));
    EXPECT_EQ(link->waitingFrames(), 0u);
}

TEST_F(ConnThreadTest, UnusableHostsAndRefusedConnectionsFail) {
    test_support::RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    ConnThread refused("127.0.0.1", refusing.port(), 1, 2.0f, 1.0f, 1.0f);
    // A failed connect is told by the return value and lastResult(), and leaves nothing for
    // startThread() to run on. No link event is queued for it, which the last check of this test
    // confirms.
    EXPECT_EQ(refused.connectServer(), -1);
    EXPECT_FALSE(refused.startThread());
    EXPECT_TRUE(engine::logContains("raw_send_recv : 启动CURL失败"));
    EXPECT_NE(refused.lastResult(), 0);

    ConnThread longHost(std::string(ConnThread::kMaxHostLength + 1, 'a'), 80, 1, 2.0f, 1.0f, 1.0f);
    EXPECT_EQ(longHost.connectServer(), -1);
    ConnThread noPort("127.0.0.1", 0, 1, 2.0f, 1.0f, 1.0f);
    EXPECT_EQ(noPort.connectServer(), -1);
    EXPECT_TRUE(commands(0).empty());
}

} // namespace
