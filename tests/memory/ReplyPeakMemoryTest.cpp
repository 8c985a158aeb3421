// The bytes a large reply holds at its peak, from the HTTP client to the queued messages. The global
// allocator is replaced to count live bytes, which is why this is a program of its own.
#include "Classes/net/LinkTestSupport.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The size sits in front of each block, so delete knows what it frees.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};
// The test server's copies of the answer are not the client's: its thread is not counted.
thread_local bool t_counted = true;

struct Header {
    std::size_t size;
    bool counted;
};

void* allocate(std::size_t size) {
    void* block = std::malloc(size + kHeader);
    if (!block)
        throw std::bad_alloc();
    auto* header = static_cast<Header*>(block);
    header->size = size;
    header->counted = t_counted;
    if (header->counted) {
        const long long live = g_live.fetch_add(static_cast<long long>(size)) + static_cast<long long>(size);
        long long peak = g_peak.load();
        while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
        }
    }
    return static_cast<char*>(block) + kHeader;
}

void release(void* p) {
    if (!p)
        return;
    auto* header = reinterpret_cast<Header*>(static_cast<char*>(p) - kHeader);
    if (header->counted)
        g_live.fetch_sub(static_cast<long long>(header->size));
    std::free(header);
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

namespace {

using namespace test_support;

class ReplyPeakMemoryTest : public LinkTest {};

TEST_F(ReplyPeakMemoryTest, ALargeReplyPeaksAtTwiceItsSize) {
    // Just past a power of two, where a doubling buffer wastes the most.
    const std::size_t bigBody = 40u * 1024 * 1024 + 123;
    const std::vector<std::pair<int, Bytes>> small = {{1001, "first"}, {1002, "last"}};
    test_support::LocalHttpServer server([&](const std::string&, const std::string&, const std::vector<std::string>&,
                                                const std::string&) {
        t_counted = false;
        return test_support::ServerAnswer{200, replyEnvelope({small[0], {3001, Bytes(bigBody, 'x')}, small[1]}), {}};
    });
    ASSERT_NE(server.port(), 0);
    const std::size_t replyBytes = 7 + 3 * 6 + small[0].second.size() + bigBody + small[1].second.size();

    DataDealCenter* dispatcher = DataDealCenter::instanceWithoutSendThread();
    NetService* queue = NetService::Instance();
    queue->setHandleLoop(false);
    dispatcher->setServerURL(server.url("/batch").c_str());
    dispatcher->sendAction(1001, bodyOf("account"), 60, 60);

    const long long before = g_live.load();
    g_peak.store(before);
    ASSERT_TRUE(dispatcher->dealWithMessage());
    ASSERT_TRUE(frameUntil([&] { return queue->cmdVectorSize() >= 3; }, std::chrono::seconds(60)));
    const long long peak = g_peak.load() - before;
    const long long held = g_live.load() - before;

    // The chunks and the joined body side by side, then the body and the reply's buffer; nothing
    // else of the reply's size. The slack covers the request, the headers and the bookkeeping.
    const long long slack = 64 * 1024;
    const long long bound = 2 * static_cast<long long>(replyBytes) + slack;
    EXPECT_LE(peak, bound) << "peak " << peak << " bytes for a reply of " << replyBytes;
    // What stays queued is the reply's one buffer.
    EXPECT_LE(held, static_cast<long long>(replyBytes) + slack);
    RecordProperty("reply_bytes", std::to_string(replyBytes));
    RecordProperty("peak_bytes", std::to_string(peak));
    std::printf("reply %zu bytes: peak %lld bytes (%.2f times), %lld held while queued\n", replyBytes, peak,
                static_cast<double>(peak) / static_cast<double>(replyBytes), held);

    // Each message reads its own bytes and stops at its end.
    SpyDelegate spy;
    queue->removeAllDelegates();
    queue->addDelegate(&spy);
    queue->setHandleLoop(true);
    ASSERT_TRUE(frameUntil([&] { return spy.offered.size() >= 3; }));
    ASSERT_EQ(actionsOf(spy.offered), (std::vector<int>{1001, 3001, 1002}));
    EXPECT_EQ(spy.offered[0].body, "first");
    EXPECT_EQ(spy.offered[1].body.size(), bigBody);
    EXPECT_EQ(spy.offered[2].body, "last");
}

} // namespace
