/*
 * Runs HTTP requests with libcurl on a worker thread, one at a time. start() launches execute(),
 * which waits for an address, copies the request under m_mutex, calls perform() with the mutex
 * released and then stores the outcome for the getters. reconnect() supplies the next address and
 * outdates a request under way; stop() aborts the transfer and joins the thread. Changed
 * parameters or methods count from the next request copied.
 */
#include "net/NetworkOperation.h"

#include "net/NetService.h"
#include "net/PercentEncoding.h"

#include <curl/curl.h>

namespace {

constexpr long kTotalTimeoutSeconds = 60;
constexpr long kConnectTimeoutSeconds = 30;

// What the two callbacks share. It lives on perform()'s stack, so its pointers are good only while
// curl_easy_perform() runs.
struct Transfer {
    std::string* response;
    const std::atomic<bool>* stopRequested;
};

// libcurl's write callback: appends the bytes to the response.
std::size_t writeProxy(char* data, std::size_t size, std::size_t count, void* userData) {
    auto* transfer = static_cast<Transfer*>(userData);
    const std::size_t n = size * count;
    // Each append has passed this test, so the response never exceeds the limit and the
    // subtraction can't wrap. Adding the sizes instead could overflow.
    if (n > NetworkOperation::kMaxResponse - transfer->response->size())
        return 0; // fails the transfer
    transfer->response->append(data, n);
    return n;
}

// A stop aborts the transfer under way.
int progressProxy(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(userData)->stopRequested->load() ? 1 : 0;
}

} // namespace

NetworkOperation::NetworkOperation(const std::string& address) : m_address(address) {
    // The reply queue initialises libcurl's global state; its GET transport owns the operations.
    NetService::Instance();
    m_curl = curl_easy_init();
}

NetworkOperation::~NetworkOperation() {
    // Joins the worker before the handle is freed, because execute() uses m_curl.
    stop();
    if (m_curl != nullptr)
        curl_easy_cleanup(m_curl);
}

void NetworkOperation::start() {
    std::lock_guard<std::mutex> guard(m_mutex);
    // A thread that has ended but was not joined still counts as joinable, so start() does nothing
    // then; stop() or reconnect() clears it away.
    if (m_thread.joinable())
        return;
    m_status = kRunning;
    m_running = true;
    m_stopRequested = false;
    m_threadDone = false;
    m_thread = std::thread(&NetworkOperation::execute, this);
}

void NetworkOperation::stop() {
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_thread.joinable())
            m_status = kStopped;
        m_running = false;
        m_stopRequested = true;
    }
    // The mutex is already released here: the worker needs it to wake, or to store its result, and
    // joining while holding it would deadlock.
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void NetworkOperation::reconnect(const std::string& address) {
    std::thread ended;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_status = kRunning;
        m_response.clear();
        m_address = address;
        // Marks a request under way as outdated: one begun at generation 3 finds 4 when it
        // returns, and execute() drops its result.
        ++m_generation;
        // The worker has ended, after a failure or a stop, so a new one is needed. The old thread
        // is moved out first, since assigning over a joinable std::thread terminates the program;
        // after stop() it is already joined and the moved object is empty.
        if (m_threadDone) {
            ended = std::move(m_thread);
            m_running = true;
            m_stopRequested = false;
            m_threadDone = false;
            m_thread = std::thread(&NetworkOperation::execute, this);
        }
    }
    m_wake.notify_all();
    if (ended.joinable())
        ended.join();
}

int NetworkOperation::getStatus() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_status;
}

std::string NetworkOperation::getResponse() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_response;
}

long NetworkOperation::getResponseCode() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_responseCode;
}

int NetworkOperation::getResultCode() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_resultCode;
}

NetworkOperationDelegate* NetworkOperation::getDelegate() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_delegate;
}

void NetworkOperation::setDelegate(NetworkOperationDelegate* delegate) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_delegate = delegate;
}

void NetworkOperation::setMethod(const std::string& method) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_method = method;
}

std::string NetworkOperation::getMethod() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_method;
}

void NetworkOperation::setParameter(const std::string& name, const std::string& value) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_parameters[name] = value;
}

std::string NetworkOperation::parameterString() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return parameterStringLocked();
}

// The caller must hold m_mutex. execute() does so already and would deadlock in parameterString(),
// which locks it again.
std::string NetworkOperation::parameterStringLocked() const {
    std::string joined;
    for (const auto& [name, value] : m_parameters) {
        if (!joined.empty())
            joined += '&';
        joined += name + "=" + urlEncode(value);
    }
    return joined;
}

std::string NetworkOperation::urlEncode(const std::string& text) {
    const std::string_view marks = "!*'()~";
    return percentEncode(
        text, [&](unsigned char byte) { return isAsciiLetterOrDigit(byte) || marks.find(byte) != marks.npos; }, false);
}

int NetworkOperation::perform(const std::string& address, const std::string& method, const std::string& parameters,
                              std::string& response, long& responseCode) {
    // Tries again for a handle if the constructor got none.
    if (m_curl == nullptr && (m_curl = curl_easy_init()) == nullptr)
        return CURLE_FAILED_INIT;
    // Clears the options of the previous request, so that a POST, for example, doesn't turn the
    // GET after it into another POST.
    curl_easy_reset(m_curl);
    std::string url = address;
    if (method == "POST") {
        curl_easy_setopt(m_curl, CURLOPT_POST, 1L);
        curl_easy_setopt(m_curl, CURLOPT_COPYPOSTFIELDS, parameters.c_str());
    } else if (method == "DELETE") {
        curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, "DELETE");
    } else if (!parameters.empty()) {
        // Extends a query the address already has: "/a?x=1" with "y=2" becomes "/a?x=1&y=2".
        url += (url.find('?') == std::string::npos ? "?" : "&") + parameters;
    }
    Transfer transfer{&response, &m_stopRequested};
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, kTotalTimeoutSeconds);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which are not suited to a program with
    // several threads.
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &writeProxy);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &transfer);
    // Progress reports are off by default; without this libcurl would not call progressProxy() and
    // a stop would wait for the transfer to end.
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &progressProxy);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode result = curl_easy_perform(m_curl);
    // CURLE_OK means the exchange completed, whatever the HTTP status: a 404 gets here too and
    // ends as kFinished. On failure responseCode is left untouched.
    if (result == CURLE_OK)
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &responseCode);
    return result;
}

void NetworkOperation::execute() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_running) {
        // The condition is tested under the mutex, so an address or a stop set before the wait
        // begins is not missed.
        m_wake.wait(lock, [this] { return !m_running || !m_address.empty(); });
        if (!m_running)
            break;
        // Copies everything the request needs, as the setters may change the members once the lock
        // is released.
        const std::string address = m_address;
        const std::string method = m_method;
        const std::string parameters = parameterStringLocked();
        const unsigned generation = m_generation;
        lock.unlock();
        std::string response;
        long responseCode = 0;
        const int result = perform(address, method, parameters, response, responseCode);
        lock.lock();
        if (generation != m_generation)
            continue; // reconnected meanwhile: the new address goes next
        m_resultCode = result;
        // An empty address sends the loop back to waiting instead of repeating the request. The
        // outdated case above skips this, since m_address then holds the new one.
        m_address.clear();
        if (result != CURLE_OK) {
            // A kStopped set by stop() during the transfer is kept.
            if (m_status == kRunning)
                m_status = kFailed;
            break;
        }
        m_responseCode = responseCode;
        m_response = std::move(response);
        if (m_status == kRunning)
            m_status = kFinished;
    }
    // Written under the mutex as the last step, so reconnect() sees either a worker that will pick
    // up the new address or one that has finished its work.
    m_threadDone = true;
}
