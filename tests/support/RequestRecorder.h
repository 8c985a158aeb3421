#pragma once
// Takes over the request builders' way out for its lifetime and keeps each request they hand over, in order:
// its action, the body's bytes and what the queue would have been told. Nothing reaches the request queue.

#include "net/ByteArray.h"
#include "net/GameApp.h"

#include <memory>
#include <utility>
#include <vector>

namespace test_support {

struct SentRequest {
    int actionId = 0;
    std::vector<unsigned char> body;
    int connectTimeout = 0;
    int readTimeout = 0;
    unsigned int capacity = 0;
    long readOffset = 0;
};

class RequestRecorder {
public:
    RequestRecorder() {
        GameApp::setSendHookForTest([this](int actionId, ByteArray* body, int connectTimeout, int readTimeout) {
            std::unique_ptr<ByteArray> owned(body);
            m_sent.push_back({actionId, std::vector<unsigned char>(owned->base(), owned->wr_ptr()), connectTimeout,
                              readTimeout, owned->capacity(), owned->rd_ptr() - owned->base()});
        });
    }
    ~RequestRecorder() { GameApp::setSendHookForTest({}); }
    RequestRecorder(const RequestRecorder&) = delete;
    RequestRecorder& operator=(const RequestRecorder&) = delete;

    const std::vector<SentRequest>& sent() const { return m_sent; }
    std::vector<SentRequest> take() { return std::exchange(m_sent, {}); }

private:
    std::vector<SentRequest> m_sent;
};

} // namespace test_support
