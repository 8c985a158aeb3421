#include "engine/HttpClient.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <curl/curl.h>
#include <functional>
#include <utility>

namespace engine {

namespace {

std::mutex g_instanceMutex;
HttpClient* g_instance = nullptr;
std::once_flag g_curlInit;

// Owns one reference taken elsewhere and releases it when destroyed. It never retains, so it
// can be moved across threads without touching the (non-atomic) reference count.
template <class T> class Adopted {
public:
    Adopted() = default;
    explicit Adopted(T* p) : m_ptr(p) {}
    Adopted(Adopted&& o) noexcept : m_ptr(std::exchange(o.m_ptr, nullptr)) {}
    Adopted& operator=(Adopted&& o) noexcept {
        std::swap(m_ptr, o.m_ptr);
        return *this;
    }
    Adopted(const Adopted&) = delete;
    Adopted& operator=(const Adopted&) = delete;
    ~Adopted() {
        if (m_ptr)
            m_ptr->release();
    }
    T* get() const { return m_ptr; }

private:
    T* m_ptr = nullptr;
};

template <class T> Adopted<T> retainAndAdopt(T* p) {
    if (p)
        p->retain();
    return Adopted<T>(p);
}

// The body arrives in pieces. When the reply announces its length (bounded by the size limit) the
// body goes straight into storage of that size, so the client holds it once. Otherwise growing one
// vector would double it (old and new storage side by side: three times the body at worst); chunks
// are joined once into a buffer of the exact size instead, which never needs more than twice the body.
class BodySink {
public:
    explicit BodySink(CURL* curl) : m_curl(curl) {}

    // False when the body would pass the size limit.
    bool append(const char* data, std::size_t bytes) {
        if (bytes > HttpClient::kMaxResponseBytes - m_total) {
            m_tooLarge = true;
            return false;
        }
        if (m_total == 0)
            reserveAnnounced();
        m_total += bytes;
        if (m_chunks.empty() && bytes <= m_whole.capacity() - m_whole.size()) {
            m_whole.insert(m_whole.end(), data, data + bytes);
            return true;
        }
        if (!m_whole.empty())
            m_chunks.push_back(std::move(m_whole));
        std::vector<char>().swap(m_whole);
        appendChunked(data, bytes);
        return true;
    }

    bool tooLarge() const { return m_tooLarge; }

    // Each chunk is freed as soon as it is copied.
    std::vector<char> take() {
        if (m_chunks.empty())
            return std::move(m_whole);
        if (m_chunks.size() == 1)
            return std::move(m_chunks.front());
        // The last chunk's spare room goes first (a copy of at most one chunk), so the chunks and
        // the body together never hold more than twice the body.
        m_chunks.back().shrink_to_fit();
        std::vector<char> body;
        body.reserve(m_total);
        for (std::vector<char>& chunk : m_chunks) {
            body.insert(body.end(), chunk.begin(), chunk.end());
            std::vector<char>().swap(chunk);
        }
        m_chunks.clear();
        return body;
    }

private:
    // Small replies fit the first chunk; larger ones grow with the body, so there are few chunks,
    // and the last one's unused room stays small next to the body.
    static constexpr std::size_t kFirstChunk = 16 * 1024;
    static constexpr std::size_t kLargestChunk = 1024 * 1024;

    // A length past the limit reserves nothing: the transfer fails once that many bytes come.
    void reserveAnnounced() {
        curl_off_t announced = -1;
        if (curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) != CURLE_OK)
            return;
        if (announced > 0 && static_cast<std::uint64_t>(announced) <= HttpClient::kMaxResponseBytes)
            m_whole.reserve(static_cast<std::size_t>(announced));
    }

    void appendChunked(const char* data, std::size_t bytes) {
        while (bytes > 0) {
            if (m_chunks.empty() || m_chunks.back().size() == m_chunks.back().capacity())
                startChunk();
            std::vector<char>& chunk = m_chunks.back();
            const std::size_t n = std::min(bytes, chunk.capacity() - chunk.size());
            chunk.insert(chunk.end(), data, data + n);
            data += n;
            bytes -= n;
        }
    }

    void startChunk() {
        m_chunks.emplace_back();
        m_chunks.back().reserve(std::clamp(m_total, kFirstChunk, kLargestChunk));
    }

    CURL* m_curl;
    // The whole body, while it fits the announced length.
    std::vector<char> m_whole;
    std::vector<std::vector<char>> m_chunks;
    std::size_t m_total = 0;
    bool m_tooLarge = false;
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* userData) {
    auto* sink = static_cast<BodySink*>(userData);
    if (count != 0 && size > SIZE_MAX / count)
        return 0;
    const std::size_t bytes = size * count;
    // Zero makes libcurl fail the transfer.
    return sink->append(data, bytes) ? bytes : 0;
}

// Nonzero aborts the transfer: that is how destroyInstance() cuts one short.
int checkAbort(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(userData)->load() ? 1 : 0;
}

} // namespace

// ---- request and response ----

HttpRequest* HttpRequest::create() {
    return createAutoreleased<HttpRequest>();
}

void HttpRequest::setUrl(const char* url) {
    if (!url) {
        log("engine: HttpRequest::setUrl(null); hint: pass an http:// or https:// URL");
        m_url.clear();
        return;
    }
    m_url = url;
}

void HttpRequest::setRequestData(const char* data, std::size_t size) {
    if (!data && size > 0) {
        log("engine: HttpRequest::setRequestData(null, %zu); hint: the data pointer is null", size);
        m_data.clear();
        return;
    }
    m_data.assign(data, data + size);
}

void HttpRequest::setTag(const char* tag) {
    if (!tag) {
        log("engine: HttpRequest::setTag(null); tag cleared");
        m_tag.clear();
        return;
    }
    m_tag = tag;
}

void HttpRequest::setResponseCallback(Object* target, SEL_HttpResponse selector) {
    if (target && !selector)
        log("engine: HttpRequest::setResponseCallback: target without selector; hint: use httpresponse_selector");
    if (!target && selector)
        log("engine: HttpRequest::setResponseCallback: selector without target; no callback will run");
    m_target = target;
    m_selector = selector;
}

HttpResponse::HttpResponse(HttpRequest* request) : m_request(request) {
    if (m_request)
        m_request->retain();
}

HttpResponse::~HttpResponse() {
    if (m_request)
        m_request->release();
}

// ---- client ----

// A snapshot of the request taken in send(), so the worker never reads the Object itself.
struct HttpClient::Job {
    Adopted<HttpRequest> request;
    Adopted<Object> target;
    SEL_HttpResponse selector = nullptr;
    HttpRequest::Type type = HttpRequest::Type::UNKNOWN;
    std::string url;
    std::vector<std::string> headers;
    std::vector<char> body;
    std::string tag;
};

struct HttpClient::Result {
    bool succeeded = false;
    int code = -1;
    std::vector<char> body;
    std::string error;
    HttpTransfer::Failure failure = HttpTransfer::Failure::None;
};

namespace {
std::mutex g_observerMutex;
HttpObserver g_observer;
} // namespace

void setHttpObserver(HttpObserver observer) {
    std::lock_guard<std::mutex> lock(g_observerMutex);
    g_observer = std::move(observer);
}

void reportHttpTransfer(const HttpTransfer& transfer) {
    HttpObserver observer;
    {
        std::lock_guard<std::mutex> lock(g_observerMutex);
        observer = g_observer;
    }
    if (observer)
        observer(transfer);
}

HttpTransfer::Failure httpFailureOfCurlCode(int curlCode) {
    using Failure = HttpTransfer::Failure;
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OK:
        return Failure::None;
    case CURLE_COULDNT_CONNECT:
        return Failure::Refused;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return Failure::Unresolved;
    case CURLE_OPERATION_TIMEDOUT:
        return Failure::TimedOut;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return Failure::Closed;
    case CURLE_WRITE_ERROR:
        return Failure::TooLarge;
    case CURLE_ABORTED_BY_CALLBACK:
        return Failure::Aborted;
    default:
        return Failure::Other;
    }
}

const char* httpFailureText(HttpTransfer::Failure failure) {
    using Failure = HttpTransfer::Failure;
    switch (failure) {
    case Failure::None:
        return "";
    case Failure::Refused:
        return "connection refused";
    case Failure::Unresolved:
        return "host name not resolved";
    case Failure::TimedOut:
        return "timed out";
    case Failure::Closed:
        return "connection closed before a whole reply";
    case Failure::TooLarge:
        return "reply too large";
    case Failure::Aborted:
        return "aborted";
    case Failure::Other:
        break;
    }
    return "transfer failed";
}

void HttpClient::report(const Job& job, const Result* result) const {
    HttpTransfer transfer;
    transfer.url = job.url;
    transfer.tag = job.tag;
    if (result == nullptr) {
        transfer.body = job.body.empty() ? nullptr : job.body.data();
        transfer.bytes = job.body.size();
    } else {
        transfer.phase = HttpTransfer::Phase::Finished;
        transfer.bytes = result->body.size();
        transfer.code = result->succeeded ? result->code : -1;
        transfer.failure = result->failure;
        transfer.error = result->error;
    }
    reportHttpTransfer(transfer);
}

HttpClient* HttpClient::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance)
        g_instance = new HttpClient();
    return g_instance;
}

void HttpClient::destroyInstance() {
    HttpClient* client = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        client = std::exchange(g_instance, nullptr);
    }
    delete client;
}

HttpClient::HttpClient() : m_self(std::make_shared<HttpClient*>(this)) {
    std::call_once(g_curlInit, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            log("engine: curl_global_init failed; every transfer will fail");
    });
}

HttpClient::~HttpClient() {
    stop();
    m_self.reset();
}

void HttpClient::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    // Released outside the lock: a target's destructor may call back into the engine.
    std::deque<std::unique_ptr<Job>> dropped;
    std::unique_ptr<Job> abandoned;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dropped.swap(m_queue);
        abandoned = std::move(m_abandoned);
    }
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        log("engine: HttpClient::send(null) ignored");
        return;
    }
    auto job = std::make_unique<Job>();
    job->request = retainAndAdopt(request);
    job->target = retainAndAdopt(request->getTarget());
    job->selector = request->getSelector();
    job->type = request->getRequestType();
    job->url = request->getUrl();
    job->headers = request->getHeaders();
    job->body.assign(request->getRequestData(), request->getRequestData() + request->getRequestDataSize());
    job->tag = request->getTag();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_stopping) {
            m_queue.push_back(std::move(job));
            if (!m_worker.joinable())
                m_worker = std::thread(&HttpClient::run, this);
        }
    }
    if (job) {
        log("engine: HttpClient::send while the client is being destroyed; request '%s' dropped", job->tag.c_str());
        return;
    }
    m_wake.notify_one();
}

void HttpClient::setTimeoutForConnect(int seconds) {
    if (seconds < 0) {
        log("engine: HttpClient::setTimeoutForConnect(%d) ignored; hint: seconds >= 0", seconds);
        return;
    }
    m_connectTimeout = seconds;
}

void HttpClient::setTimeoutForRead(int seconds) {
    if (seconds < 0) {
        log("engine: HttpClient::setTimeoutForRead(%d) ignored; hint: seconds >= 0", seconds);
        return;
    }
    m_readTimeout = seconds;
}

std::size_t HttpClient::getPendingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size() + m_inFlight;
}

void HttpClient::run() {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
            m_inFlight = 1;
        }
        report(*job, nullptr);
        Result result = perform(*job);
        if (!m_stopping)
            report(*job, &result);
        if (!result.succeeded && !m_stopping)
            log("engine: HTTP request '%s' failed: %s", job->tag.c_str(), result.error.c_str());
        deliver(std::move(job), std::move(result));
    }
}

HttpClient::Result HttpClient::perform(const Job& job) {
    Result result;
    if (job.type == HttpRequest::Type::UNKNOWN) {
        result.error = "request type not set; hint: setRequestType(GET or POST)";
        result.failure = HttpTransfer::Failure::Other;
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "curl_easy_init failed";
        result.failure = HttpTransfer::Failure::Other;
        return result;
    }
    curl_slist* headers = nullptr;
    for (const std::string& line : job.headers) {
        curl_slist* longer = curl_slist_append(headers, line.c_str());
        if (longer)
            headers = longer;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    BodySink sink(curl);

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_connectTimeout.load()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(m_readTimeout.load()));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_stopping);
    if (headers)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (job.type == HttpRequest::Type::POST) {
        static const char kNoBody[] = "";
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.empty() ? kNoBody : job.body.data());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    if (code == CURLE_OK && status > 0) {
        result.succeeded = true;
        result.code = static_cast<int>(status);
        result.body = sink.take();
        return result;
    }
    result.failure = sink.tooLarge()    ? HttpTransfer::Failure::TooLarge
                     : code == CURLE_OK ? HttpTransfer::Failure::Other
                                        : httpFailureOfCurlCode(code);
    if (sink.tooLarge())
        result.error = "response body larger than " + std::to_string(kMaxResponseBytes) + " bytes";
    else if (errorBuffer[0] != '\0')
        result.error.assign(errorBuffer, strnlen(errorBuffer, sizeof errorBuffer));
    else if (code != CURLE_OK)
        result.error = curl_easy_strerror(code);
    else
        result.error = "no HTTP status in the reply";
    return result;
}

void HttpClient::deliver(std::unique_ptr<Job> job, Result result) {
    struct Delivery {
        std::unique_ptr<Job> job;
        Result result;
    };
    std::lock_guard<std::mutex> lock(m_mutex);
    m_inFlight = 0;
    if (m_stopping) {
        m_abandoned = std::move(job);
        return;
    }
    // Every step below moves, so the worker keeps no copy: the references are released on the
    // main thread, when the delivery runs or when the scheduler drops its queue.
    auto delivery = std::make_shared<Delivery>(Delivery{std::move(job), std::move(result)});
    std::weak_ptr<HttpClient*> self = m_self;
    std::function<void()> fn = [delivery = std::move(delivery), self = std::move(self)]() {
        if (!delivery->job)
            return;
        Job& job = *delivery->job;
        Result& result = delivery->result;
        auto* response = new HttpResponse(job.request.get());
        response->setSucceed(result.succeeded);
        response->setResponseCode(result.code);
        response->setResponseData(std::move(result.body));
        response->setErrorBuffer(std::move(result.error));
        std::shared_ptr<HttpClient*> alive = self.lock();
        Object* target = job.target.get();
        if (target && job.selector)
            (target->*job.selector)(alive ? *alive : nullptr, response);
        response->release();
        delivery->job.reset();
    };
    Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(fn));
}

} // namespace engine
