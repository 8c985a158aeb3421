#pragma once
// Shared pieces of the server link's tests: a delegate that records what the reply queue offers it, a
// writer of reply envelopes and a reader of request envelopes that do not use ByteArray (so a fault in it
// is not mirrored), and the fixture that tears the link down between tests.

#include "net/ByteArray.h"
#include "net/CmdHandleDelegate.h"
#include "net/DataDealCenter.h"
#include "net/LinkFailureHandler.h"
#include "net/NetService.h"
#include "net/WaitOverlay.h"

#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "support/ReplyWriter.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test_support {

using Bytes = std::string;

struct Offered {
    bool viaCmdHandle = false;
    int action = 0;
    int kind = 0;
    int tag = 0;
    int flag = 0;
    Bytes body;
    const ByteArray* buffer = nullptr;
};

// Records each command it is offered; answers with `result` (0 passes the command on).
class SpyDelegate : public CmdHandleDelegate {
public:
    explicit SpyDelegate(int result = 1) : result(result) {}

    int cmdHandle(ByteArray* message) override { return record(true, message); }
    int notifyResponseState(ByteArray* message) override { return record(false, message); }

    std::vector<Offered> messages() const {
        std::vector<Offered> out;
        for (const Offered& o : offered)
            if (o.viaCmdHandle)
                out.push_back(o);
        return out;
    }
    std::vector<Offered> failures() const {
        std::vector<Offered> out;
        for (const Offered& o : offered)
            if (!o.viaCmdHandle)
                out.push_back(o);
        return out;
    }

    int result;
    std::vector<Offered> offered;
    std::function<void(const Offered&)> onOffer;

private:
    int record(bool viaCmdHandle, ByteArray* message) {
        // Looks at the bytes without moving the read position, which belongs to the handler that takes it.
        Offered o{viaCmdHandle, message->action, message->kind,
                  message->tag, message->flag,   Bytes(message->rd_ptr(), message->wr_ptr()),
                  message};
        offered.push_back(o);
        if (onOffer)
            onOffer(o);
        return result;
    }
};

// A status-200 reply body: i8 0, i32 0, i16 count, then u16 action, u32 length and the body per message.
inline Bytes replyEnvelope(const std::vector<std::pair<int, Bytes>>& messages) {
    ReplyWriter out;
    out.i8(0).i32(0).i16(static_cast<int>(messages.size()));
    for (const auto& [action, body] : messages)
        out.i16(action).i32(static_cast<std::int64_t>(body.size())).raw(body);
    return out.text();
}

inline std::uint64_t getBigEndian(const Bytes& in, std::size_t& at, int width) {
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(in.at(at++));
    return value;
}

struct DecodedBatch {
    Bytes session;
    std::vector<std::pair<int, Bytes>> requests;
};

// Strict reading of a request envelope: nullopt when a length does not match.
inline std::optional<DecodedBatch> decodeBatch(const Bytes& in) {
    try {
        std::size_t at = 0;
        DecodedBatch batch;
        const auto sessionLength = getBigEndian(in, at, 2);
        batch.session = in.substr(at, sessionLength);
        at += sessionLength;
        const auto rest = static_cast<std::int16_t>(getBigEndian(in, at, 2));
        if (rest < 0 || static_cast<std::size_t>(rest) != in.size() - at)
            return std::nullopt;
        const auto count = static_cast<std::int16_t>(getBigEndian(in, at, 2));
        for (int i = 0; i < count; ++i) {
            const int action = static_cast<int>(getBigEndian(in, at, 2));
            const auto length = static_cast<std::int16_t>(getBigEndian(in, at, 2));
            if (length < 0 || at + static_cast<std::size_t>(length) > in.size())
                return std::nullopt;
            batch.requests.emplace_back(action, in.substr(at, static_cast<std::size_t>(length)));
            at += static_cast<std::size_t>(length);
        }
        if (at != in.size())
            return std::nullopt;
        return batch;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

inline ByteArray* bodyOf(const Bytes& bytes) {
    auto* body = new ByteArray(512);
    body->copy(bytes.data(), static_cast<int>(bytes.size()));
    return body;
}

inline std::vector<int> actionsOf(const std::vector<Offered>& offered) {
    std::vector<int> actions;
    for (const Offered& o : offered)
        actions.push_back(o.action);
    return actions;
}

inline std::int32_t codeOf(const Offered& failure) {
    std::size_t at = 0;
    return static_cast<std::int32_t>(getBigEndian(failure.body, at, 4));
}

// Stands in above the link for a failure: records the overlay's dismissal and the hand-over, in order.
struct HookRecorder : WaitOverlay, LinkFailureHandler {
    HookRecorder() {
        WaitOverlaySeam::set(this);
        LinkFailureSeam::set(this);
    }
    ~HookRecorder() override {
        WaitOverlaySeam::set(nullptr);
        LinkFailureSeam::set(nullptr);
    }
    HookRecorder(const HookRecorder&) = delete;
    HookRecorder& operator=(const HookRecorder&) = delete;

    void show(int actionId) override { calls.push_back("showWaitOverlay " + std::to_string(actionId)); }
    void disappear(int actionId) override { calls.push_back("disappearWaitOverlay " + std::to_string(actionId)); }
    void dismiss() override { calls.push_back("dismissWaitOverlay"); }
    void onLinkFailure() override { calls.push_back("linkFailure"); }

    std::size_t startMenuCount() const {
        std::size_t n = 0;
        for (const std::string& call : calls)
            n += call == "linkFailure";
        return n;
    }

    std::vector<std::string> calls;
};

inline const std::vector<std::string> kFailureCalls = {"dismissWaitOverlay", "linkFailure"};

// A stage on virtual time and a clean link; the link goes before the stage, as it must.
class LinkTest : public ::testing::Test {
protected:
    LinkTest() {
        engine::setLogEcho(false);
        // The first frame of a stage has no elapsed time; after this one every frame polls once.
        stage.frame();
    }
    ~LinkTest() override {
        DataDealCenter::purgeInstance();
        NetService::purgeInstance();
        engine::HttpClient::destroyInstance();
        engine::setLogEcho(true);
    }

    // Frames with a short real sleep until done() or a real-time deadline: for transfers on real sockets.
    bool frameUntil(const std::function<bool()>& done,
                    std::chrono::milliseconds deadline = std::chrono::milliseconds(10000)) {
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            stage.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    test_support::Stage stage;
};

} // namespace test_support
