// The bytes a large reply holds at its peak, from the HTTP client to the queued messages.
#include "Classes/net/LinkTestSupport.h"
#include "support/AllocationMeter.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace test_support;

class ReplyPeakMemoryTest : public LinkTest {};

TEST_F(ReplyPeakMemoryTest, ALargeReplyIsHeldOnce) {
    if (!AllocationMeter::available())
        GTEST_SKIP() << "no allocation counting in this build";
    // Just past a power of two, where a doubling buffer wastes the most.
    const std::size_t bigBody = 40u * 1024 * 1024 + 123;
    const std::vector<std::pair<int, Bytes>> small = {{1001, "first"}, {1002, "last"}};
    test_support::LocalHttpServer server([&](const std::string&, const std::string&, const std::vector<std::string>&,
                                             const std::string&) {
        // The server's copies of the answer are not the client's.
        setThisThreadCounted(false);
        return test_support::ServerAnswer{200, replyEnvelope({small[0], {3001, Bytes(bigBody, 'x')}, small[1]}), {}};
    });
    ASSERT_NE(server.port(), 0);
    const std::size_t replyBytes = 7 + 3 * 6 + small[0].second.size() + bigBody + small[1].second.size();

    DataDealCenter* dispatcher = DataDealCenter::instanceWithoutSendThread();
    NetService* queue = NetService::Instance();
    queue->setHandleLoop(false);
    dispatcher->setServerURL(server.url("/batch").c_str());
    dispatcher->sendAction(1001, bodyOf("account"), 60, 60);

    const AllocationMeter meter;
    ASSERT_TRUE(dispatcher->dealWithMessage());
    ASSERT_TRUE(frameUntil([&] { return queue->cmdVectorSize() >= 3; }, std::chrono::seconds(60)));
    const auto peak = static_cast<long long>(meter.peak());
    const long long held = meter.held();

    // The announced length is received into one buffer, which the queued messages then view: nothing
    // else of the reply's size. The slack covers the request, the headers and the bookkeeping.
    const long long slack = 64 * 1024;
    const long long bound = static_cast<long long>(replyBytes) * 5 / 4 + slack;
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
