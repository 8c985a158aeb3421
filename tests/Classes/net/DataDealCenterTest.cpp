/*
 * Drives the dispatcher from request packing through reply splitting to failure handling, mostly
 * without its send thread so that each step happens on demand. Requests wait in a queue until
 * packBatch() or dealWithMessage() takes them as one envelope; replies enter through
 * httpCallback(), which puts commands into NetService, and a scheduled poll hands them out one at
 * a time. A spy delegate records these commands and a hook recorder notes what a failure triggers.
 * Later tests use local HTTP servers for real transfers, and the last ones run the thread itself.
 */
#include "net/DataDealCenter.h"

#include "LinkTestSupport.h"

#include "support/Hex.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace test_support;

// Keeps zero bytes, so packed envelopes can be compared with hexString() results.
Bytes bytesOf(const std::vector<char>& v) {
    return Bytes(v.begin(), v.end());
}

// The dispatcher without its send thread, behind a spy that sees every command first and passes it on.
class DataDealCenterTest : public LinkTest {
protected:
    // The order matters: delegates are asked in the order they were added, so the spy has to be in
    // place before the dispatcher is created and takes commands for itself.
    DataDealCenterTest() {
        NetService::Instance()->addDelegate(&spy);
        dispatcher = DataDealCenter::instanceWithoutSendThread();
    }

    // Plays the HTTP client's part on the test's own thread, so the commands are queued when it
    // returns. A positive code counts as a completed transfer, so 404 and 500 arrive as succeeded
    // and the dispatcher has to judge them by the code.
    void respond(int code, const Bytes& body) {
        auto* response = new engine::HttpResponse(nullptr);
        response->setSucceed(code > 0);
        response->setResponseCode(code);
        response->setResponseData(std::vector<char>(body.begin(), body.end()));
        dispatcher->httpCallback(nullptr, response);
        // Gives up the reference that came with new, once the callback is done with the response.
        response->release();
    }

    // Polls until the reply queue is empty (one command per poll), and a few times more.
    void drain() {
        // At least three polls even with an empty queue, so an unexpected late command has a
        // chance to appear; a longer queue keeps the loop going until it is used up.
        for (int i = 0; i < 3 || NetService::Instance()->cmdVectorSize() > 0; ++i)
            stage.advance(0.03);
    }

    void send(int action, const Bytes& body = "") { dispatcher->sendAction(action, bodyOf(body), 60, 60); }

    SpyDelegate spy{0};
    DataDealCenter* dispatcher = nullptr;
};

// ---- packing ----

TEST_F(DataDealCenterTest, RequestsQueuedTogetherShareOneEnvelopeInCallOrder) {
    dispatcher->setSession("abc");
    send(1001, hexString("01 02"));
    send(10010);
    send(50000, hexString("FF"));
    // The second length covers the count and the requests: 2 + 6 + 4 + 5 = 17 = 0x11. Each request
    // is a 16-bit action, a 16-bit body length and the body; 03 E9 is 1001.
    EXPECT_EQ(bytesOf(dispatcher->packBatch()), hexString("00 03 61 62 63" // session
                                                          "00 11"          // length of the rest
                                                          "00 03"          // three requests
                                                          "03 E9 00 02 01 02"
                                                          "27 1A 00 00" // an empty body is its id and length 0
                                                          "C3 50 00 01 FF"));
    // Packing takes the requests out of the queue. With none left it gives an empty vector, not an
    // envelope with a count of 0.
    EXPECT_EQ(dispatcher->queuedRequestCount(), 0u);
    EXPECT_TRUE(dispatcher->packBatch().empty());

    send(10011);
    // The session is still there for the second batch; only the requests were used up. The rest is
    // 2 + 4 = 6 bytes.
    EXPECT_EQ(bytesOf(dispatcher->packBatch()), hexString("00 03 61 62 63 00 06 00 01 27 1B 00 00"));
}

TEST_F(DataDealCenterTest, BatchBeforeLoginStartsWithAnEmptySession) {
    send(1001, "x");
    // No session is written as length 00 00 and no bytes, so the layout stays the same: the rest
    // is 2 + 4 + 1 = 7.
    EXPECT_EQ(bytesOf(dispatcher->packBatch()), hexString("00 00 00 07 00 01 03 E9 00 01 78"));
}

TEST_F(DataDealCenterTest, BodyIsPackedFromItsReadPosition) {
    ByteArray* body = bodyOf("skipme");
    // Four of the six bytes are already read, so only "me" (6D 65) travels and the length written
    // is 2, not 6.
    body->rd_skip(4);
    dispatcher->sendAction(1001, body, 60, 60);
    EXPECT_EQ(bytesOf(dispatcher->packBatch()), hexString("00 00 00 08 00 01 03 E9 00 02 6D 65"));
}

TEST_F(DataDealCenterTest, PackingLogsTheBatchButOnlyTheSessionLength) {
    dispatcher->setSession("s3cr3t-session");
    send(1001, hexString("01 02"));
    send(10010);
    // Drops what the setup and the queueing logged, because the comparison below is with the whole
    // record: one more log line while packing would fail it.
    engine::clearLogRecord();
    dispatcher->packBatch();
    // "s3cr3t-session" has 14 characters, and 12 is the length of the rest: 2 for the count, 4 + 2
    // for the first request and 4 + 0 for the second.
    const std::vector<std::string> expected = {
        "-------------------->len:2\n",
        "------------------>mActionID:1001,mLength:2\n",
        "------------------>mActionID:10010,mLength:0\n",
        "--------------handle->session:[14]",
        "------------有效数据包总长度检验-------->decoderByte:12\n",
    };
    EXPECT_EQ(engine::logRecord(), expected);
    for (const std::string& line : engine::logRecord())
        EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
}

TEST_F(DataDealCenterTest, RequestsThatCannotTravelAreRefusedWithAHint) {
    struct Case {
        const char* name;
        int action;
        ByteArray* body;
    };
    // Action and body length travel as 16 bits each. 65536 is the first action that would wrap, to
    // 0, and the last case is one byte over the dispatcher's own body limit.
    const std::vector<Case> cases = {
        {"null body", 1001, nullptr},
        {"negative action", -1, bodyOf("a")},
        {"action past 16 bits", 65536, bodyOf("a")},
        {"body too long", 1001, bodyOf(Bytes(DataDealCenter::kMaxBodyBytes + 1, 'x'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::clearLogRecord();
        dispatcher->sendAction(c.action, c.body, 60, 60);
        // Refusal happens at the call and not while packing, so a bad request can't spoil a batch
        // that others share.
        EXPECT_EQ(dispatcher->queuedRequestCount(), 0u);
        EXPECT_TRUE(engine::logContains("hint:"));
    }
}

TEST_F(DataDealCenterTest, WhatDoesNotFitOneEnvelopeGoesInTheNextInOrder) {
    // The largest body fills an envelope by itself. The second envelope then holds 2 + 5 + 20004 =
    // 20011 bytes after its length; 10103 would make that 33015, too much for one envelope, so it
    // waits for the third.
    const Bytes largest(DataDealCenter::kMaxBodyBytes, 'L');
    send(10100, largest);
    send(10101, "a");
    send(10102, Bytes(20000, 'b'));
    send(10103, Bytes(13000, 'c'));

    auto first = decodeBatch(bytesOf(dispatcher->packBatch()));
    ASSERT_TRUE(first);
    // The small request behind the large one isn't moved forward; packing stops at the first that
    // does not fit, which keeps the call order.
    ASSERT_EQ(first->requests.size(), 1u);
    EXPECT_EQ(first->requests[0], (std::pair<int, Bytes>(10100, largest)));

    auto second = decodeBatch(bytesOf(dispatcher->packBatch()));
    ASSERT_TRUE(second);
    ASSERT_EQ(second->requests.size(), 2u);
    EXPECT_EQ(second->requests[0].first, 10101);
    EXPECT_EQ(second->requests[1].first, 10102);

    auto third = decodeBatch(bytesOf(dispatcher->packBatch()));
    ASSERT_TRUE(third);
    ASSERT_EQ(third->requests.size(), 1u);
    EXPECT_EQ(third->requests[0].first, 10103);
}

TEST_F(DataDealCenterTest, BatchGoesOutAsAPostWithTheThreeHeaderLines) {
    const std::vector<char> envelope = {0, 0, 0, 2, 0, 0};
    // Only builds the request and sends nothing, so the address need not answer. The caller holds
    // a reference and has to release it.
    engine::HttpRequest* request = dispatcher->newBatchRequest("http://127.0.0.1:1/", envelope);
    EXPECT_EQ(request->getRequestType(), engine::HttpRequest::Type::POST);
    EXPECT_STREQ(request->getUrl(), "http://127.0.0.1:1/");
    EXPECT_EQ(Bytes(request->getRequestData(), request->getRequestDataSize()), bytesOf(envelope));
    EXPECT_EQ(request->getHeaders(), (std::vector<std::string>{"User-Agent=microedition.platform", "Connection=close",
                                                               "Content-Type=application/octet-stream;charset=utf-8"}));
    // Target and selector are the way back to the dispatcher; without them the reply would have no
    // receiver.
    EXPECT_NE(request->getTarget(), nullptr);
    EXPECT_NE(request->getSelector(), nullptr);
    request->release();
}

TEST_F(DataDealCenterTest, SessionAndAddressSetters) {
    dispatcher->setServerURL("http://127.0.0.1:9/");
    // A null address is ignored and the one set before stays.
    dispatcher->setServerURL(nullptr);
    EXPECT_EQ(dispatcher->getServerURL(), "http://127.0.0.1:9/");
    dispatcher->setSession("s");
    // 70000 does not fit the 16-bit length in front of the session (at most 65535), so the new
    // value is refused with a hint and the old one kept.
    dispatcher->setSession(Bytes(70000, 's'));
    EXPECT_EQ(dispatcher->getSession(), "s");
    EXPECT_TRUE(engine::logContains("hint:"));
}

// ---- replies ----

TEST_F(DataDealCenterTest, ReplyIsSplitIntoMessagesDeliveredOnePerPoll) {
    // All three messages are queued during the callback, before any poll runs; the loop below then
    // sees the count offered to the spy grow by one per step.
    respond(200, replyEnvelope({{10100, "one"}, {10101, ""}, {50000, hexString("00")}}));
    EXPECT_EQ(NetService::Instance()->cmdVectorSize(), 3u);
    for (std::size_t polls = 1; polls <= 3; ++polls) {
        stage.advance(0.03);
        EXPECT_EQ(spy.offered.size(), polls);
    }
    drain();
    const std::vector<Offered> messages = spy.messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_TRUE(spy.failures().empty());
    EXPECT_EQ(actionsOf(messages), (std::vector<int>{10100, 10101, 50000}));
    const std::vector<Bytes> bodies = {"one", "", hexString("00")};
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Offered& message = messages[i];
        EXPECT_EQ(message.body, bodies[i]);
        EXPECT_EQ(message.kind, 2);
        EXPECT_EQ(message.tag, 1);
        EXPECT_EQ(message.flag, 1);
    }
}

TEST_F(DataDealCenterTest, EveryMessageButTheSyncIsLogged) {
    // The sync, action 50000, is left out of the log but is queued like any other message.
    respond(200, replyEnvelope({{50000, hexString("00")}, {1001, "x"}}));
    EXPECT_EQ(NetService::Instance()->cmdVectorSize(), 2u);
    EXPECT_TRUE(engine::logContains("收到协议号-------actionID:1001"));
    EXPECT_FALSE(engine::logContains("actionID:50000"));
}

TEST_F(DataDealCenterTest, RepliesThatFitTheirEnvelope) {
    struct Case {
        const char* name;
        Bytes body;
        std::vector<int> actions;
    };
    // A reply starts with 1 + 4 bytes that are not checked and a signed 16-bit count, 7 bytes in
    // all, which is why substr(7) leaves just the messages. FFFF is therefore -1 and means no
    // messages, even with one behind it. Actions are unsigned, so 65535 stays 65535.
    const std::vector<Case> cases = {
        {"count 0", hexString("00 00000000 0000"), {}},
        {"negative count", hexString("00 00000000 FFFF") + replyEnvelope({{1, "x"}}).substr(7), {}},
        {"header fields ignored", hexString("7F 12345678 0001 2774 00000000"), {10100}},
        {"bytes after the last message", replyEnvelope({{10100, "a"}}) + "trailing", {10100}},
        {"action IDs are unsigned", replyEnvelope({{65535, "a"}}), {65535}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one spy, so what the previous one recorded has to go first.
        spy.offered.clear();
        respond(200, c.body);
        drain();
        EXPECT_TRUE(spy.failures().empty());
        EXPECT_EQ(actionsOf(spy.messages()), c.actions);
    }
}

TEST_F(DataDealCenterTest, ReplyThatLiesAboutItsLengthsIsOneFailureAndNoMessage) {
    const Bytes valid = replyEnvelope({{10100, "first"}, {10101, "second"}});
    struct Case {
        const char* name;
        Bytes body;
    };
    // Each message has a 2-byte action and a 4-byte length. The length 0000000A claims 10 bytes
    // where 3 follow; 80000000 and FFFFFFFF would turn negative in a signed 32-bit integer and so
    // slip past a simple "too long" comparison. The cut 7 + 6 + 5 + 3 ends after the first
    // message, in the middle of the second one's header.
    const std::vector<Case> cases = {
        {"empty body", ""},
        {"header cut short", hexString("00 000000")},
        {"count cut short", hexString("00 00000000 00")},
        {"more messages counted than sent", hexString("00 00000000 0003") + valid.substr(7)},
        {"length past the end", hexString("00 00000000 0001 2774 0000000A 616263")},
        {"length of 2^31", hexString("00 00000000 0001 2774 80000000 616263")},
        {"length of 2^32 - 1", hexString("00 00000000 0001 2774 FFFFFFFF 616263")},
        {"second message header cut", valid.substr(0, 7 + 6 + 5 + 3)},
        {"cut to half", valid.substr(0, valid.size() / 2)},
        {"one byte short", valid.substr(0, valid.size() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spy.offered.clear();
        HookRecorder hooks;
        respond(200, c.body);
        // One command, the failure, even where the first message is complete, as in the reply that
        // is one byte short. The whole reply has to be checked before any of it is queued.
        EXPECT_EQ(NetService::Instance()->cmdVectorSize(), 1u);
        drain();
        EXPECT_TRUE(spy.messages().empty());
        ASSERT_EQ(spy.failures().size(), 1u);
        EXPECT_EQ(codeOf(spy.failures()[0]), DataDealCenter::kMalformedReply);
        EXPECT_EQ(hooks.calls, kFailureCalls);
    }
}

// ---- failures ----

TEST_F(DataDealCenterTest, FailedTransferTurnsTheSyncOffAndReturnsToTheStartMenu) {
    struct Case {
        const char* name;
        int code;
    };
    // -1 stands for a transfer that got no response at all; the other two are completed transfers
    // with an error status.
    for (const Case& c : std::vector<Case>{{"404", 404}, {"500", 500}, {"no response", -1}}) {
        SCOPED_TRACE(c.name);
        spy.offered.clear();
        engine::clearLogRecord();
        HookRecorder hooks;
        // A failure's body is never read as a reply, even when it looks like one.
        respond(c.code, replyEnvelope({{10100, "x"}}));
        drain();
        EXPECT_TRUE(spy.messages().empty());
        ASSERT_EQ(spy.failures().size(), 1u);
        const Offered failure = spy.failures()[0];
        EXPECT_EQ(codeOf(failure), c.code);
        // A failure is told from a message by its fields: action 1, kind 1, tag -1 and flag 4,
        // where a message has kind 2, tag 1 and flag 1. The code travels in the body, from which
        // codeOf() takes it.
        EXPECT_EQ(failure.action, 1);
        EXPECT_EQ(failure.kind, 1);
        EXPECT_EQ(failure.tag, -1);
        EXPECT_EQ(failure.flag, 4);
        EXPECT_EQ(hooks.calls, kFailureCalls);
        EXPECT_TRUE(engine::logContains("CmdType = 1 , Action = 1 errorcode=" + std::to_string(c.code) + "\n"));
    }
}

TEST_F(DataDealCenterTest, MissingResponseIsAFailureWithCodeMinusOne) {
    HookRecorder hooks;
    // Without a response object there is no code to read, so it's reported like a transfer without
    // a response.
    dispatcher->httpCallback(nullptr, nullptr);
    drain();
    ASSERT_EQ(spy.failures().size(), 1u);
    EXPECT_EQ(codeOf(spy.failures()[0]), -1);
    EXPECT_EQ(hooks.startMenuCount(), 1u);
}

TEST_F(DataDealCenterTest, AFailureTakesTheOverlayDownBeforeHandingOver) {
    HookRecorder hooks;
    respond(500, "");
    drain();
    // The comparison is with the whole list, so the order counts and neither hook may run twice.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"dismissWaitOverlay", "linkFailure"}));
}

TEST_F(DataDealCenterTest, EachFailureRepeatsTheReturnAndMessagesStillArrive) {
    HookRecorder hooks;
    // All four replies are queued before the first poll, so this also shows that messages and
    // failures share one queue and keep their order. The 1s in the expected list are the failures.
    respond(200, replyEnvelope({{10100, "a"}}));
    respond(500, "");
    respond(200, replyEnvelope({{10101, "b"}}));
    respond(-1, "");
    drain();
    EXPECT_EQ(actionsOf(spy.offered), (std::vector<int>{10100, 1, 10101, 1}));
    EXPECT_EQ(hooks.startMenuCount(), 2u);
}

// ---- real transfers, handed over by hand ----

struct TransferFailureCase {
    const char* name;
    int status; // 0: the connection is refused
};

// Joins the dispatcher fixture with a parameter, so every case starts with a fresh dispatcher, spy
// and queue.
class TransferFailureTest : public DataDealCenterTest, public ::testing::WithParamInterface<TransferFailureCase> {};

TEST_P(TransferFailureTest, GivesOneFailureWithItsCode) {
    const TransferFailureCase& c = GetParam();
    const int status = c.status;
    LocalHttpServer server(
        [status](const std::string&, const std::string&, const std::vector<std::string>&, const std::string&) {
            return ServerAnswer{status, "", {}};
        });
    RefusingPort refusing;
    ASSERT_NE(server.port(), 0);
    ASSERT_NE(refusing.port(), 0);
    // Status 0 points the dispatcher at a port that refuses connections, while the local server
    // runs unused.
    const std::string url = status == 0 ? "http://127.0.0.1:" + std::to_string(refusing.port()) + "/" : server.url("/");
    dispatcher->setServerURL(url.c_str());
    // 5 and 7 are there to be overwritten: finding 60 after dealWithMessage() proves that the
    // values passed to sendAction() reached the client.
    engine::HttpClient::getInstance()->setTimeoutForConnect(5);
    engine::HttpClient::getInstance()->setTimeoutForRead(7);

    HookRecorder hooks;
    send(1001, "a");
    // Packs and sends on the calling thread, the step the send thread would do. True means that a
    // batch went out; the second call finds the queue empty and gives false.
    ASSERT_TRUE(dispatcher->dealWithMessage());
    EXPECT_FALSE(dispatcher->dealWithMessage()) << "nothing left to send";
    EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForConnect(), 60);
    EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForRead(), 60);
    // The transfer runs in the background and its result is handed over during frames, so the test
    // has to keep the frames going until the hook has fired.
    ASSERT_TRUE(frameUntil([&] { return hooks.startMenuCount() > 0; }));
    drain();

    ASSERT_EQ(spy.failures().size(), 1u);
    EXPECT_EQ(codeOf(spy.failures()[0]), status == 0 ? -1 : status);
    EXPECT_TRUE(spy.messages().empty());
    EXPECT_EQ(hooks.calls, kFailureCalls);
    // A refused connection leaves no request to look at. For the others, a count of exactly one
    // shows that an error status leads to no retry.
    if (status != 0) {
        ASSERT_EQ(server.requestCount(), 1u);
        EXPECT_EQ(server.requests()[0].method, "POST");
        auto batch = decodeBatch(server.requests()[0].body);
        ASSERT_TRUE(batch);
        EXPECT_EQ(batch->requests, (std::vector<std::pair<int, Bytes>>{{1001, "a"}}));
    }
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Link, TransferFailureTest,
                         ::testing::Values(TransferFailureCase{"status404", 404}, TransferFailureCase{"status500", 500},
                                           TransferFailureCase{"refused", 0}),
                         [](const ::testing::TestParamInfo<TransferFailureCase>& info) { return info.param.name; });

TEST_F(DataDealCenterTest, FailedBatchIsNotResentAndLaterRequestsGoOutNext) {
    // Atomic because the handler runs while the test thread is busy with frames. The first batch
    // gets 500 and later ones succeed.
    std::atomic<int> batches{0};
    LocalHttpServer server(
        [&](const std::string&, const std::string&, const std::vector<std::string>&, const std::string&) {
            if (batches++ == 0)
                return ServerAnswer{500, "", {}};
            return ServerAnswer{200, replyEnvelope({{10010, "ok"}}), {}};
        });
    ASSERT_NE(server.port(), 0);
    dispatcher->setServerURL(server.url("/").c_str());
    HookRecorder hooks;

    send(1001, "a");
    send(1002, "b");
    // Takes 1001 and 1002 together, so both belong to the batch that fails.
    ASSERT_TRUE(dispatcher->dealWithMessage());
    send(10010, "c"); // queued while the batch is in flight
    ASSERT_TRUE(frameUntil([&] { return hooks.startMenuCount() == 1; }));
    // The failure costs only the batch in flight; the request queued meanwhile still waits for the
    // next dealWithMessage().
    EXPECT_EQ(dispatcher->queuedRequestCount(), 1u);

    ASSERT_TRUE(dispatcher->dealWithMessage());
    ASSERT_TRUE(frameUntil([&] { return !spy.messages().empty(); }));
    drain();
    ASSERT_EQ(server.requestCount(), 2u);
    auto failed = decodeBatch(server.requests()[0].body);
    auto next = decodeBatch(server.requests()[1].body);
    ASSERT_TRUE(failed && next);
    EXPECT_EQ(failed->requests, (std::vector<std::pair<int, Bytes>>{{1001, "a"}, {1002, "b"}}));
    EXPECT_EQ(next->requests, (std::vector<std::pair<int, Bytes>>{{10010, "c"}}));
    EXPECT_EQ(actionsOf(spy.offered), (std::vector<int>{1, 10010}));
    EXPECT_EQ(spy.messages()[0].body, "ok");
}

// ---- the send thread ----

TEST(DataDealCenterLifeTest, InstanceStartsTheSendThreadAndThePoll) {
    // Doesn't use the fixture, which creates the dispatcher without its thread. So it needs its
    // own stage, up before Instance() puts the poll on the scheduler, and its own cleanup at the
    // end.
    test_support::Stage stage;
    engine::setLogEcho(false);
    DataDealCenter* dispatcher = DataDealCenter::Instance();
    EXPECT_TRUE(dispatcher->isSendThreadRunning());
    EXPECT_EQ(DataDealCenter::Instance(), dispatcher);
    SpyDelegate spy;
    // Added after the dispatcher, the reverse of the fixture's order, so the spy gets only what
    // the dispatcher leaves.
    NetService::Instance()->addDelegate(&spy);
    NetService::Instance()->pushCmd("x", 1, 10100, 2, 1, 1);
    stage.frame();
    stage.advance(0.1);
    EXPECT_TRUE(spy.offered.empty()) << "the dispatcher, registered first, takes the command";
    EXPECT_EQ(NetService::Instance()->cmdVectorSize(), 0u) << "the poll runs on the scheduler";

    dispatcher->stop();
    EXPECT_FALSE(dispatcher->isSendThreadRunning());
    // Stopping is not final: the same instance can start its thread again.
    dispatcher->startThread();
    EXPECT_TRUE(dispatcher->isSendThreadRunning());
    // The dispatcher goes first, as its thread and poll use both the HTTP client and the queue.
    DataDealCenter::purgeInstance();
    NetService::purgeInstance();
    engine::HttpClient::destroyInstance();
    engine::setLogEcho(true);
}

TEST_F(DataDealCenterTest, SessionAndAddressMayChangeWhileTheSendThreadPacks) {
    std::atomic<int> answered{0};
    LocalHttpServer server(
        [&](const std::string&, const std::string&, const std::vector<std::string>&, const std::string&) {
            ++answered;
            return ServerAnswer{200, replyEnvelope({}), {}};
        });
    ASSERT_NE(server.port(), 0);
    const std::string url = server.url("/");
    dispatcher->startThread();
    constexpr int kRequests = 200;
    // The names repeat every 7 requests. A batch may carry any session that was set so far, but
    // never a mix of two, which is what a read during a change could give.
    std::set<Bytes> sessions = {""};
    for (int i = 0; i < kRequests; ++i) {
        const Bytes session = "session-" + std::to_string(i % 7);
        sessions.insert(session);
        dispatcher->setSession(session);
        dispatcher->setServerURL(url.c_str());
        send(10100 + i, std::to_string(i));
        // Lets replies be delivered while requests are still being queued, so sending, receiving
        // and the setters overlap.
        if (i % 20 == 0)
            stage.frame();
    }
    // The queue can be empty while the thread still holds the last batch: count what the server got.
    auto arrived = [&] {
        std::size_t n = 0;
        for (const auto& request : server.requests())
            if (auto batch = decodeBatch(request.body))
                n += batch->requests.size();
        return n;
    };
    // Both conditions are needed: the server may have all 200 requests while answers are still on
    // their way to the client.
    ASSERT_TRUE(frameUntil(
        [&] { return arrived() == kRequests && engine::HttpClient::getInstance()->getPendingCount() == 0; }));
    dispatcher->stop();
    drain();

    // Read in order of arrival, the batches must give 0 to 199 without a gap, repeat or swap,
    // however the thread divided them. Action and body both derive from the same number, so a body
    // attached to the wrong action would show too.
    int next = 0;
    for (const auto& request : server.requests()) {
        auto batch = decodeBatch(request.body);
        ASSERT_TRUE(batch);
        EXPECT_TRUE(sessions.count(batch->session)) << batch->session;
        for (const auto& [action, body] : batch->requests) {
            EXPECT_EQ(action, 10100 + next);
            EXPECT_EQ(body, std::to_string(next));
            ++next;
        }
    }
    EXPECT_EQ(next, kRequests);
    EXPECT_TRUE(spy.failures().empty());
}

} // namespace
