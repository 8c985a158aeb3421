#pragma once
// A pass-through HTTP relay on 127.0.0.1 between the game and its server. The game is pointed at
// the relay; each POST is forwarded unchanged to the upstream server and its answer (or its
// silence) is handed back unchanged, so every failure the server stages still reaches the game.
// On the way the relay reads the batch envelope and notes each request's action ID and body
// length, which is how the host sees what the game sends without touching game code. The
// session is never kept: only its length.
//
// One connection at a time (the game's HTTP client sends one transfer at a time); every wait is
// bounded and stop() returns within a fraction of a second.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host {

struct RelayedRequest {
    int actionId = 0;
    int length = 0;
};

struct RelayEvent {
    // False: a body the relay could not read as a batch (it was forwarded all the same).
    bool readable = true;
    std::size_t bodyBytes = 0;
    std::size_t sessionBytes = 0;
    std::vector<RelayedRequest> requests;
};

// The requests of one batch envelope; false when the bytes do not fit the envelope.
bool decodeBatch(const std::string& body, RelayEvent& event);

class Relay {
public:
    Relay(std::string upstreamHost, int upstreamPort);
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    // Listens on 127.0.0.1 on a free port; false with error() set when it cannot.
    bool start();
    void stop();
    int port() const { return m_port; }
    const std::string& error() const { return m_error; }

    // The batches seen since the last call, oldest first. Any thread.
    std::vector<RelayEvent> takeEvents();

    // Seconds one exchange may take at most: above the game's own time-outs.
    static constexpr int kExchangeSeconds = 75;

private:
    void run();
    void serve(int client);
    bool forward(const std::string& head, const std::string& body, int client, RelayEvent event);
    void note(RelayEvent event);
    int connectUpstream();

    std::string m_upstreamHost;
    int m_upstreamPort;
    int m_listener = -1;
    int m_port = 0;
    std::string m_error;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<RelayEvent> m_events;
};

} // namespace host
