// The real send thread and HTTP client against the scripted game server on 127.0.0.1.
#include "net/DataDealCenter.h"

#include "LinkTestSupport.h"

#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace test_support;

// Reads the fields of a reply body the way its handler would.
struct LoginReply {
    int result = 0;
    std::string name;
    std::string extra;
    std::int64_t playerId = 0;
    std::string session;
};

// The order of the reads is the layout of the reply, so none may be moved. A single failed() check
// at the end covers all of them; a body that is too short fails the test there.
LoginReply readLogin(const Bytes& body) {
    ByteArray in(static_cast<unsigned int>(body.size()));
    in.copy(body.data(), static_cast<int>(body.size()));
    LoginReply reply;
    reply.result = in.read_byte();
    reply.name = in.read_string();
    reply.extra = in.read_string();
    reply.playerId = in.read_int64();
    reply.session = in.read_string();
    EXPECT_FALSE(in.failed());
    return reply;
}

class DataDealCenterIntegrationTest : public LinkTest {
protected:
    // Runs before each test. A port of 0 means that the server did not start, and server.error()
    // then goes into the failure text.
    void SetUp() override {
        ASSERT_NE(server.port(), 0) << server.error();
        // Ahead of the dispatcher, so it sees every command and then lets the dispatcher take it.
        NetService::Instance()->addDelegate(&spy);
        dispatcher = DataDealCenter::Instance();
        dispatcher->setServerURL(server.url().c_str());
    }

    void send(int action, const Bytes& body = "") { dispatcher->sendAction(action, bodyOf(body), 60, 60); }

    ScriptedServer server;
    SpyDelegate spy{0};
    DataDealCenter* dispatcher = nullptr;
};

TEST_F(DataDealCenterIntegrationTest, RequestsGoOutAndRepliesComeBackThroughThePoll) {
    send(1001, "account");
    send(50000);
    // Waits for the number of messages and not of batches, since the send thread may pack the two
    // requests together or apart. The order must hold either way.
    ASSERT_TRUE(frameUntil([&] { return spy.messages().size() >= 2; })) << server.log();
    EXPECT_EQ(actionsOf(spy.messages()), (std::vector<int>{1001, 50000}));
    const LoginReply login = readLogin(spy.messages()[0].body);
    EXPECT_EQ(login.result, 1);
    EXPECT_EQ(login.name, "player");
    EXPECT_EQ(login.playerId, 10001);
    ASSERT_EQ(login.session, "session-0001");
    EXPECT_EQ(spy.messages()[1].body, Bytes(1, '\0'));

    // The session comes from the login reply, so only requests sent from here on can carry it.
    dispatcher->setSession(login.session);
    send(10010);
    ASSERT_TRUE(frameUntil([&] { return spy.messages().size() >= 3; })) << server.log();
    EXPECT_EQ(spy.messages()[2].action, 10010);
    EXPECT_TRUE(spy.failures().empty());

    // The server saw the session in the last batch, and each request once.
    const std::string status = server.status();
    EXPECT_NE(status.find("\"session\": \"session-0001\", \"actions\": [10010]"), std::string::npos) << status;
    // "session-0001" has 12 characters. The server's log gives just this length, and the loop
    // below checks that the client's own log never shows the text.
    EXPECT_NE(server.log().find("session 12 bytes; received 10010"), std::string::npos) << server.log();
    for (const std::string& line : engine::logRecord())
        EXPECT_EQ(line.find("session-0001"), std::string::npos) << line;
}

TEST_F(DataDealCenterIntegrationTest, ServerErrorReturnsToTheStartMenuAndLosesOnlyThatBatch) {
    HookRecorder hooks;
    // Set before the request is sent, or the send thread could get a normal answer first.
    ASSERT_EQ(server.control(R"({"fail": "500"})"), 200);
    send(1001, "account");
    ASSERT_TRUE(frameUntil([&] { return hooks.startMenuCount() == 1; })) << server.log();
    ASSERT_EQ(spy.failures().size(), 1u);
    EXPECT_EQ(codeOf(spy.failures()[0]), 500);
    EXPECT_EQ(hooks.calls, kFailureCalls);

    // The failure applied to one batch: this request is answered normally, with no restart of the
    // dispatcher.
    send(50000);
    ASSERT_TRUE(frameUntil([&] { return !spy.messages().empty(); })) << server.log();
    EXPECT_EQ(actionsOf(spy.messages()), (std::vector<int>{50000}));
    const std::string log = server.log();
    // The two checks belong together: 1001 arrived and got no answer, and it was not sent a second
    // time with success.
    EXPECT_NE(log.find("received 1001; answered nothing (fail 500)"), std::string::npos) << log;
    EXPECT_EQ(log.find("received 1001; answered 1001"), std::string::npos) << "the failed batch was resent";
}

TEST_F(DataDealCenterIntegrationTest, TruncatedReplyIsAFailureWithNoMessage) {
    HookRecorder hooks;
    ASSERT_EQ(server.control(R"({"fail": "truncate"})"), 200);
    send(1001, "account");
    ASSERT_TRUE(frameUntil([&] { return hooks.startMenuCount() == 1; })) << server.log();
    // Lets the poll run some more, so a message queued behind the failure would show up before the
    // check that there is none.
    stage.advance(0.3);
    EXPECT_TRUE(spy.messages().empty());
    ASSERT_EQ(spy.failures().size(), 1u);
    EXPECT_EQ(codeOf(spy.failures()[0]), DataDealCenter::kMalformedReply);
}

} // namespace
