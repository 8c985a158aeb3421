// Request operations against the scripted server's operation path, and against the tests' own
// HTTP server for what the scripted one cannot do on purpose (a reply that never comes).
#include "net/NetworkOperation.h"

#include "net/NetService.h"

#include "engine/Log.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedServer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using test_support::ScriptedServer;

// Waits (bounded) while the operation is running.
int settle(const NetworkOperation& operation) {
    // After ten seconds the caller gets kRunning back and its assertion fails, so a stuck transfer
    // does not hang the run.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (operation.getStatus() == NetworkOperation::kRunning && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(2ms);
    return operation.getStatus();
}

// Silences the log echo and brings up a scripted server for each test. The destructor body runs
// after the test's own operations are destroyed and before the server member goes, so the queue is
// purged while the server still exists.
class NetworkOperationTest : public ::testing::Test {
protected:
    NetworkOperationTest() { engine::setLogEcho(false); }
    ~NetworkOperationTest() override {
        NetService::purgeInstance();
        engine::setLogEcho(true);
    }
    // The last path segment tells the server which HTTP status to answer with, so
    // operationUrl(503) gets a 503.
    std::string operationUrl(int status) const { return server.url() + "_operation/" + std::to_string(status); }

    ScriptedServer server;
};

struct VerbCase {
    const char* method;
    int status;
    const char* sentMethod;
    const char* query;
    const char* body;
};

TEST_F(NetworkOperationTest, EachVerbGetsItsStatusAndResponse) {
    ASSERT_NE(server.port(), 0) << server.error();
    // Expected form of the two parameters set below: sorted by key although b is set first, '~'
    // kept, the space as %20 and the UTF-8 bytes in lower-case hex.
    const char* encoded = "a=x~y&b=2%20%e4%b8%ad";
    const std::vector<VerbCase> cases = {
        {"POST", 200, "POST", "", encoded},    {"POST", 503, "POST", "", encoded}, {"DELETE", 200, "DELETE", "", ""},
        {"DELETE", 404, "DELETE", "", ""},     {"GET", 200, "GET", encoded, ""},   {"GET", 500, "GET", encoded, ""},
        {"anything", 201, "GET", encoded, ""},
    };
    for (const VerbCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << " " << c.status);
        NetworkOperation operation(operationUrl(c.status));
        operation.setMethod(c.method);
        operation.setParameter("b", "2 中");
        operation.setParameter("a", "x~y");
        EXPECT_EQ(operation.getStatus(), NetworkOperation::kNew);
        // The status must have left kNew by the time start returns, since settle gives back the
        // first status other than kRunning.
        operation.start();
        ASSERT_EQ(settle(operation), NetworkOperation::kFinished) << "an HTTP error status is still a transfer";
        EXPECT_EQ(operation.getResponseCode(), c.status);
        EXPECT_EQ(operation.getResultCode(), 0);
        // With exceptions turned off a malformed answer parses to a discarded value, so the next
        // line can report the raw text.
        const nlohmann::json answer = nlohmann::json::parse(operation.getResponse(), nullptr, false);
        ASSERT_FALSE(answer.is_discarded()) << operation.getResponse();
        // The server echoes what it received. POST carries the parameters in the body, GET in the
        // query and DELETE in neither, and an unknown verb is sent as GET.
        EXPECT_EQ(answer["method"], c.sentMethod);
        EXPECT_EQ(answer["query"], c.query);
        EXPECT_EQ(answer["body"], c.body);
    }
}

TEST_F(NetworkOperationTest, ReconnectPerformsTheNewAddress) {
    ASSERT_NE(server.port(), 0) << server.error();
    NetworkOperation operation(operationUrl(200));
    operation.setMethod("GET");
    operation.start();
    ASSERT_EQ(settle(operation), NetworkOperation::kFinished);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(operation.getStatus(), NetworkOperation::kFinished) << "a finished operation does nothing more";
    // The same object and method are used again. The status alone could not tell the two transfers
    // apart, so the 404 and the echoed "again=1" prove that the second answer replaced the first.
    operation.reconnect(operationUrl(404) + "?again=1");
    ASSERT_EQ(settle(operation), NetworkOperation::kFinished);
    EXPECT_EQ(operation.getResponseCode(), 404);
    EXPECT_NE(operation.getResponse().find("again=1"), std::string::npos);
    operation.stop();
    EXPECT_EQ(operation.getStatus(), NetworkOperation::kStopped);
}

TEST_F(NetworkOperationTest, FailedTransferEndsItsThreadAndReconnectStartsAgain) {
    ASSERT_NE(server.port(), 0) << server.error();
    test_support::RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    NetworkOperation operation("http://127.0.0.1:" + std::to_string(refusing.port()) + "/");
    operation.start();
    ASSERT_EQ(settle(operation), NetworkOperation::kFailed);
    // The libcurl code is kept as the result, and the response code stays 0 because no HTTP answer
    // arrived.
    EXPECT_EQ(operation.getResultCode(), CURLE_COULDNT_CONNECT);
    EXPECT_EQ(operation.getResponseCode(), 0);
    operation.reconnect(operationUrl(200));
    ASSERT_EQ(settle(operation), NetworkOperation::kFinished);
    EXPECT_EQ(operation.getResponseCode(), 200);
}

TEST_F(NetworkOperationTest, StopAbortsAWaitAndTheGettersNeverWaitForTheTransfer) {
    test_support::LocalHttpServer slow;
    ASSERT_NE(slow.port(), 0);
    slow.setAnswerDelay(5000ms);
    NetworkOperation operation(slow.url("/slow"));
    operation.start();
    // Waits until the request has reached the server, so that stop interrupts a wait for the
    // answer and not an unfinished connect.
    ASSERT_TRUE(slow.waitForRequests(1, 5000ms));
    const auto before = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(operation.getStatus(), NetworkOperation::kRunning);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
    operation.stop();
    // The limit lies below the five-second answer delay, so a stop that sat the transfer out would
    // fail here. The time also includes the hundred status reads.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 3000ms);
    EXPECT_EQ(operation.getStatus(), NetworkOperation::kStopped);
    EXPECT_EQ(operation.getResponse(), "");
}

TEST(NetworkOperationTextTest, UrlEncodingAndParameterOrder) {
    // The hex digits are lower case, and '-', '_' and '.' are escaped while "!*'()~" pass through.
    // The last row gives its length explicitly, since a plain literal would end at the zero byte.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"AZaz09", "AZaz09"},
        {"!*'()~", "!*'()~"},
        {"a b", "a%20b"},
        {"-_.", "%2d%5f%2e"},
        {"&=?/+%", "%26%3d%3f%2f%2b%25"},
        {"中", "%e4%b8%ad"},
        {std::string("\0\xff", 2), "%00%ff"},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(NetworkOperation::urlEncode(text), encoded);

    NetworkOperation operation("http://127.0.0.1:1/");
    EXPECT_EQ(operation.parameterString(), "");
    operation.setParameter("sid", "a&b");
    operation.setParameter("ActionID", "10");
    operation.setParameter("b", "");
    // Keys sort by byte value, which puts the capital 'A' before 'b' and 's', and an empty value
    // keeps its "b=". The operation is not started, so nothing is sent.
    EXPECT_EQ(operation.parameterString(), "ActionID=10&b=&sid=a%26b");
    EXPECT_EQ(operation.getMethod(), "POST");
    NetworkOperationDelegate delegate;
    operation.setDelegate(&delegate);
    EXPECT_EQ(operation.getDelegate(), &delegate);
    // This test does not use the fixture above, so it purges the singleton itself.
    NetService::purgeInstance();
}

} // namespace
