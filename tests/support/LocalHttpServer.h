#pragma once
// A tiny blocking HTTP/1.1 server on 127.0.0.1 for tests: one connection at a time on its own
// thread, answers from a handler and records what arrived. port() is 0 when it could not start
// listening. Every wait inside is bounded, so a stuck client cannot hang the destructor.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

struct ReceivedRequest {
    std::string method;
    std::string path;
    // "Name: value" lines as they arrived, without the line ends.
    std::vector<std::string> headers;
    std::string body;

    // The value of the first header with this name (any case), or "" when there is none.
    std::string header(const std::string& name) const;
};

struct ServerAnswer {
    int status = 200;
    std::string body;
    // Extra header lines, e.g. "Location: /elsewhere".
    std::vector<std::string> headers;
    // Sent in chunks of this many bytes with no Content-Length (0: the length is announced).
    std::size_t chunkBytes = 0;
};

class LocalHttpServer {
public:
    using Handler = std::function<ServerAnswer(const std::string& method, const std::string& path,
                                               const std::vector<std::string>& headers, const std::string& body)>;

    static constexpr std::chrono::milliseconds kMaxDelay{10000};

    // Without a handler every request gets 200 with an empty body.
    explicit LocalHttpServer(Handler handler = {});
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::uint16_t port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string url(const std::string& path) const;

    // Waits this long after reading a request before answering (at most kMaxDelay); the wait
    // ends early when the server is destroyed.
    void setAnswerDelay(std::chrono::milliseconds delay);
    // Reads each request, then closes the connection without a byte of answer.
    void setCloseWithoutAnswer(bool close);

    std::vector<ReceivedRequest> requests() const;
    std::size_t requestCount() const;
    // Connections that got a complete answer written.
    std::size_t answeredCount() const;
    // Waits (bounded by timeout) until at least n requests have arrived.
    bool waitForRequests(std::size_t n, std::chrono::milliseconds timeout) const;

private:
    void run();
    void serve(int fd);
    bool waitOrStop(std::chrono::milliseconds delay);

    Handler m_handler;
    int m_listenFd = -1;
    std::uint16_t m_port = 0;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_stop = false;
    std::chrono::milliseconds m_delay{0};
    bool m_closeWithoutAnswer = false;
    std::vector<ReceivedRequest> m_requests;
    std::size_t m_answered = 0;
};

// A port on 127.0.0.1 that is bound but not listening, so a connection to it is refused. Nobody
// else can take the port while this object lives. port() is 0 when binding failed.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    std::uint16_t port() const { return m_port; }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

} // namespace test_support
