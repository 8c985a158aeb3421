#pragma once
// Asynchronous HTTP over libcurl: requests run one at a time on the client's worker thread and
// each response is delivered on the main thread when a frame runs. A transfer that did not
// complete (no connection, time-out, aborted, body over the size limit) is not succeeded, has
// response code -1, an empty body and a non-empty error text. Any HTTP status is a succeeded
// transfer; checking for 200 is the caller's job.

#include "engine/Object.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class HttpClient;
class HttpResponse;

using SEL_HttpResponse = void (Object::*)(HttpClient*, HttpResponse*);

// What to send. create() autoreleases, so it is for the main thread; another thread uses
// `new HttpRequest()` and release(). Changes made after send() do not affect that transfer.
class HttpRequest : public Object {
public:
    enum class Type { GET, POST, UNKNOWN };

    static HttpRequest* create();
    bool init() { return true; }

    void setRequestType(Type type) { m_type = type; }
    Type getRequestType() const { return m_type; }
    void setUrl(const char* url);
    void setUrl(const std::string& url) { m_url = url; }
    const char* getUrl() const { return m_url.c_str(); }
    // Sent only with POST; the bytes are copied.
    void setRequestData(const char* data, std::size_t size);
    const char* getRequestData() const { return m_data.data(); }
    std::size_t getRequestDataSize() const { return m_data.size(); }
    // Each line goes to libcurl as given, e.g. "Content-Type: application/octet-stream".
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return m_headers; }
    void setTag(const char* tag);
    void setTag(const std::string& tag) { m_tag = tag; }
    const char* getTag() const { return m_tag.c_str(); }
    // The target is retained from send() until its response has been delivered or dropped.
    void setResponseCallback(Object* target, SEL_HttpResponse selector);
    Object* getTarget() const { return m_target; }
    SEL_HttpResponse getSelector() const { return m_selector; }

private:
    Type m_type = Type::UNKNOWN;
    std::string m_url;
    std::vector<char> m_data;
    std::vector<std::string> m_headers;
    std::string m_tag;
    Object* m_target = nullptr;
    SEL_HttpResponse m_selector = nullptr;
};

// The outcome of one transfer; keeps its request alive.
class HttpResponse : public Object {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return m_request; }
    bool isSucceed() const { return m_succeeded; }
    // The HTTP status of a succeeded transfer, else -1.
    int getResponseCode() const { return m_code; }
    // The receiver may move the body out; it is received into storage of its exact size.
    std::vector<char>* getResponseData() { return &m_data; }
    const char* getErrorBuffer() const { return m_error.c_str(); }

    void setSucceed(bool succeeded) { m_succeeded = succeeded; }
    void setResponseCode(int code) { m_code = code; }
    void setResponseData(std::vector<char> data) { m_data = std::move(data); }
    void setErrorBuffer(std::string error) { m_error = std::move(error); }

private:
    HttpRequest* m_request;
    bool m_succeeded = false;
    int m_code = -1;
    std::vector<char> m_data;
    std::string m_error;
};

// One transfer as an observer sees it: once as it starts and once as it ends, on the thread that runs it.
struct HttpTransfer {
    enum class Phase { Started, Finished };
    // Why a transfer did not complete.
    enum class Failure { None, Refused, Unresolved, TimedOut, Closed, TooLarge, Aborted, Other };

    Phase phase = Phase::Started;
    // A file fetched outside this client (the resource update's downloads).
    bool download = false;
    std::string url;
    std::string tag;
    // Started: the request body (null for none). Finished: the response body's bytes.
    const char* body = nullptr;
    std::size_t bytes = 0;
    // Finished: the HTTP status, -1 when the transfer did not complete.
    int code = -1;
    Failure failure = Failure::None;
    std::string error;
};
using HttpObserver = std::function<void(const HttpTransfer&)>;

// One observer for the process (the desktop host's), told of every transfer; an empty one clears it.
// Any thread; the observer is called from the transfers' own threads.
void setHttpObserver(HttpObserver observer);
// For HTTP made outside the client: tells the observer, if there is one.
void reportHttpTransfer(const HttpTransfer& transfer);
// A libcurl result code as a failure.
HttpTransfer::Failure httpFailureOfCurlCode(int curlCode);
// "connection refused", "host not found", ...; "" for None.
const char* httpFailureText(HttpTransfer::Failure failure);

// The client. send() may be called from any thread; getInstance() too. destroyInstance() is for
// the main thread: it drops queued requests, aborts the one in flight (neither gets a callback)
// and joins the worker. A response already handed to the main thread is still delivered, with a
// null client. Destroy the client before Director::purge(): the worker posts to the director.
class HttpClient {
public:
    static HttpClient* getInstance();
    static void destroyInstance();

    // Retains the request (and its target) until the response is delivered or dropped.
    void send(HttpRequest* request);

    // Seconds; read when each transfer starts. 0 means no limit of our own (libcurl's default).
    // The read time-out bounds the whole transfer.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const { return m_connectTimeout; }
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const { return m_readTimeout; }

    // Requests queued or in flight whose response has not yet been handed to the main thread.
    std::size_t getPendingCount() const;

    // A larger response body fails the transfer.
    static constexpr std::size_t kMaxResponseBytes = 256u * 1024 * 1024;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Job;
    struct Result;
    void report(const Job& job, const Result* result) const;
    HttpClient();
    ~HttpClient();
    void run();
    Result perform(const Job& job);
    void deliver(std::unique_ptr<Job> job, Result result);
    void stop();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::unique_ptr<Job>> m_queue;
    // The job the worker held when it was stopped; released on the thread that destroys us.
    std::unique_ptr<Job> m_abandoned;
    std::size_t m_inFlight = 0;
    std::thread m_worker;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connectTimeout{30};
    std::atomic<int> m_readTimeout{60};
    // Queued deliveries hold a weak reference: they learn whether this client still exists.
    std::shared_ptr<HttpClient*> m_self;
};

} // namespace engine

#define httpresponse_selector(s) static_cast<engine::SEL_HttpResponse>(&s)
