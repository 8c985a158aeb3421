#pragma once
// The scripted game server (tests/server/server.py) as a child process on 127.0.0.1, for integration
// tests: started with a scenario, its port read from its first line within a bounded wait, stopped when
// the object goes. port() is 0 when it did not start; error() says why. Every wait inside is bounded.

#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace test_support {

class ScriptedServer {
public:
    static constexpr std::chrono::seconds kStartTimeout{10};

    explicit ScriptedServer(const std::string& scenario = "default");
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    std::uint16_t port() const { return m_port; }
    const std::string& error() const { return m_error; }
    // "http://127.0.0.1:<port>/", where batches go.
    std::string url() const;

    // POST /_control with a JSON object; the HTTP status, or -1 when the server could not be reached.
    int control(const std::string& json);
    // GET /_control: the server's state as JSON text, "" when it could not be reached.
    std::string status();
    // What the server wrote on stderr so far (one line per batch).
    std::string log() const;
    // Whether a logged batch ("received 50000,8998; answered ...") carried the action, alone or beside others.
    bool received(int action) const;

private:
    // One request on its own connection; the status (or -1) and the body of the answer.
    int exchange(const std::string& method, const std::string& body, std::string& answer);
    bool readPort(int fd);
    void stop();

    pid_t m_pid = -1;
    std::uint16_t m_port = 0;
    std::string m_error;
    std::string m_logPath;
};

} // namespace test_support
