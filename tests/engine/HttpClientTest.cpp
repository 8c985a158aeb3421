#include "engine/HttpClient.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "support/LocalHttpServer.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using test_support::LocalHttpServer;
using test_support::ReceivedRequest;
using test_support::RefusingPort;
using test_support::ServerAnswer;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr auto kDeadline = std::chrono::seconds(5);
constexpr auto kPoll = std::chrono::milliseconds(5);

// Keeps what each delivered response said, and where and when it was delivered.
class Receiver : public Object {
public:
    struct Got {
        HttpClient* client = nullptr;
        bool succeeded = false;
        int code = 0;
        std::string body;
        std::string error;
        std::string tag;
        HttpRequest* request = nullptr;
        std::thread::id thread;
        SteadyClock::time_point at;
    };

    void onResponse(HttpClient* client, HttpResponse* response) {
        const std::vector<char>* data = response->getResponseData();
        HttpRequest* request = response->getHttpRequest();
        got.push_back(Got{client, response->isSucceed(), response->getResponseCode(),
                          std::string(data->begin(), data->end()), response->getErrorBuffer(),
                          request ? request->getTag() : "", request, std::this_thread::get_id(), SteadyClock::now()});
    }

    std::vector<Got> got;
};

HttpRequest* newRequest(Receiver* receiver, HttpRequest::Type type, const std::string& url, const std::string& tag) {
    auto* request = new HttpRequest();
    request->setRequestType(type);
    request->setUrl(url);
    request->setTag(tag);
    request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
    return request;
}

// Sends a request that only the client keeps alive.
void sendOnce(Receiver* receiver, HttpRequest::Type type, const std::string& url, const std::string& tag,
              const std::string& body = "") {
    HttpRequest* request = newRequest(receiver, type, url, tag);
    request->setRequestData(body.data(), body.size());
    HttpClient::getInstance()->send(request);
    request->release();
}

class HttpClientTest : public ::testing::Test {
protected:
    void TearDown() override {
        HttpClient::destroyInstance();
        receiver->release();
    }

    // Runs frames with a short real sleep between them until done() or the deadline.
    bool frameUntil(const std::function<bool()>& done) {
        auto deadline = SteadyClock::now() + kDeadline;
        while (!done()) {
            if (SteadyClock::now() > deadline)
                return false;
            std::this_thread::sleep_for(kPoll);
            stage.frame();
        }
        return true;
    }

    bool framesUntilDelivered(std::size_t n) {
        return frameUntil([&] { return receiver->got.size() >= n; });
    }

    // Bounded real wait until the worker has handed every response to the main thread.
    static bool waitUntilHandedOver() {
        auto deadline = SteadyClock::now() + kDeadline;
        while (HttpClient::getInstance()->getPendingCount() > 0) {
            if (SteadyClock::now() > deadline)
                return false;
            std::this_thread::sleep_for(kPoll);
        }
        return true;
    }

    test_support::Stage stage;
    Receiver* receiver = new Receiver();
};

ServerAnswer answerByPath(const std::string&, const std::string& path, const std::vector<std::string>&,
                          const std::string& body) {
    if (path == "/ok")
        return {200, "hello", {}};
    if (path == "/echo")
        return {200, "echo:" + body, {}};
    if (path == "/moved")
        return {302, "moved", {"Location: /ok"}};
    if (path == "/broken")
        return {500, "oops", {}};
    return {404, "no such page", {}};
}

TEST_F(HttpClientTest, StatusAndBodiesTravelBothWays) {
    LocalHttpServer server(answerByPath);
    ASSERT_NE(server.port(), 0);
    const std::string binary{'b', '\0', '\x01', '\xff', '\r', '\n', 'z'};
    struct Case {
        const char* tag;
        HttpRequest::Type type;
        const char* path;
        std::string sent;
        int code;
        std::string received;
    };
    const std::vector<Case> cases = {
        {"get ok", HttpRequest::Type::GET, "/ok", "", 200, "hello"},
        {"post binary", HttpRequest::Type::POST, "/echo", binary, 200, "echo:" + binary},
        {"post empty", HttpRequest::Type::POST, "/echo", "", 200, "echo:"},
        {"missing", HttpRequest::Type::GET, "/missing", "", 404, "no such page"},
        {"redirect not followed", HttpRequest::Type::GET, "/moved", "", 302, "moved"},
        {"server error", HttpRequest::Type::POST, "/broken", "password=hunter2", 500, "oops"},
    };
    const std::vector<std::string> headers = {"Content-Type: application/octet-stream", "X-Kestrel-Test: yes"};
    std::vector<HttpRequest*> sent;
    for (const Case& c : cases) {
        HttpRequest* request = newRequest(receiver, c.type, server.url(c.path), c.tag);
        request->setRequestData(c.sent.data(), c.sent.size());
        request->setHeaders(headers);
        HttpClient::getInstance()->send(request);
        sent.push_back(request);
    }

    ASSERT_TRUE(framesUntilDelivered(cases.size()));
    ASSERT_EQ(receiver->got.size(), cases.size());
    // One request per case: the 302 was not followed to /ok.
    std::vector<ReceivedRequest> arrived = server.requests();
    ASSERT_EQ(arrived.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(arrived[i].method, c.type == HttpRequest::Type::POST ? "POST" : "GET");
        EXPECT_EQ(arrived[i].path, c.path);
        EXPECT_EQ(arrived[i].body, c.type == HttpRequest::Type::POST ? c.sent : "");
        EXPECT_EQ(arrived[i].header("X-Kestrel-Test"), "yes");
        EXPECT_EQ(arrived[i].header("Content-Type"), "application/octet-stream");

        const Receiver::Got& got = receiver->got[i];
        EXPECT_EQ(got.tag, c.tag);
        EXPECT_EQ(got.request, sent[i]);
        EXPECT_TRUE(got.succeeded);
        EXPECT_EQ(got.code, c.code);
        EXPECT_EQ(got.body, c.received);
        EXPECT_EQ(got.client, HttpClient::getInstance());
    }
    EXPECT_FALSE(logContains("hunter2"));
    // Delivered and released: only our own references are left.
    EXPECT_EQ(receiver->retainCount(), 1u);
    for (HttpRequest* request : sent) {
        EXPECT_EQ(request->retainCount(), 1u);
        request->release();
    }
}

// Bodies are received in chunks and joined: sizes on and around the chunk edges, and one of
// several megabytes, arrive byte for byte.
TEST_F(HttpClientTest, BodiesOfEverySizeArriveWhole) {
    auto patterned = [](std::size_t n) {
        std::string body(n, '\0');
        for (std::size_t i = 0; i < n; ++i)
            body[i] = static_cast<char>((i * 131 + i / 997) & 0xFF);
        return body;
    };
    // "/n" announces its length; "/n/chunked" does not, so the client cannot size its buffer up front.
    LocalHttpServer server(
        [&](const std::string&, const std::string& path, const std::vector<std::string>&, const std::string&) {
            const bool chunked = path.find("/chunked") != std::string::npos;
            return ServerAnswer{200, patterned(std::stoul(path.substr(1))), {}, chunked ? 40000u : 0u};
        });
    ASSERT_NE(server.port(), 0);
    const std::vector<std::size_t> lengths = {
        0, 1, 16 * 1024 - 1, 16 * 1024, 16 * 1024 + 1, 100 * 1024, 3 * 1024 * 1024 + 7};
    std::vector<std::size_t> sizes;
    for (const char* way : {"", "/chunked"}) {
        for (std::size_t n : lengths) {
            sendOnce(receiver, HttpRequest::Type::GET, server.url("/" + std::to_string(n) + way), std::to_string(n));
            sizes.push_back(n);
        }
    }
    ASSERT_TRUE(framesUntilDelivered(sizes.size()));
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(std::to_string(sizes[i]) + (i >= lengths.size() ? " chunked" : ""));
        EXPECT_TRUE(receiver->got[i].succeeded);
        EXPECT_EQ(receiver->got[i].body.size(), sizes[i]);
        EXPECT_TRUE(receiver->got[i].body == patterned(sizes[i]));
    }
}

TEST_F(HttpClientTest, FailedTransfersGiveMinusOneAndAnError) {
    struct Case {
        const char* tag;
        bool listening;
        bool closeWithoutAnswer;
        std::chrono::milliseconds delay;
        double minSeconds;
    };
    const std::vector<Case> cases = {
        {"refused", false, false, std::chrono::milliseconds(0), 0.0},
        {"closed without answer", true, true, std::chrono::milliseconds(0), 0.0},
        {"silent server", true, false, std::chrono::milliseconds(4000), 0.9},
    };
    HttpClient::getInstance()->setTimeoutForConnect(1);
    HttpClient::getInstance()->setTimeoutForRead(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        receiver->got.clear();
        LocalHttpServer server;
        RefusingPort refusing;
        server.setCloseWithoutAnswer(c.closeWithoutAnswer);
        server.setAnswerDelay(c.delay);
        std::string url =
            c.listening ? server.url("/batch") : "http://127.0.0.1:" + std::to_string(refusing.port()) + "/batch";
        ASSERT_NE(c.listening ? server.port() : refusing.port(), 0);

        auto start = SteadyClock::now();
        sendOnce(receiver, HttpRequest::Type::POST, url, c.tag, "password=hunter2");
        ASSERT_TRUE(framesUntilDelivered(1));

        const Receiver::Got& got = receiver->got[0];
        std::chrono::duration<double> took = got.at - start;
        EXPECT_FALSE(got.succeeded);
        EXPECT_EQ(got.code, -1);
        EXPECT_FALSE(got.error.empty());
        EXPECT_TRUE(got.body.empty());
        EXPECT_GE(took.count(), c.minSeconds);
        EXPECT_LT(took.count(), 3.0);
        EXPECT_EQ(server.requestCount(), c.listening ? 1u : 0u);
    }
    EXPECT_TRUE(logContains("silent server"));
    EXPECT_FALSE(logContains("hunter2"));
}

TEST_F(HttpClientTest, ResponseWaitsForAFrameAndRunsOnTheMainThread) {
    LocalHttpServer server(answerByPath);
    ASSERT_NE(server.port(), 0);
    sendOnce(receiver, HttpRequest::Type::GET, server.url("/ok"), "main thread");

    ASSERT_TRUE(waitUntilHandedOver());
    EXPECT_EQ(server.answeredCount(), 1u);
    EXPECT_TRUE(receiver->got.empty());

    stage.frame();
    ASSERT_EQ(receiver->got.size(), 1u);
    EXPECT_EQ(receiver->got[0].thread, std::this_thread::get_id());
    EXPECT_EQ(receiver->got[0].code, 200);
    stage.frame();
    EXPECT_EQ(receiver->got.size(), 1u);
}

TEST_F(HttpClientTest, RequestsHandedOverFromOtherThreads) {
    LocalHttpServer server(answerByPath);
    ASSERT_NE(server.port(), 0);
    constexpr int kThreads = 4;
    constexpr int kPerThread = 3;
    // One receiver per thread: a target is retained by the thread that sends.
    std::vector<Receiver*> receivers;
    for (int t = 0; t < kThreads; ++t)
        receivers.push_back(new Receiver());
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                std::string tag = std::to_string(t) + "/" + std::to_string(i);
                sendOnce(receivers[t], HttpRequest::Type::POST, server.url("/echo"), tag, tag);
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    auto allDelivered = [&] {
        for (Receiver* r : receivers)
            if (r->got.size() < kPerThread)
                return false;
        return true;
    };
    ASSERT_TRUE(frameUntil(allDelivered));
    EXPECT_EQ(server.requestCount(), static_cast<std::size_t>(kThreads * kPerThread));
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(receivers[t]->got.size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) {
            const Receiver::Got& got = receivers[t]->got[i];
            std::string tag = std::to_string(t) + "/" + std::to_string(i);
            EXPECT_EQ(got.tag, tag);
            EXPECT_EQ(got.body, "echo:" + tag);
            EXPECT_EQ(got.thread, std::this_thread::get_id());
        }
        EXPECT_EQ(receivers[t]->retainCount(), 1u);
        receivers[t]->release();
    }
}

TEST_F(HttpClientTest, DestroyAbortsTheTransferAndReleasesEverything) {
    LocalHttpServer silent;
    ASSERT_NE(silent.port(), 0);
    silent.setAnswerDelay(LocalHttpServer::kMaxDelay);
    std::vector<HttpRequest*> requests;
    for (int i = 0; i < 3; ++i) {
        requests.push_back(newRequest(receiver, HttpRequest::Type::GET, silent.url("/slow"), "slow"));
        HttpClient::getInstance()->send(requests.back());
    }
    ASSERT_TRUE(silent.waitForRequests(1, kDeadline));
    EXPECT_EQ(receiver->retainCount(), 4u);

    auto start = SteadyClock::now();
    HttpClient::destroyInstance();
    std::chrono::duration<double> took = SteadyClock::now() - start;
    EXPECT_LT(took.count(), 3.0);
    EXPECT_EQ(receiver->retainCount(), 1u);
    for (HttpRequest* request : requests) {
        EXPECT_EQ(request->retainCount(), 1u);
        request->release();
    }
    for (int i = 0; i < 5; ++i)
        stage.frame();
    EXPECT_TRUE(receiver->got.empty());
    EXPECT_EQ(silent.requestCount(), 1u);

    // A new client works after the old one is gone.
    LocalHttpServer server(answerByPath);
    sendOnce(receiver, HttpRequest::Type::GET, server.url("/ok"), "again");
    ASSERT_TRUE(framesUntilDelivered(1));
    EXPECT_EQ(receiver->got[0].code, 200);
}

TEST_F(HttpClientTest, ResponseQueuedBeforeDestroyIsStillDelivered) {
    LocalHttpServer server(answerByPath);
    ASSERT_NE(server.port(), 0);
    sendOnce(receiver, HttpRequest::Type::GET, server.url("/ok"), "queued");
    ASSERT_TRUE(waitUntilHandedOver());
    HttpClient::destroyInstance();

    stage.frame();
    ASSERT_EQ(receiver->got.size(), 1u);
    EXPECT_EQ(receiver->got[0].client, nullptr);
    EXPECT_EQ(receiver->got[0].code, 200);
    EXPECT_EQ(receiver->got[0].body, "hello");
    EXPECT_EQ(receiver->retainCount(), 1u);
}

TEST_F(HttpClientTest, ProgrammerErrorsLogAHintAndStaySafe) {
    HttpClient* client = HttpClient::getInstance();
    client->send(nullptr);
    EXPECT_TRUE(logContains("HttpClient::send(null)"));

    client->setTimeoutForConnect(-1);
    client->setTimeoutForRead(-5);
    EXPECT_EQ(client->getTimeoutForConnect(), 30);
    EXPECT_EQ(client->getTimeoutForRead(), 60);

    HttpRequest* untyped = newRequest(receiver, HttpRequest::Type::UNKNOWN, "http://127.0.0.1:1/", "untyped");
    untyped->setUrl(static_cast<const char*>(nullptr));
    untyped->setRequestData(nullptr, 10);
    EXPECT_EQ(untyped->getRequestDataSize(), 0u);
    client->send(untyped);
    untyped->release();
    ASSERT_TRUE(framesUntilDelivered(1));
    EXPECT_FALSE(receiver->got[0].succeeded);
    EXPECT_EQ(receiver->got[0].code, -1);
    EXPECT_FALSE(receiver->got[0].error.empty());
}

} // namespace
