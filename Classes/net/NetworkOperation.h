#pragma once
// One HTTP request (POST, DELETE or GET) performed with libcurl on a thread of its own; the reply
// queue's GET transport creates, advances and reuses these. Status: 0 new, 1 running, 2 finished
// (getResponseCode() holds the HTTP status, whatever it is), 3 stopped, 4 failed (the transfer did not
// complete; getResultCode() says why). A finished operation waits, without polling, until reconnect()
// gives it a new address. The lock is never held during a transfer, so the getters answer at once.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>

typedef void CURL;

// Held for whoever created the operation; the operation never calls it.
class NetworkOperationDelegate {
public:
    virtual ~NetworkOperationDelegate() = default;
};

class NetworkOperation {
public:
    enum Status { kNew = 0, kRunning = 1, kFinished = 2, kStopped = 3, kFailed = 4 };
    // A response above this is a failed transfer.
    static constexpr std::size_t kMaxResponse = 16u << 20;

    explicit NetworkOperation(const std::string& address);
    virtual ~NetworkOperation();
    NetworkOperation(const NetworkOperation&) = delete;
    NetworkOperation& operator=(const NetworkOperation&) = delete;

    // Status 1 and the thread started; a second start does nothing.
    void start();
    // Status 3; aborts a transfer under way and waits for the thread to end.
    void stop();
    // Status 1, response cleared, the new address performed (after a failure the thread starts again).
    void reconnect(const std::string& address);

    int getStatus() const;
    std::string getResponse() const;
    long getResponseCode() const;
    int getResultCode() const;
    NetworkOperationDelegate* getDelegate() const;
    void setDelegate(NetworkOperationDelegate* delegate);
    // "POST" (the default), "DELETE", or anything else for GET.
    void setMethod(const std::string& method);
    std::string getMethod() const;
    void setParameter(const std::string& name, const std::string& value);

    // name=urlEncode(value) joined with "&", in name order.
    std::string parameterString() const;
    // Letters, digits and ! * ' ( ) ~ kept; every other byte as "%" and two lower-case hexadecimal digits.
    static std::string urlEncode(const std::string& text);

private:
    void execute();
    int perform(const std::string& address, const std::string& method, const std::string& parameters,
                std::string& response, long& responseCode);
    std::string parameterStringLocked() const;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_running = false;
    // Read by the transfer's progress callback, which must not wait for the lock.
    std::atomic<bool> m_stopRequested{false};
    bool m_threadDone = false;
    unsigned m_generation = 0;

    int m_status = kNew;
    NetworkOperationDelegate* m_delegate = nullptr;
    long m_responseCode = 0;
    int m_resultCode = 0;
    CURL* m_curl = nullptr;
    std::string m_address;
    std::map<std::string, std::string> m_parameters;
    std::string m_response;
    std::string m_method = "POST";
};
