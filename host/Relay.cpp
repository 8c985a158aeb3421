/*
 * Listens on a loopback port, takes one HTTP request per connection, notes which game requests its
 * body carries and passes it on to the upstream server, whose answer goes back to the client. A
 * thread begun by start runs the accept loop, and each connection goes through serve and then
 * forward before the next is accepted. Decoding only feeds the events: a body that cannot be
 * decoded is forwarded all the same. Events collect under m_mutex until takeEvents fetches them,
 * and stop raises a flag that the waiting loops look at.
 */
#include "Relay.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace host {

namespace {

using SteadyClock = std::chrono::steady_clock;

// How often the loops look at the stop flag.
constexpr int kPollMillis = 100;
// Compared before each read, so the buffer can pass this by up to one chunk of receiveSome, 16384
// bytes.
constexpr std::size_t kMaxHeadBytes = 64 * 1024;
constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;

// Each read checks the bytes left before it moves, so a failed one leaves the position where it
// was. The bytes 01 02 read as 258. Only a reference is held, so the string must outlive the
// reader.
class BigEndianReader {
public:
    explicit BigEndianReader(const std::string& bytes) : m_bytes(bytes) {}
    bool u16(int& out) {
        if (m_pos + 2 > m_bytes.size())
            return false;
        out = (static_cast<unsigned char>(m_bytes[m_pos]) << 8) | static_cast<unsigned char>(m_bytes[m_pos + 1]);
        m_pos += 2;
        return true;
    }
    bool i16(int& out) {
        if (!u16(out))
            return false;
        // The cast gives the upper half of the range its sign: FF FF is read as 65535 and becomes
        // -1, which lets decodeBatch refuse negative lengths.
        out = static_cast<std::int16_t>(static_cast<std::uint16_t>(out));
        return true;
    }
    bool skip(std::size_t n) {
        if (m_pos + n > m_bytes.size())
            return false;
        m_pos += n;
        return true;
    }
    std::size_t left() const { return m_bytes.size() - m_pos; }

private:
    const std::string& m_bytes;
    std::size_t m_pos = 0;
};

// Rounds down to whole milliseconds, so a remainder under one millisecond already counts as timed
// out in waitFor.
int millisLeft(SteadyClock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for `events` on fd in short steps, so a stop request is seen; false on time-out or stop.
bool waitFor(int fd, short events, SteadyClock::time_point deadline, const std::atomic<bool>& stopping) {
    while (!stopping.load()) {
        const int left = millisLeft(deadline);
        if (left == 0)
            return false;
        pollfd p{fd, events, 0};
        const int ready = ::poll(&p, 1, std::min(left, kPollMillis));
        if (ready < 0 && errno != EINTR)
            return false;
        // poll also reports a hang-up or an error this way, even though neither was asked for; the
        // recv that follows in receiveSome then tells which it is.
        if (ready > 0)
            return true;
    }
    return false;
}

bool sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, so the loop goes on from what was accepted. With
        // MSG_NOSIGNAL a peer that has closed gives an error here; otherwise SIGPIPE could end the
        // whole process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Appends what arrives; 0 at the peer's end, -1 on error, time-out or stop.
ssize_t receiveSome(int fd, std::string& into, SteadyClock::time_point deadline, const std::atomic<bool>& stopping) {
    if (!waitFor(fd, POLLIN, deadline, stopping))
        return -1;
    char chunk[16384];
    ssize_t n = 0;
    do {
        n = ::recv(fd, chunk, sizeof chunk, 0);
    } while (n < 0 && errno == EINTR);
    if (n > 0)
        into.append(chunk, static_cast<std::size_t>(n));
    return n;
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The value of a header in a head block ("" when absent); names compare without case.
std::string headerValue(const std::string& head, const std::string& name) {
    const std::string wanted = lower(name) + ":";
    // Starting at the first CRLF passes over the request line. The first matching header wins, and
    // blanks after its value are kept.
    std::size_t start = head.find("\r\n");
    while (start != std::string::npos && start + 2 < head.size()) {
        start += 2;
        const std::size_t end = head.find("\r\n", start);
        const std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (lower(line).rfind(wanted, 0) == 0) {
            const std::size_t value = line.find_first_not_of(" \t", wanted.size());
            return value == std::string::npos ? std::string() : line.substr(value);
        }
        start = end;
    }
    return {};
}

// The head without the headers the relay sets itself, each line ending in CRLF.
std::string headWithout(const std::string& head, const std::vector<std::string>& dropped) {
    std::string out;
    std::size_t start = 0;
    while (start < head.size()) {
        std::size_t end = head.find("\r\n", start);
        if (end == std::string::npos)
            end = head.size();
        const std::string line = head.substr(start, end - start);
        bool keep = !line.empty();
        for (const std::string& name : dropped)
            if (lower(line).rfind(name + ":", 0) == 0)
                keep = false;
        if (keep)
            out += line + "\r\n";
        // After the last line this lands beyond the size, which ends the loop.
        start = end + 2;
    }
    return out;
}

std::string requestPath(const std::string& head) {
    const std::size_t first = head.find(' ');
    // With no space at all, first + 1 wraps round to 0; the search is then harmless and the test
    // below returns "/".
    const std::size_t second = head.find(' ', first + 1);
    if (first == std::string::npos || second == std::string::npos)
        return "/";
    return head.substr(first + 1, second - first - 1);
}

} // namespace

// The layout is a session length and its bytes, a rest length, a count, then an action ID, a
// length and that many bytes per request. The rest length covers the count and what follows it.
// With an empty session and one request of 3 bytes it is 2 + 2 + 2 + 3 = 9, and the body has 13
// bytes.
bool decodeBatch(const std::string& body, RelayEvent& event) {
    event.bodyBytes = body.size();
    BigEndianReader in(body);
    int sessionLength = 0;
    int restLength = 0;
    int count = 0;
    // The order of the tests matters: each read moves the position, and the rest length has to be
    // compared with left() before the count is taken.
    if (!in.u16(sessionLength) || !in.skip(static_cast<std::size_t>(sessionLength)) || !in.i16(restLength) ||
        restLength < 2 || static_cast<std::size_t>(restLength) != in.left() || !in.i16(count) || count < 0)
        return false;
    event.sessionBytes = static_cast<std::size_t>(sessionLength);
    for (int i = 0; i < count; ++i) {
        RelayedRequest request;
        if (!in.u16(request.actionId) || !in.i16(request.length) || request.length < 0 ||
            !in.skip(static_cast<std::size_t>(request.length)))
            return false;
        // Requests read before a broken one stay in the event, so a false result can come with a
        // partial list.
        event.requests.push_back(request);
    }
    return in.left() == 0;
}

Relay::Relay(std::string upstreamHost, int upstreamPort)
    : m_upstreamHost(std::move(upstreamHost)), m_upstreamPort(upstreamPort) {}

// A std::thread destroyed while still joinable ends the program, so the thread is joined here if
// stop was not called before.
Relay::~Relay() {
    stop();
}

bool Relay::start() {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0) {
        m_error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    // The port is left at 0, so the system picks a free one; getsockname then reads it back into
    // address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 8) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        m_error = std::string("listen on 127.0.0.1: ") + std::strerror(errno);
        ::close(m_listener);
        m_listener = -1;
        return false;
    }
    m_port = ntohs(address.sin_port);
    // Started last, once the listener and the port are set, since the new thread uses the listener
    // at once.
    m_thread = std::thread(&Relay::run, this);
    return true;
}

void Relay::stop() {
    m_stopping = true;
    // The join comes before the close because run polls this descriptor until it sees the flag. A
    // second call finds nothing to join or close.
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
    m_listener = -1;
}

std::vector<RelayEvent> Relay::takeEvents() {
    std::lock_guard<std::mutex> guard(m_mutex);
    std::vector<RelayEvent> out;
    // The swap hands over the events and leaves the list empty, so each is returned once.
    out.swap(m_events);
    return out;
}

void Relay::run() {
    while (!m_stopping.load()) {
        pollfd p{m_listener, POLLIN, 0};
        // The short time-out brings the loop back to the stop flag. Clients that connect while
        // another is being served wait in the listen queue.
        if (::poll(&p, 1, kPollMillis) <= 0)
            continue;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        serve(client);
        ::close(client);
    }
}

void Relay::serve(int client) {
    // One deadline covers reading both head and body; forward sets a new one for the upstream
    // side.
    const auto deadline = SteadyClock::now() + std::chrono::seconds(kExchangeSeconds);
    std::string data;
    std::size_t headEnd = std::string::npos;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (data.size() > kMaxHeadBytes || receiveSome(client, data, deadline, m_stopping) <= 0)
            return;
    }
    const std::string head = data.substr(0, headEnd);
    std::string body = data.substr(headEnd + 4);
    std::size_t length = 0;
    try {
        // stoul throws on a missing, non-numeric or oversized value, and each of these is answered
        // with 411.
        length = std::stoul(headerValue(head, "Content-Length"));
    } catch (const std::exception&) {
        sendAll(client, "HTTP/1.1 411 Length Required\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    if (length > kMaxBodyBytes)
        return;
    // A client that asks before sending its body is told to go on at once.
    if (lower(headerValue(head, "Expect")) == "100-continue" && body.size() < length)
        sendAll(client, "HTTP/1.1 100 Continue\r\n\r\n");
    while (body.size() < length)
        if (receiveSome(client, body, deadline, m_stopping) <= 0)
            return;
    // Cuts what the client sent beyond its Content-Length, so that the decoded and the forwarded
    // bytes are the same.
    body.resize(length);

    RelayEvent event;
    event.readable = decodeBatch(body, event);
    forward(head, body, client, std::move(event));
}

void Relay::note(RelayEvent event) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_events.push_back(std::move(event));
}

int Relay::connectUpstream() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(m_upstreamPort);
    if (::getaddrinfo(m_upstreamHost.c_str(), service.c_str(), &hints, &found) != 0)
        return -1;
    int fd = -1;
    // Tries the addresses found, IPv4 or IPv6, until one connects; the caller owns the returned
    // descriptor and closes it.
    for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    return fd;
}

bool Relay::forward(const std::string& head, const std::string& body, int client, RelayEvent event) {
    const int upstream = connectUpstream();
    // An upstream that is not there looks to the game like a server that is not there.
    if (upstream < 0) {
        note(std::move(event));
        return false;
    }
    const std::string path = requestPath(head);
    std::string request =
        "POST " + path + " HTTP/1.1\r\nHost: " + m_upstreamHost + ":" + std::to_string(m_upstreamPort) + "\r\n";
    const std::size_t firstLineEnd = head.find("\r\n");
    const std::string headers = firstLineEnd == std::string::npos ? std::string() : head.substr(firstLineEnd + 2);
    const std::string kept = headWithout(headers, {"host", "connection", "expect", "content-length", "keep-alive"});
    // The length is that of the body actually held. "Connection: close" matters to the loop below,
    // which knows the answer is complete only when the upstream closes.
    request += kept + "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    const auto deadline = SteadyClock::now() + std::chrono::seconds(kExchangeSeconds);
    std::string answer;
    bool ok = sendAll(upstream, request);
    // Noted once it is on its way, so a host that ends on this request has let it reach the server.
    note(std::move(event));
    // The answer goes back exactly as it came: a cut or missing one is the game's to see.
    while (ok) {
        const ssize_t n = receiveSome(upstream, answer, deadline, m_stopping);
        if (n == 0)
            break;
        ok = n > 0;
    }
    ::close(upstream);
    // An answer the upstream ended itself goes on even if short; after a time-out, an error or a
    // stop, the client's connection closes with nothing sent back.
    if (!ok || answer.empty())
        return false;
    const std::size_t headEnd = answer.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return sendAll(client, answer);
    // Each exchange has its own connection, so the game's client must not keep this one.
    const std::string answerHead =
        headWithout(answer.substr(0, headEnd), {"connection", "keep-alive"}) + "Connection: close\r\n\r\n";
    return sendAll(client, answerHead + answer.substr(headEnd + 4));
}

} // namespace host
