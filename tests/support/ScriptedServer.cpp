/*
 * Runs a Python server script as a child process, learns its port from the child's stdout, and
 * talks to it over short loopback HTTP connections. The constructor spawns the child and calls
 * readPort(); a failed start leaves the reason in m_error and m_port at 0, which makes exchange()
 * return -1 before it opens a socket. The child's stderr goes to a temporary file that log() reads
 * afresh on each call and received() searches. The destructor stops the child before it removes
 * that file.
 */
#include "support/ScriptedServer.h"
#include "support/SocketWrite.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace test_support {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kExchangeTimeout{5};
constexpr std::chrono::seconds kStopTimeout{3};

// Clamped at 0 because poll() takes a negative time-out as no limit; past the deadline a wait
// becomes one immediate check.
int millisUntil(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Everything until the peer closes, or false when the deadline passes first.
bool readAll(int fd, std::string& out, Clock::time_point deadline) {
    char chunk[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // The time left is worked out anew on each pass, so neither a signal nor a peer sending in
        // small pieces extends the deadline.
        int ready = ::poll(&p, 1, millisUntil(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(chunk, static_cast<std::size_t>(n));
    }
}

} // namespace

ScriptedServer::ScriptedServer(const std::string& scenario) {
    const std::string script = std::string(KESTREL_SOURCE_DIR) + "/tests/server/server.py";
    char logTemplate[] = "/tmp/kestrel-scripted-server-XXXXXX";
    int logFd = ::mkostemp(logTemplate, O_CLOEXEC);
    if (logFd < 0) {
        m_error = std::string("mkostemp: ") + std::strerror(errno);
        return;
    }
    m_logPath = logTemplate;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        m_error = std::string("pipe2: ") + std::strerror(errno);
        ::close(logFd);
        return;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The pipe and log descriptors are close-on-exec, but dup2 clears that flag on the copies, so
    // the child keeps them only as stdout and stderr.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, logFd, 2);
    // Without -u Python could hold the port line in its buffer, since stdout is a pipe, and
    // readPort() would time out.
    std::vector<std::string> args = {"python3", "-u", script, "--port", "0", "--scenario", scenario};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int spawned = ::posix_spawnp(&m_pid, "python3", &actions, nullptr, argv.data(), environ);
    // The parent gives up its write end of the pipe; while it stayed open, readPort() would see no
    // end of file when the child exits early.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(logFd);
    // posix_spawnp() returns the error number instead of setting errno. The pid may be unspecified
    // after a failure, so it goes back to -1 for stop().
    if (spawned != 0) {
        m_pid = -1;
        m_error = std::string("posix_spawnp python3: ") + std::strerror(spawned);
        ::close(out[0]);
        return;
    }
    if (!readPort(out[0]))
        stop();
    // The server writes nothing more on stdout.
    ::close(out[0]);
}

ScriptedServer::~ScriptedServer() {
    stop();
    if (!m_logPath.empty())
        ::unlink(m_logPath.c_str());
}

bool ScriptedServer::readPort(int fd) {
    const auto deadline = Clock::now() + kStartTimeout;
    std::string line;
    char c = 0;
    while (line.find('\n') == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, millisUntil(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            m_error = "no \"listening on PORT\" line within the start time-out; stderr: " + log();
            return false;
        }
        ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_error = "the server ended before it listened; stderr: " + log();
            return false;
        }
        line += c;
    }
    unsigned int port = 0;
    // Port 0 is refused because m_port uses it for "not running", and the upper bound keeps the
    // 16-bit cast lossless: "listening on 8123" gives 8123, while 70000 is an error.
    if (std::sscanf(line.c_str(), "listening on %u", &port) != 1 || port == 0 || port > 65535) {
        m_error = "unexpected first line: " + line;
        return false;
    }
    m_port = static_cast<std::uint16_t>(port);
    return true;
}

// Clearing the port first makes later exchanges fail at once. The pid check lets stop() run twice,
// and keeps 0 and -1 from kill(), which would signal many processes.
void ScriptedServer::stop() {
    m_port = 0;
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    const auto deadline = Clock::now() + kStopTimeout;
    while (Clock::now() < deadline) {
        pid_t done = ::waitpid(m_pid, nullptr, WNOHANG);
        // waitpid() reaps the child as well as checking it, so no zombie stays. An error such as
        // ECHILD means there is nothing left to wait for.
        if (done == m_pid || (done < 0 && errno != EINTR)) {
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

std::string ScriptedServer::url() const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

int ScriptedServer::exchange(const std::string& method, const std::string& body, std::string& answer) {
    answer.clear();
    if (m_port == 0)
        return -1;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::ostringstream request;
    // readAll() succeeds only once the peer closes, so the request asks for that; a connection
    // kept open would run into the deadline.
    request << method << " /_control HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (method == "POST")
        request << "Content-Type: application/json\r\nContent-Length: " << body.size() << "\r\n";
    request << "\r\n" << body;
    std::string reply;
    const auto deadline = Clock::now() + kExchangeTimeout;
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && sendAll(fd, request.str()) &&
              readAll(fd, reply, deadline);
    ::close(fd);
    int status = -1;
    if (!ok || std::sscanf(reply.c_str(), "HTTP/1.%*d %d", &status) != 1)
        return -1;
    // The body starts after the four characters that end the headers; without them the answer
    // stays empty but the status is still returned.
    std::size_t start = reply.find("\r\n\r\n");
    if (start != std::string::npos)
        answer = reply.substr(start + 4);
    return status;
}

int ScriptedServer::control(const std::string& json) {
    std::string answer;
    return exchange("POST", json, answer);
}

std::string ScriptedServer::status() {
    std::string answer;
    return exchange("GET", "", answer) == 200 ? answer : std::string();
}

std::string ScriptedServer::log() const {
    std::ifstream in(m_logPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ScriptedServer::received(int action) const {
    const std::string text = log();
    // Commas around both the id and the list force whole-number matches: "50000,8998" becomes
    // ",50000,8998,", which contains ",8998," but not ",899,".
    const std::string id = "," + std::to_string(action) + ",";
    const std::string key = "received ";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        const std::size_t from = at + key.size();
        const std::size_t end = text.find_first_of(";\n", from);
        const std::string list =
            "," + text.substr(from, end == std::string::npos ? std::string::npos : end - from) + ",";
        if (list.find(id) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace test_support
