/*
 * Runs one TCP link on which callers send frames directly and a background thread receives them.
 * The order of calls is connectServer, startThread, then stopThread, which the destructor also
 * calls. A frame that addToSendBuffer cannot deliver goes into a queue, and the thread sends one
 * queued frame before each receive. Two locks divide the work: m_sendLock covers the socket for
 * the length of a frame, m_lock covers the queue and the pool of reusable buffers. Atomic flags
 * carry a stop or a failure between the threads, and the waits look at them in short slices.
 */
#include "net/ConnThread.h"

#include "net/ByteArray.h"
#include "net/NetService.h"

#include "engine/Log.h"

#include <curl/curl.h>

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>

namespace {

// Longest single poll in milliseconds, and so roughly the longest time a cleared running flag goes
// unnoticed in a wait.
constexpr long kWaitSlice = 50;
// Timeouts tolerated before a transfer fails: with no byte moved the second one ends it, with part
// of the data moved the seventh does.
constexpr int kRetriesBeforeData = 1;
constexpr int kRetriesOnceFlowing = 6;
constexpr int kLinkEventAction = 2;
constexpr int kSocketKind = 2;
constexpr char kFlagMessage = 1;
constexpr char kFlagFailed = 4;

long millisecondsOf(float seconds, float unit) {
    // The range is checked in double before the cast, so a large setting cannot overflow long.
    // Zero or less becomes 1 ms; 50 with a unit of 100000 would be 5000000 and is cut to 3600000,
    // one hour.
    const double ms = static_cast<double>(seconds) * unit;
    return ms < 1 ? 1 : (ms > 3600000 ? 3600000 : static_cast<long>(ms));
}

} // namespace

ConnThread::ConnThread(const std::string& host, int port, int tag, float connectTime, float receiveTime, float sendTime)
    : m_host(host), m_port(port), m_tag(tag), m_connectTime(connectTime), m_receiveTime(receiveTime),
      m_sendTime(sendTime), m_receiveBuffer(kReceiveBufferSize) {
    // The reply queue initialises libcurl's global state; the link lives under it.
    NetService::Instance();
    m_curl = curl_easy_init();
}

ConnThread::~ConnThread() {
    // The thread has to be gone before the cleanup below, which closes the connection whose socket
    // it uses.
    stopThread();
    if (m_curl != nullptr)
        curl_easy_cleanup(m_curl);
}

int ConnThread::connectServer() {
    if (m_connected)
        return 0;
    if (m_curl == nullptr || m_host.empty() || m_host.size() > kMaxHostLength || m_port <= 0 || m_port > 65535) {
        engine::log("raw_send_recv : 启动CURL失败，错误信息：%s\n", "bad host or port");
        return -1;
    }
    const std::string url = "http://" + m_host;
    curl_easy_setopt(m_curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(m_curl, CURLOPT_PORT, static_cast<long>(m_port));
    // libcurl only resolves the name and connects; no HTTP request is sent, and the socket is then
    // driven with send and recv.
    curl_easy_setopt(m_curl, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, millisecondsOf(m_connectTime, 1000));
    // Without this libcurl may use signals to time out name lookups, which does not suit a program
    // with several threads.
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    CURLcode result = curl_easy_perform(m_curl);
    m_lastResult = result;
    if (result != CURLE_OK) {
        engine::log("raw_send_recv : 启动CURL失败，错误信息：%s\n", curl_easy_strerror(result));
        return -1;
    }
    curl_socket_t socket = CURL_SOCKET_BAD;
    result = curl_easy_getinfo(m_curl, CURLINFO_ACTIVESOCKET, &socket);
    if (result != CURLE_OK || socket == CURL_SOCKET_BAD) {
        // The query can succeed and still give no socket; a substitute code keeps m_lastResult
        // from reading as success.
        m_lastResult = result != CURLE_OK ? result : CURLE_COULDNT_CONNECT;
        engine::log("raw_send_recv : 获取套接字失败，错误信息：%s\n",
                    curl_easy_strerror(static_cast<CURLcode>(m_lastResult.load())));
        return -1;
    }
    // The handle still owns this socket, which is why stopThread shuts it down but does not close
    // it.
    m_socket = static_cast<int>(socket);
    m_connected = true;
    return 0;
}

bool ConnThread::startThread() {
    // A thread that ended by itself stays joinable until stopThread, and assigning over a joinable
    // std::thread would terminate the program.
    if (!m_connected || m_running || m_thread.joinable())
        return false;
    // Set before the thread exists, since execute would otherwise find the flag cleared and return
    // at once.
    m_running = true;
    m_threadStarted = true;
    m_thread = std::thread(&ConnThread::execute, this);
    return true;
}

void ConnThread::stopThread() {
    // Cleared before the shutdown, so that the receive error the shutdown causes is seen by
    // handleError as a stop and not reported.
    m_running = false;
    // Wakes a thread that waits on the socket; the connection is not used again.
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
    // A thread cannot join itself, so a call made from the link's own thread only signals the
    // stop.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
    m_connected = false;
}

int ConnThread::wait_on_socket(bool forReceive, long milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (true) {
        // Before startThread the running flag is still false, so it counts as a stop only once a
        // thread was started; sends right after connecting depend on this.
        if (m_socket < 0 || (!m_running && m_threadStarted))
            return -1;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return 0;
        pollfd waiting{m_socket, static_cast<short>(forReceive ? POLLIN : POLLOUT), 0};
        // A wait of 120 ms polls for about 50, 50 and 20 ms, with the flags checked before each
        // poll.
        const int ready = ::poll(&waiting, 1, static_cast<int>(left < kWaitSlice ? left : kWaitSlice));
        // A hang-up counts as readable, so that recv can deliver the remaining bytes or report the
        // close; for sending it is a failure.
        if (ready > 0)
            return (waiting.revents & (forReceive ? POLLIN | POLLHUP : POLLOUT)) != 0 ? 1 : -1;
        // An interrupted poll goes round again against the same deadline, so signals do not
        // lengthen the wait.
        if (ready < 0 && errno != EINTR)
            return -1;
    }
}

ConnThread::Frame ConnThread::takeFrame(std::size_t n) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_freeFrames.empty())
        return Frame();
    Frame frame = std::move(m_freeFrames.back());
    m_freeFrames.pop_back();
    frame.clear();
    frame.reserve(n);
    return frame;
}

bool ConnThread::addToSendBuffer(const char* bytes, std::size_t n, int action) {
    // The largest body, 32763 bytes, gives a length of 32767 with the header, the most a signed
    // 16-bit field holds.
    if (n > kMaxBody || (bytes == nullptr && n > 0)) {
        engine::log("===raw_send tag=%d: 发送数据没有成功\n", m_tag);
        return false;
    }
    ByteArray header(4);
    // The length counts the header as well: a body of 10 bytes is announced as 14.
    header.write_short(static_cast<std::int16_t>(n + 4));
    header.write_short(static_cast<std::int16_t>(action));
    Frame frame = takeFrame(n + 16);
    frame.insert(frame.end(), header.base(), header.wr_ptr());
    frame.insert(frame.end(), bytes, bytes + n);
    // The send happens before m_lock is taken, so a slow socket does not keep other threads from
    // the queue. Without a connection the send is skipped and the frame is queued.
    const bool sent = m_connected && sendFrame(frame, millisecondsOf(m_sendTime, 30000));
    std::lock_guard<std::mutex> guard(m_lock);
    if (sent) {
        m_freeFrames.push_back(std::move(frame));
        return true;
    }
    engine::log("===raw_send tag=%d: 发送数据没有成功\n", m_tag);
    m_waiting.push_back(std::move(frame));
    return false;
}

bool ConnThread::sendFrame(const Frame& frame, long waitMilliseconds) {
    std::lock_guard<std::mutex> guard(m_sendLock);
    std::size_t sent = 0;
    int retries = 0;
    while (sent < frame.size()) {
        const int ready = wait_on_socket(false, waitMilliseconds);
        if (ready < 0) {
            m_lastResult = CURLE_SEND_ERROR;
            return false;
        }
        if (ready == 0) {
            // The count is not reset when bytes move, so the limit applies to the frame as a
            // whole.
            if (++retries > (sent > 0 ? kRetriesOnceFlowing : kRetriesBeforeData)) {
                m_lastResult = CURLE_OPERATION_TIMEDOUT;
                return false;
            }
            engine::log("===raw_send tag=%d: 套接字连接超时(等待发送时) 重试 %d 次\n", m_tag, retries);
            continue;
        }
        // MSG_NOSIGNAL turns a write to a closed connection into an error return, where SIGPIPE
        // would by default end the process.
        const ssize_t k = ::send(m_socket, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (k < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                continue;
            m_lastResult = CURLE_SEND_ERROR;
            return false;
        }
        sent += static_cast<std::size_t>(k);
        if (sent < frame.size())
            engine::log("===raw_send tag=%d: 数据未发送完成,剩余:%d\n", m_tag, static_cast<int>(frame.size() - sent));
    }
    return true;
}

std::size_t ConnThread::waitingFrames() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_waiting.size();
}

// A frame the thread is sending has already left the queue, so clearing does not drop it, and it
// returns to the queue if its send fails.
void ConnThread::clearSendBuffer() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_waiting.clear();
    m_freeFrames.clear();
}

int ConnThread::receiveExactly(char* into, std::size_t n, long waitMilliseconds, bool idleIsTimeout) {
    std::size_t got = 0;
    int retries = 0;
    while (got < n) {
        const int ready = wait_on_socket(true, waitMilliseconds);
        if (ready < 0) {
            m_lastResult = CURLE_RECV_ERROR;
            return -1;
        }
        if (ready == 0) {
            // Silence is harmless only between frames; once a byte has arrived, a timeout counts
            // as a retry.
            if (got == 0 && idleIsTimeout)
                return 0;
            if (++retries > (got > 0 ? kRetriesOnceFlowing : kRetriesBeforeData)) {
                m_lastResult = CURLE_OPERATION_TIMEDOUT;
                return -1;
            }
            continue;
        }
        const ssize_t k = ::recv(m_socket, into + got, n - got, 0);
        if (k == 0) {
            // The peer closed the connection.
            m_lastResult = CURLE_RECV_ERROR;
            return -1;
        }
        if (k < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                continue;
            m_lastResult = CURLE_RECV_ERROR;
            return -1;
        }
        got += static_cast<std::size_t>(k);
    }
    return 1;
}

void ConnThread::receiveOne() {
    const long wait = millisecondsOf(m_receiveTime, 100000);
    char header[4];
    // An idle link is normal here, and the return lets execute look at the queue again. The
    // receive time therefore also bounds how long a newly queued frame waits on a silent link.
    const int headerResult = receiveExactly(header, sizeof header, wait, true);
    if (headerResult == 0) {
        engine::log("Socket tag=%d: 等待接收超时\n", m_tag);
        return;
    }
    if (headerResult < 0) {
        handleError(m_lastResult);
        return;
    }
    ByteArray in(4);
    in.copy(header, 4);
    // A length field of 14 leaves a body of 10; a field below 4 gives a negative body, which is
    // dropped further down.
    const int body = in.read_short() - 4;
    const int action = in.read_ushort();
    if (action == 0) {
        engine::log("Socket tag=%d,心跳包数据 ActionID = 0 \n", m_tag);
        return;
    }
    if (body < 0)
        return;
    const auto length = static_cast<std::size_t>(body);
    // Growing to twice the need, 40000 for a body of 20000, spares a resize when the next body is
    // a little larger.
    if (m_receiveBuffer.size() < length)
        m_receiveBuffer.resize(length * 2);
    // The header has been consumed, so silence now means a broken frame and not an idle link; the
    // result is either 1 or -1.
    if (length > 0 && receiveExactly(m_receiveBuffer.data(), length, wait, false) < 0) {
        handleError(m_lastResult);
        return;
    }
    NetService::Instance()->pushCmd(m_receiveBuffer.data(), body, action, kSocketKind, m_tag, kFlagMessage);
}

void ConnThread::execute() {
    while (m_running && m_connected) {
        Frame oldest;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (!m_waiting.empty()) {
                oldest = std::move(m_waiting.front());
                m_waiting.pop_front();
            }
        }
        // The frame was moved out under the lock and is sent without it, so callers can go on
        // queueing.
        if (!oldest.empty()) {
            if (!sendFrame(oldest, millisecondsOf(m_sendTime, 100000))) {
                std::lock_guard<std::mutex> guard(m_lock);
                // Goes back to the front, ahead of frames queued later, which keeps the queue in
                // order.
                m_waiting.push_front(std::move(oldest));
            } else {
                std::lock_guard<std::mutex> guard(m_lock);
                m_freeFrames.push_back(std::move(oldest));
            }
        }
        if (!m_running)
            break;
        receiveOne();
    }
}

void ConnThread::handleError(int code) {
    if (!m_running)
        return; // a stop asked for: nothing failed
    engine::log("handleError tag=%d: 传输数据失败，错误信息:%s\n", m_tag,
                curl_easy_strerror(static_cast<CURLcode>(code)));
    // The flag is never cleared, so one link object reports at most one failure.
    if (!m_reported.exchange(true)) {
        ByteArray body(4);
        body.write_int(code);
        NetService::Instance()->pushCmd(body.base(), 4, kLinkEventAction, kSocketKind, m_tag, kFlagFailed);
    }
    m_running = false;
    m_connected = false;
}
