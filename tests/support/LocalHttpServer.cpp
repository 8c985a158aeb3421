/*
 * Accepts loopback connections on a background thread, reads one request from each, logs it and
 * writes back the handler's answer. The constructor binds and starts run(), which polls for
 * clients and passes each to serve(); the destructor sets the stop flag and joins. Settings, the
 * request log, the answer counter and the stop flag are shared with the test's thread under
 * m_mutex, and m_changed wakes waiters on either side. RefusingPort stands apart and needs no
 * thread.
 */
#include "support/LocalHttpServer.h"
#include "support/SocketWrite.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test_support {

namespace {

using Clock = std::chrono::steady_clock;

// Tested before each read, and a read adds at most 4096 bytes, so a header may overshoot this by
// one chunk and still be accepted if its end is in that chunk.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;
// A client that stalls mid-request is given up on after this long.
constexpr std::chrono::seconds kConnectionDeadline{5};
// Each poll returns after at most this many milliseconds, so the stop flag is looked at again even
// when no data comes.
constexpr int kPollMs = 20;

// The casts matter: std::tolower is undefined for a negative char, which a header byte above 127
// can be.
bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string trim(const std::string& s) {
    std::size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return "";
    std::size_t end = s.find_last_not_of(" \t");
    return s.substr(begin, end - begin + 1);
}

std::string headerValue(const std::vector<std::string>& headers, const std::string& name) {
    for (const std::string& line : headers) {
        std::size_t colon = line.find(':');
        if (colon != std::string::npos && equalsIgnoringCase(trim(line.substr(0, colon)), name))
            return trim(line.substr(colon + 1));
    }
    return "";
}

const char* reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Appends what arrives to buf; false on close, error or when the deadline passes.
bool readMore(int fd, std::string& buf, Clock::time_point deadline, const bool& stop, std::mutex& mutex) {
    char chunk[4096];
    while (Clock::now() < deadline) {
        {
            // `stop` refers to the flag the destructor sets, hence the lock. It is released before
            // the poll, so setters and the destructor never wait for the socket.
            std::lock_guard<std::mutex> lock(mutex);
            if (stop)
                return false;
        }
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, kPollMs);
        // An interrupted poll goes on to the next test and is retried like a timeout. The deadline
        // is a fixed moment, so retries don't extend it.
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready <= 0)
            continue;
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buf.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    return false;
}

std::string formatAnswer(const ServerAnswer& answer) {
    std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " " + reasonPhrase(answer.status) + "\r\n";
    for (const std::string& line : answer.headers)
        out += line + "\r\n";
    // Zero has to leave here, because the chunk loop below advances by chunkBytes and would never
    // end.
    if (answer.chunkBytes == 0) {
        out += "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
        out += answer.body;
        return out;
    }
    out += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    char size[32];
    // A 10-byte body with chunkBytes 4 goes out as chunks of 4, 4 and 2. Sizes are written in hex,
    // so 26 bytes are announced as "1a". An empty body skips the loop and sends just the closing
    // zero chunk.
    for (std::size_t at = 0; at < answer.body.size(); at += answer.chunkBytes) {
        const std::size_t n = std::min(answer.chunkBytes, answer.body.size() - at);
        std::snprintf(size, sizeof size, "%zx\r\n", n);
        out += size;
        out.append(answer.body, at, n);
        out += "\r\n";
    }
    out += "0\r\n\r\n";
    return out;
}

std::vector<std::string> splitLines(const std::string& head) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < head.size()) {
        std::size_t end = head.find("\r\n", start);
        if (end == std::string::npos)
            end = head.size();
        lines.push_back(head.substr(start, end - start));
        // For a last line without a line end this passes the end of the text, which stops the
        // loop.
        start = end + 2;
    }
    return lines;
}

} // namespace

std::string ReceivedRequest::header(const std::string& name) const {
    return headerValue(headers, name);
}

LocalHttpServer::LocalHttpServer(Handler handler) : m_handler(std::move(handler)) {
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0)
        return;
    int one = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname() below reads back which one.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listenFd, 16) != 0 ||
        ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(m_listenFd);
        // Keeps the destructor from closing the same descriptor a second time. The port stays 0
        // and no thread is started.
        m_listenFd = -1;
        return;
    }
    m_port = ntohs(addr.sin_port);
    // Started here and not in the initialiser list: the mutex, condition variable and settings are
    // declared after m_thread and must exist before run() uses them.
    m_thread = std::thread(&LocalHttpServer::run, this);
}

LocalHttpServer::~LocalHttpServer() {
    {
        // Changing the flag under the lock means waitOrStop() cannot miss it between testing the
        // flag and going to sleep.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    // Comes after the join because run() polls this descriptor until it returns.
    if (m_listenFd >= 0)
        ::close(m_listenFd);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LocalHttpServer::setAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A negative delay becomes 0 and one of 15 seconds becomes 10.
    m_delay = std::clamp(delay, std::chrono::milliseconds{0}, kMaxDelay);
}

void LocalHttpServer::setCloseWithoutAnswer(bool close) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closeWithoutAnswer = close;
}

std::vector<ReceivedRequest> LocalHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy, so the caller can walk it while the server thread appends.
    return m_requests;
}

std::size_t LocalHttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

std::size_t LocalHttpServer::answeredCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_answered;
}

bool LocalHttpServer::waitForRequests(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The condition is tested before sleeping, so requests already logged count and n = 0 returns
    // at once.
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= n; });
}

// True when the whole delay passed, false when the server is stopping.
bool LocalHttpServer::waitOrStop(std::chrono::milliseconds delay) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return !m_changed.wait_for(lock, delay, [this] { return m_stop; });
}

void LocalHttpServer::run() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop)
                return;
        }
        pollfd p{m_listenFd, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0)
            continue;
        int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // The next client is accepted only after this returns; until then it waits in the listen
        // queue.
        serve(fd);
        ::close(fd);
    }
}

void LocalHttpServer::serve(int fd) {
    // One deadline covers header and body together; the answer delay is not part of it.
    Clock::time_point deadline = Clock::now() + kConnectionDeadline;
    std::string buf;
    std::size_t headEnd = std::string::npos;
    // Searches the whole buffer each time, so a blank line split between two reads is still found.
    while ((headEnd = buf.find("\r\n\r\n")) == std::string::npos) {
        if (buf.size() > kMaxHeaderBytes) {
            sendAll(fd, formatAnswer({431, "", {}}));
            return;
        }
        if (!readMore(fd, buf, deadline, m_stop, m_mutex))
            return;
    }
    std::vector<std::string> lines = splitLines(buf.substr(0, headEnd));
    std::string body = buf.substr(headEnd + 4);
    if (lines.empty())
        return;

    ReceivedRequest request;
    std::string& first = lines.front();
    std::size_t sp1 = first.find(' ');
    // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4. A
    // line with fewer than two spaces is refused with 400, and like the other early refusals it is
    // neither logged nor counted as answered.
    std::size_t sp2 = sp1 == std::string::npos ? std::string::npos : first.find(' ', sp1 + 1);
    if (sp2 == std::string::npos) {
        sendAll(fd, formatAnswer({400, "", {}}));
        return;
    }
    request.method = first.substr(0, sp1);
    request.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
    request.headers.assign(lines.begin() + 1, lines.end());

    std::size_t length = 0;
    std::string lengthText = headerValue(request.headers, "Content-Length");
    if (!lengthText.empty()) {
        auto [end, ec] = std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
        // The number must fill the whole value: "12x" stops at the x and is refused, as are a
        // minus sign and a value too big for size_t.
        if (ec != std::errc() || end != lengthText.data() + lengthText.size()) {
            sendAll(fd, formatAnswer({400, "", {}}));
            return;
        }
    }
    if (length > kMaxBodyBytes) {
        sendAll(fd, formatAnswer({413, "", {}}));
        return;
    }
    // Such a client holds its body back until it sees this line; it isn't needed when the body has
    // already arrived.
    if (equalsIgnoringCase(headerValue(request.headers, "Expect"), "100-continue") && body.size() < length)
        sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
    while (body.size() < length)
        if (!readMore(fd, body, deadline, m_stop, m_mutex))
            return;
    // Cuts off whatever followed the announced length, so a second request sent on the same
    // connection is dropped.
    body.resize(length);
    request.body = body;

    std::chrono::milliseconds delay;
    bool closeWithoutAnswer = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Logged before the delay and the answer, so waitForRequests() can return while the client
        // is still waiting. The settings are copied under the same lock; a later change applies
        // from the next request on.
        m_requests.push_back(request);
        delay = m_delay;
        closeWithoutAnswer = m_closeWithoutAnswer;
    }
    m_changed.notify_all();
    if (delay.count() > 0 && !waitOrStop(delay))
        return;
    if (closeWithoutAnswer)
        return;

    // Called on the server thread with no lock held, so the handler may itself use requests() or
    // the setters.
    ServerAnswer answer =
        m_handler ? m_handler(request.method, request.path, request.headers, request.body) : ServerAnswer{};
    if (!sendAll(fd, formatAnswer(answer)))
        return;
    ::shutdown(fd, SHUT_WR);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_answered;
    }
    m_changed.notify_all();
}

RefusingPort::RefusingPort() {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return;
    // Reached only when both calls worked. After a failure the port stays 0 and the destructor
    // still closes the socket.
    m_port = ntohs(addr.sin_port);
}

RefusingPort::~RefusingPort() {
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace test_support
