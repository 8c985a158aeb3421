#pragma once
// The request dispatcher and owner of the link to the game server. Requests queue here; a send thread
// packs everything queued into one POST every 50 ms; the reply is split into messages for the reply queue,
// and the queue hands them back to cmdHandle one per poll. A failed transfer (no answer, a status other
// than 200, or a 200 body that does not fit its envelope: code -2) reaches notifyResponseState, which
// sends the player back to the start menu; the lost batch is not resent.
//
// Main thread, except where noted. Tests purge the dispatcher before the director: the send thread hands
// batches to the HTTP client, which the director's purge destroys.

#include "net/CmdHandleDelegate.h"
#include "net/Dispatching.h"

#include "engine/HttpClient.h"
#include "engine/Object.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ByteArray;

class DataDealCenter : public engine::Object, public CmdHandleDelegate {
public:
    // The status code of a failure whose 200 body did not fit its envelope.
    static constexpr int kMalformedReply = -2;
    // Connect and read time-outs of every batch, in seconds.
    static constexpr int kBatchTimeout = 60;
    // The reply ID of the periodic sync, too frequent to log.
    static constexpr int kSyncAction = 50000;
    // What one envelope can say: its rest length and each body length are 16-bit signed.
    static constexpr int kMaxRestBytes = 32767;
    static constexpr int kMaxBodyBytes = kMaxRestBytes - 2 - 4;

    // Created on first use: registered with the reply queue, polled every 0.03 s, send thread started.
    static DataDealCenter* Instance();
    // The same without the send thread (tests: packBatch()/dealWithMessage() by hand, or startThread()).
    static DataDealCenter* instanceWithoutSendThread();
    // Stops the send thread, drops the queue and forgets the dispatcher (tests, shutdown).
    static void purgeInstance();

    // Queues a request; the body belongs to the queue from now on. A null body, an action ID outside
    // 0..65535 or a body over kMaxBodyBytes is refused with a log hint (and the body deleted). Any thread.
    void sendAction(int actionId, ByteArray* body, int connectTimeout, int readTimeout);
    // Requests waiting, and those of a batch the send thread has taken but not yet handed to the HTTP
    // client, so a caller never sees an idle link in between.
    std::size_t queuedRequestCount() const;

    // Read by the send thread at each batch, hence locked. Any thread.
    void setServerURL(const char* url);
    std::string getServerURL() const;
    // At most 65,535 bytes; a longer one is refused with a log hint.
    void setSession(const std::string& session);
    std::string getSession() const;

    // The poll of the reply queue.
    void NetServiceHandle(float dt);
    // The HTTP client's completion callback: queues the reply's messages, or one failure command.
    void httpCallback(engine::HttpClient* client, engine::HttpResponse* response);

    // The reply dispatch; every message counts as handled.
    int cmdHandle(ByteArray* message) override;
    // A transfer failure: overlay off, hub sync off, back to the start menu to reconnect.
    int notifyResponseState(ByteArray* message) override;

    // Empties the request queue and starts the send thread (does nothing while it runs).
    void startThread();
    // Ends the send thread and empties the request queue; waits for the thread.
    void stop();
    bool isSendThreadRunning() const;

    // One envelope of the oldest queued requests, as many as it holds (normally all), removed from the
    // queue; empty when nothing is queued. Any thread.
    std::vector<char> packBatch();
    // One tick of the send thread: packs and hands the batch to the HTTP client; false when nothing was
    // queued. Any thread.
    bool dealWithMessage();
    // The POST a batch goes out as, its callback leading back here; the caller owns one reference.
    engine::HttpRequest* newBatchRequest(const std::string& url, const std::vector<char>& envelope) const;

    // Set by the entry flow; main thread only.
    std::int64_t playerId = 0;
    std::int32_t actorId = 0;

private:
    struct Batch {
        std::vector<Dispatching> requests;
        std::string session;
        std::string url;
    };

    DataDealCenter();
    ~DataDealCenter() override;
    static DataDealCenter* create();

    void updateSendThread();
    Batch takeBatch();
    // The batch is with the HTTP client now (or was packed for a test).
    void handedOver(const Batch& batch);
    std::vector<char> encodeBatch(const Batch& batch);
    void sendMessage(const std::string& url, const std::vector<char>& envelope);
    bool queueReplyMessages(std::vector<char> data);
    void pushFailure(int code);

    // Guards the request queue, the session, the address and the thread's running flag.
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Dispatching> m_requests;
    std::size_t m_handing = 0;
    std::string m_session;
    std::string m_serverUrl;
    bool m_running = false;
    std::thread m_sendThread;

    // The envelope buffers, reused from batch to batch.
    std::mutex m_packLock;
    std::unique_ptr<ByteArray> m_outBuffer;
    std::unique_ptr<ByteArray> m_scratch;

    // Replies of batches still in flight find the dispatcher through this, or learn it is gone.
    std::shared_ptr<DataDealCenter*> m_self;
    std::weak_ptr<DataDealCenter*> m_selfWeak;
};
