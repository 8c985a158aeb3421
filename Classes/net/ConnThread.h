#pragma once
// A persistent socket link to one server: connects with libcurl in connect-only mode (no signals),
// then a thread of its own sends the frames that could not go out at once and receives frames, each
// handed to the reply queue as a command (kind 2, the link's tag, flag 1). Frames are big-endian:
// a 16-bit length counting its 4 header bytes, a 16-bit action ID (0 a heartbeat) and the body.
// A transfer that fails, a peer that closes or a body that does not arrive in full ends the thread
// with one link event (action 2, kind 2, flag 4, body the 32-bit result code). Every wait is bounded.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef void CURL;

class ConnThread {
public:
    // Longest host name a connection takes (a DNS name's limit).
    static constexpr std::size_t kMaxHostLength = 253;
    static constexpr std::size_t kReceiveBufferSize = 16384;
    // A frame's length field is 16 bits and counts the header.
    static constexpr std::size_t kMaxBody = 0x7FFF - 4;

    // Times in seconds: connect, and the units of the receive and send waits.
    ConnThread(const std::string& host, int port, int tag, float connectTime, float receiveTime, float sendTime);
    ~ConnThread();
    ConnThread(const ConnThread&) = delete;
    ConnThread& operator=(const ConnThread&) = delete;

    // 0 when connected, -1 (logged) when the host is unusable or the connection fails.
    int connectServer();
    // False when not connected or already running.
    bool startThread();
    // Stops the thread and shuts the socket down; waits for the thread to end. Idempotent.
    void stopThread();

    // Sends one frame now, from the caller's thread; true when it went out whole. A frame that did not
    // is kept and sent again by the thread. False, and nothing kept, for a body above kMaxBody.
    bool addToSendBuffer(const char* bytes, std::size_t n, int action);
    void clearSendBuffer();

    int getTag() const { return m_tag; }
    bool isConnected() const { return m_connected; }
    bool isRunning() const { return m_running; }
    int lastResult() const { return m_lastResult; }
    std::size_t waitingFrames();

    // 1 ready, 0 timed out, -1 stopped or a socket error. Waits in short slices so a stop ends it soon.
    int wait_on_socket(bool forReceive, long milliseconds);

private:
    using Frame = std::vector<char>;

    void execute();
    void handleError(int code);
    bool sendFrame(const Frame& frame, long waitMilliseconds);
    // 1 all n bytes read, 0 nothing arrived before the waits ran out, -1 failed (m_lastResult says why).
    int receiveExactly(char* into, std::size_t n, long waitMilliseconds, bool idleIsTimeout);
    Frame takeFrame(std::size_t n);
    void receiveOne();

    std::string m_host;
    int m_port;
    int m_tag;
    float m_connectTime;
    float m_receiveTime;
    float m_sendTime;

    CURL* m_curl = nullptr;
    int m_socket = -1;
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_reported{false};
    // Once the thread is started, a cleared running flag means stop (the caller's sends end too).
    std::atomic<bool> m_threadStarted{false};
    std::atomic<int> m_lastResult{0};
    std::thread m_thread;

    // One frame on the socket at a time, whichever thread sends it.
    std::mutex m_sendLock;
    std::mutex m_lock;
    std::deque<Frame> m_waiting;
    std::vector<Frame> m_freeFrames;
    std::vector<char> m_receiveBuffer;
};
