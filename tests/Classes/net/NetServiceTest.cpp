/*
 * Drives the command queue mostly from the test thread: a test registers spy delegates, pushes
 * commands with a header, polls, and reads back what the spies were offered. A poll offers the
 * command at the head to the delegates in turn; an answer of 1 removes it, while 0 leaves it first
 * in line. Additions wait for the next poll, whereas a removal stops offers at once. Later tests
 * push from several threads and queue replies whose messages share one buffer.
 */
#include "net/NetService.h"

#include "LinkTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace test_support;

class NetServiceTest : public LinkTest {
protected:
    // Fetched anew on each call because a test may purge the singleton halfway, after which a
    // stored pointer would be stale.
    NetService* queue() { return NetService::Instance(); }
    // The default header, kind 2 with flag 1, is one that the routing table below sends to
    // cmdHandle, so tests that are not about routing get a command the spy can take.
    void push(int action, const Bytes& body = "", int kind = 2, int tag = 1, char flag = 1) {
        queue()->pushCmd(body.data(), static_cast<int>(body.size()), action, kind, tag, flag);
    }
    void poll() { queue()->handleLoop(0.03f); }
};

// Nobody means that neither callback is tried, which leaves the spy's list empty and the command
// in the queue.
enum class Handler { CmdHandle, Notify, Nobody };

struct RouteCase {
    const char* name;
    int action;
    int kind;
    char flag;
    Handler expected;
};

// Kind and flag decide together: flag 1 with kind 1 goes to cmdHandle, flag 0 with kind 1 to the
// notify callback, flag 5 with kind 1 nowhere, and kind 3 is taken even with flag 9.
TEST_F(NetServiceTest, HeaderChoosesTheHandler) {
    const std::vector<RouteCase> cases = {
        {"reply message", 10010, 2, 1, Handler::CmdHandle}, {"transfer failure", 1, 1, 4, Handler::Notify},
        {"GET response", 1, 1, 1, Handler::CmdHandle},      {"GET with another status", 1, 1, 0, Handler::Notify},
        {"socket link event", 2, 2, 2, Handler::Notify},    {"failed socket link event", 2, 2, 4, Handler::Notify},
        {"kind 1 status 0", 7, 1, 0, Handler::Notify},      {"kind 1 status 1", 7, 1, 1, Handler::CmdHandle},
        {"kind 2 status 0", 7, 2, 0, Handler::Notify},      {"kind 3 any status", 7, 3, 9, Handler::CmdHandle},
        {"kind 1 other status", 7, 1, 5, Handler::Nobody},  {"kind 2 other status", 7, 2, 5, Handler::Nobody},
        {"unknown kind", 7, 4, 1, Handler::Nobody},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a new queue: a Nobody row leaves its command at the head, and the spy of
        // the row before has gone out of scope.
        NetService::purgeInstance();
        SpyDelegate spy;
        queue()->addDelegate(&spy);
        push(c.action, "body", c.kind, 5, c.flag);
        poll();
        if (c.expected == Handler::Nobody) {
            EXPECT_TRUE(spy.offered.empty());
            EXPECT_EQ(queue()->cmdVectorSize(), 1u) << "a command nobody takes stays queued";
            continue;
        }
        ASSERT_EQ(spy.offered.size(), 1u);
        EXPECT_EQ(spy.offered[0].viaCmdHandle, c.expected == Handler::CmdHandle);
        EXPECT_EQ(spy.offered[0].action, c.action);
        EXPECT_EQ(spy.offered[0].tag, 5);
        EXPECT_EQ(spy.offered[0].body, "body");
        EXPECT_EQ(queue()->cmdVectorSize(), 0u);
    }
}

TEST_F(NetServiceTest, OneCommandPerPollInArrivalOrder) {
    SpyDelegate spy;
    queue()->addDelegate(&spy);
    push(10100, "a");
    push(10101, "");
    push(10102, "ccc");
    // After n polls exactly n commands have been offered, so one poll does not drain the queue.
    // The extra poll after the loop finds it empty and must add nothing.
    for (std::size_t polls = 1; polls <= 3; ++polls) {
        poll();
        EXPECT_EQ(spy.offered.size(), polls);
    }
    poll();
    EXPECT_EQ(actionsOf(spy.offered), (std::vector<int>{10100, 10101, 10102}));
    EXPECT_EQ(spy.offered[1].body, "");
    EXPECT_EQ(spy.offered[2].body, "ccc");
}

TEST_F(NetServiceTest, PushCopiesTheBytesAndRefusesWhatIsNotACommand) {
    std::string source = "abc";
    queue()->pushCmd(source.data(), 3, 10100, 2, 1, 1);
    // Changed after the push, so the "abc" read back below can only come from a copy made by
    // pushCmd.
    source = "xyz";
    // A null pointer, a negative length and kind 0 are each refused, which leaves one command out
    // of four.
    queue()->pushCmd(nullptr, 3, 10101, 2, 1, 1);
    queue()->pushCmd(source.data(), -1, 10102, 2, 1, 1);
    queue()->pushCmd(source.data(), 3, 10103, 0, 1, 1);
    ASSERT_EQ(queue()->cmdVectorSize(), 1u);
    std::unique_ptr<ByteArray> command = queue()->popCmd();
    EXPECT_EQ(std::string(command->rd_ptr(), command->wr_ptr()), "abc");
    EXPECT_EQ(command->action, 10100);
    EXPECT_EQ(queue()->popCmd(), nullptr);
}

TEST_F(NetServiceTest, DeliveredBuffersAreReused) {
    SpyDelegate spy;
    queue()->addDelegate(&spy);
    push(10100, std::string(100, 'a'));
    poll();
    // The second body is shorter on purpose: a recycled buffer that kept its old length of 100
    // would show leftover 'a' bytes after the 50 'b's.
    push(10101, std::string(50, 'b'));
    poll();
    ASSERT_EQ(spy.offered.size(), 2u);
    EXPECT_EQ(spy.offered[0].buffer, spy.offered[1].buffer);
    EXPECT_EQ(spy.offered[1].body, std::string(50, 'b'));
    EXPECT_EQ(spy.offered[1].action, 10101);
}

TEST_F(NetServiceTest, DelegateRegisteredDuringAPollIsOfferedFromTheNext) {
    SpyDelegate first(0); // passes everything on
    SpyDelegate late;
    // Runs while the poll is walking its delegates, so the new one must not join that walk. The
    // command is still there for it at the next poll because the first spy answers 0.
    first.onOffer = [&](const Offered&) { queue()->addDelegate(&late); };
    queue()->addDelegate(&first);
    push(10100);
    poll();
    EXPECT_TRUE(late.offered.empty());
    EXPECT_EQ(queue()->cmdVectorSize(), 1u);
    poll();
    ASSERT_EQ(late.offered.size(), 1u);
    EXPECT_EQ(late.offered[0].action, 10100);
    EXPECT_EQ(first.offered.size(), 2u) << "the first delegate is offered the same command again";
}

TEST_F(NetServiceTest, UnhandledCommandWaitsAtTheHeadUntilTheDelegateIsActive) {
    SpyDelegate spy;
    queue()->addDelegate(&spy);
    // Polls once with nothing queued, so the spy is already registered when its flag is cleared.
    poll();
    spy.active = false;
    push(10100);
    push(10101);
    poll();
    poll();
    EXPECT_TRUE(spy.offered.empty());
    EXPECT_EQ(queue()->cmdVectorSize(), 2u);
    spy.active = true;
    // Pushed after reactivation, yet it must come third: the two waiting commands keep their
    // places ahead of it.
    push(10102);
    poll();
    poll();
    poll();
    EXPECT_EQ(actionsOf(spy.offered), (std::vector<int>{10100, 10101, 10102}));
}

TEST_F(NetServiceTest, DelegateThatDeclinesKeepsTheCommandFirst) {
    SpyDelegate spy(0);
    queue()->addDelegate(&spy);
    push(10100);
    push(10101);
    poll();
    poll();
    // Both polls offer 10100, since a declined command is not moved behind 10101. Once the spy
    // answers 1, the third poll removes 10100 and the fourth reaches 10101.
    EXPECT_EQ(actionsOf(spy.offered), (std::vector<int>{10100, 10100}));
    spy.result = 1;
    poll();
    poll();
    EXPECT_EQ(actionsOf(spy.offered), (std::vector<int>{10100, 10100, 10100, 10101}));
}

TEST_F(NetServiceTest, DelegatesAreAskedInRegistrationOrderUntilOneTakesIt) {
    // The constructor argument is the spy's answer: 0 passes the command on, 1 takes it and ends
    // the walk, so the third spy is not asked.
    SpyDelegate passes(0), takes(1), never(1);
    queue()->addDelegate(&passes);
    queue()->addDelegate(&takes);
    queue()->addDelegate(&never);
    queue()->addDelegate(&takes); // held once
    push(10100);
    poll();
    EXPECT_EQ(passes.offered.size(), 1u);
    EXPECT_EQ(takes.offered.size(), 1u);
    EXPECT_TRUE(never.offered.empty());
}

TEST_F(NetServiceTest, RegistrationChangesTakeEffectAtTheNextPoll) {
    SpyDelegate spy;
    queue()->addDelegate(&spy);
    poll();
    queue()->removeDelegate(&spy);
    // The flag drops as soon as removal is requested, before a poll has applied it to the list.
    EXPECT_FALSE(spy.active);
    push(10100);
    poll();
    EXPECT_TRUE(spy.offered.empty());
    EXPECT_TRUE(engine::logContains("---- remove to removedArray delegate ="));
    EXPECT_TRUE(engine::logContains("---- handleDelegates remove delegate ="));

    // Within one poll the last call wins.
    queue()->removeDelegate(&spy);
    queue()->addDelegate(&spy);
    poll();
    // The command taken here is 10100, still queued from the poll that had no delegate for it.
    EXPECT_EQ(spy.offered.size(), 1u);
    queue()->addDelegate(&spy);
    queue()->removeDelegate(&spy);
    push(10101);
    poll();
    // Remove came last this time, so 10101 stays undelivered and the count does not move.
    EXPECT_EQ(spy.offered.size(), 1u);
}

TEST_F(NetServiceTest, DelegateRemovedByAnEarlierHandlerIsSkippedInThatPoll) {
    SpyDelegate first(0), second;
    // Unlike an addition, a removal made inside a handler counts in the same poll: the second spy
    // is next in the walk but must be passed over, as its owner may be about to destroy it.
    first.onOffer = [&](const Offered&) { queue()->removeDelegate(&second); };
    queue()->addDelegate(&first);
    queue()->addDelegate(&second);
    push(10100);
    poll();
    EXPECT_TRUE(second.offered.empty());
    EXPECT_TRUE(engine::logContains("In removed delegate array while loop delegates="));
}

TEST_F(NetServiceTest, RegistrationLogsNameTheDelegateClass) {
    SpyDelegate spy;
    queue()->addDelegate(&spy);
    poll();
    EXPECT_TRUE(engine::logContains("+++++ add to operateArray delegate ="));
    EXPECT_TRUE(engine::logContains("name=test_support::SpyDelegate \n"));
    EXPECT_TRUE(engine::logContains("+++++ handleDelegates add delegate ="));
}

TEST_F(NetServiceTest, PollSwitchAndForgettingEveryDelegate) {
    SpyDelegate spy;
    queue()->addDelegate(&spy);
    push(10100);
    queue()->setHandleLoop(false);
    poll();
    EXPECT_TRUE(spy.offered.empty());
    queue()->setHandleLoop(true);
    queue()->removeAllDelegates();
    EXPECT_FALSE(spy.active);
    poll();
    EXPECT_TRUE(spy.offered.empty());
    // Forgetting the delegates leaves the queued command alone; it takes clearCmdVector to drop
    // it.
    EXPECT_EQ(queue()->cmdVectorSize(), 1u);
    queue()->clearCmdVector();
    EXPECT_EQ(queue()->cmdVectorSize(), 0u);
}

TEST_F(NetServiceTest, CommandsPushedFromOtherThreadsKeepTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 250;
    SpyDelegate spy;
    queue()->addDelegate(&spy);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < kPerThread; ++i) {
                const std::string body = std::to_string(i);
                // The action names the pushing thread and the body is that thread's running
                // number, so order can be checked per thread however the four streams interleave.
                queue()->pushCmd(body.data(), static_cast<int>(body.size()), 20000 + t, 2, 1, 1);
            }
        });
    // Delivering while the others push: the free list and the queue are shared.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Ends at 4 * 250 = 1000 deliveries, or at the deadline, so a lost command fails the count
    // below instead of hanging the test.
    while (spy.offered.size() < kThreads * kPerThread && std::chrono::steady_clock::now() < deadline) {
        poll();
        if (queue()->cmdVectorSize() == 0)
            std::this_thread::yield();
    }
    // Joined before the assertion: a failing ASSERT returns from the test, and destroying a
    // joinable std::thread terminates the program.
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_EQ(spy.offered.size(), static_cast<std::size_t>(kThreads * kPerThread));
    std::vector<int> next(kThreads, 0);
    for (const Offered& o : spy.offered) {
        const int t = o.action - 20000;
        ASSERT_GE(t, 0);
        ASSERT_LT(t, kThreads);
        EXPECT_EQ(o.body, std::to_string(next[t]++));
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kPerThread));
}

} // namespace

// A reply's messages are views into one buffer: each reads its own bytes and no further, and the
// buffer goes when the last of them has been handled.
TEST_F(NetServiceTest, MessagesOfOneReplyShareItsBufferAndReadOnlyTheirOwnBytes) {
    const Bytes bytes = "ABCDEFGHIJ";
    // Observes the buffer without owning it, so its expiry tells when the last owner let go.
    std::weak_ptr<ByteArray> watch;
    {
        auto reply = std::make_shared<ByteArray>(static_cast<unsigned int>(bytes.size()));
        reply->copy(bytes.data(), static_cast<int>(bytes.size()));
        watch = reply;
        const char* at = reply->base();
        // Each entry is action, start and length within the ten bytes. The empty message at offset
        // 2 is valid, but 9 + 2 = 11 runs past the end and offset 11 starts beyond it even with
        // length 0.
        const std::vector<ReplyMessage> messages = {
            {10100, at, 2},
            {10101, at + 2, 0},
            {10102, at + 2, 8},
            // Outside the buffer: never queued.
            {10103, at + 9, 2},
            {10104, at + 11, 0},
        };
        // Moved in, so the test keeps no owning reference and the queued messages alone hold the
        // buffer alive.
        queue()->pushReply(std::move(reply), messages, 2, 1, 1);
    }
    ASSERT_EQ(queue()->cmdVectorSize(), 3u);

    struct Read {
        std::int32_t value;
        bool failed;
        Bytes rest;
    };
    std::vector<Read> reads;
    SpyDelegate spy;
    // Each handler asks for four bytes: a two-byte message must not lend it the next one's.
    spy.onOffer = [&](const Offered& offered) {
        // The spy records a const pointer, but read_int advances the read position, hence the
        // cast.
        auto* message = const_cast<ByteArray*>(offered.buffer);
        const std::int32_t value = message->read_int();
        reads.push_back({value, message->failed(), Bytes(message->rd_ptr(), message->wr_ptr())});
    };
    queue()->addDelegate(&spy);
    for (int i = 0; i < 3; ++i)
        poll();

    ASSERT_EQ(actionsOf(spy.offered), (std::vector<int>{10100, 10101, 10102}));
    EXPECT_EQ(spy.offered[0].body, "AB");
    EXPECT_EQ(spy.offered[1].body, "");
    EXPECT_EQ(spy.offered[2].body, "CDEFGHIJ");
    // One view object is aimed at message after message, so the first and third offers have the
    // same address.
    EXPECT_EQ(spy.offered[0].buffer, spy.offered[2].buffer);
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_TRUE(reads[0].failed);
    // A read that lacks bytes sets the failed flag and yields 0, not the two bytes it could have
    // had.
    EXPECT_EQ(reads[0].value, 0);
    EXPECT_TRUE(reads[1].failed);
    EXPECT_FALSE(reads[2].failed);
    // 'C', 'D', 'E', 'F' are 0x43 to 0x46, read with the high byte first; the read position then
    // stands at 'G'.
    EXPECT_EQ(reads[2].value, 0x43444546);
    EXPECT_EQ(reads[2].rest, "GHIJ");
    EXPECT_TRUE(watch.expired()) << "the reply's buffer outlived its last message";
}

TEST_F(NetServiceTest, APoppedReplyMessageIsAnExactCopyOfItsBytes) {
    auto reply = std::make_shared<ByteArray>(6);
    reply->copy("abcdef", 6);
    const char* at = reply->base();
    // The test keeps its own reference here, so the use count at the end can show whether the
    // queue released its share. Offset 1 with length 3 selects "bcd".
    queue()->pushReply(reply, {{10100, at + 1, 3}}, 2, 1, 1);
    std::unique_ptr<ByteArray> command = queue()->popCmd();
    ASSERT_NE(command, nullptr);
    // A capacity of 3, not 6, shows that the popped command has a buffer of its own instead of a
    // view into the reply.
    EXPECT_EQ(command->capacity(), 3u);
    EXPECT_EQ(std::string(command->rd_ptr(), command->wr_ptr()), "bcd");
    EXPECT_EQ(command->action, 10100);
    EXPECT_TRUE(command->readsLimitedToWritten());
    EXPECT_EQ(reply.use_count(), 1) << "the queue let go of the reply";
}
