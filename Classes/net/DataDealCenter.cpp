/*
 * Collects requests in a locked queue, has a send thread pack them into one POST, and turns
 * responses into commands for the reply queue. A request passes from sendAction through takeBatch,
 * encodeBatch and sendMessage; its response returns through BatchRequest to httpCallback, which
 * pushes either the reply's messages or one failure. m_lock guards the queue and settings,
 * m_packLock the two reused buffers, and the two are not held together. The send thread has to end
 * before the dispatcher is released.
 */
#include "net/DataDealCenter.h"

#include "net/ByteArray.h"
#include "net/LinkFailureHandler.h"
#include "net/NetService.h"
#include "net/ReplyDispatch.h"
#include "net/ReplyEnvelope.h"
#include "net/WaitOverlay.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <utility>

using namespace engine;

namespace {

DataDealCenter* g_instance = nullptr;

constexpr float kPollInterval = 0.03f;
constexpr auto kSendInterval = std::chrono::milliseconds(50);
constexpr std::size_t kMaxSessionBytes = 0xFFFF;
// The count goes out as a signed 16-bit value, hence this cap. Entries take at least 4 bytes, so
// the byte limit is reached first, at (32767 - 2) / 4 = 8191 requests with empty bodies.
constexpr std::size_t kMaxRequestsPerBatch = 32767;

// How a reply message and a link failure are queued.
constexpr int kReplyKind = 2;
constexpr int kReplyTag = 1;
constexpr char kReplyFlag = 1;
constexpr int kFailureAction = 1;
constexpr int kFailureKind = 1;
constexpr int kFailureTag = -1;
constexpr char kFailureFlag = 4;

// A batch's POST is its own callback target: the client keeps it alive until the reply is delivered, and
// it only asks whether the dispatcher still exists, so a purged dispatcher is never kept or called.
class BatchRequest : public HttpRequest {
public:
    explicit BatchRequest(std::weak_ptr<DataDealCenter*> owner) : m_owner(std::move(owner)) {}

    void onResponse(HttpClient* client, HttpResponse* response) {
        // A purged dispatcher no longer wants the replies of its batches.
        if (std::shared_ptr<DataDealCenter*> owner = m_owner.lock())
            (*owner)->httpCallback(client, response);
    }

private:
    std::weak_ptr<DataDealCenter*> m_owner;
};

int bodyLength(const ByteArray& body) {
    return std::max(body.length(), 0);
}

} // namespace

DataDealCenter* DataDealCenter::Instance() {
    if (g_instance)
        return g_instance;
    create()->startThread();
    return g_instance;
}

DataDealCenter* DataDealCenter::instanceWithoutSendThread() {
    return g_instance ? g_instance : create();
}

DataDealCenter* DataDealCenter::create() {
    g_instance = new DataDealCenter();
    g_instance->IntoDealNetCommand();
    Director::getInstance()->getScheduler()->scheduleSelector(schedule_selector(DataDealCenter::NetServiceHandle),
                                                              g_instance, kPollInterval, false);
    return g_instance;
}

void DataDealCenter::purgeInstance() {
    DataDealCenter* dispatcher = std::exchange(g_instance, nullptr);
    if (!dispatcher)
        return;
    // The thread ends first because it uses the members. Resetting m_self then makes late replies
    // find an expired pointer, and unscheduling comes before the release so that the scheduler no
    // longer polls this object.
    dispatcher->stop();
    dispatcher->LeaveNetCommand();
    dispatcher->m_self.reset();
    Director::getInstance()->getScheduler()->unscheduleSelector(schedule_selector(DataDealCenter::NetServiceHandle),
                                                                dispatcher);
    dispatcher->release();
}

// m_selfWeak is built from m_self and so must stay declared after it. Batches copy the weak
// pointer, which does not change, rather than m_self, which purgeInstance resets.
DataDealCenter::DataDealCenter()
    : m_outBuffer(std::make_unique<ByteArray>(512)), m_scratch(std::make_unique<ByteArray>(16384)),
      m_self(std::make_shared<DataDealCenter*>(this)), m_selfWeak(m_self) {}

DataDealCenter::~DataDealCenter() {
    // Destroying a std::thread that is still joinable terminates the program, so the thread is
    // stopped here too; after purgeInstance this finds nothing left to do.
    stop();
}

// ---- requests ----

void DataDealCenter::sendAction(int actionId, ByteArray* body, int connectTimeout, int readTimeout) {
    if (!body) {
        log("DataDealCenter::sendAction(%d, null) ignored; hint: hand over a body, even an empty one", actionId);
        return;
    }
    // Ownership is taken before the checks, so each refusal below also deletes the body.
    std::unique_ptr<ByteArray> owned(body);
    if (actionId < 0 || actionId > 0xFFFF) {
        log("DataDealCenter::sendAction(%d) ignored; hint: action IDs are 16-bit unsigned", actionId);
        return;
    }
    // This limit guarantees that a queued request fits an empty batch: 2 + 4 + 32761 = 32767. A
    // larger one would stay at the front in takeBatch and block all those behind it.
    if (bodyLength(*body) > kMaxBodyBytes) {
        log("DataDealCenter::sendAction(%d) ignored: body of %d bytes; hint: a body holds at most %d bytes", actionId,
            bodyLength(*body), kMaxBodyBytes);
        return;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    m_requests.push_back(Dispatching{actionId, std::move(owned), connectTimeout, readTimeout});
}

std::size_t DataDealCenter::queuedRequestCount() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests.size() + m_handing;
}

void DataDealCenter::setServerURL(const char* url) {
    if (!url) {
        log("DataDealCenter::setServerURL(null) ignored; hint: pass the server's http:// address");
        return;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    m_serverUrl = url;
}

std::string DataDealCenter::getServerURL() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_serverUrl;
}

void DataDealCenter::setSession(const std::string& session) {
    if (session.size() > kMaxSessionBytes) {
        log("DataDealCenter::setSession ignored: %zu bytes; hint: the envelope holds at most %zu", session.size(),
            kMaxSessionBytes);
        return;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    m_session = session;
}

std::string DataDealCenter::getSession() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_session;
}

// ---- send thread ----

void DataDealCenter::startThread() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_sendThread.joinable()) {
        log("DataDealCenter::startThread: the send thread already runs");
        return;
    }
    m_requests.clear();
    // Set under the lock and before the thread exists, so the thread's first look at m_running,
    // which needs the same lock, finds true.
    m_running = true;
    m_sendThread = std::thread(&DataDealCenter::updateSendThread, this);
}

void DataDealCenter::stop() {
    std::thread thread;
    std::deque<Dispatching> dropped;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_running = false;
        dropped.swap(m_requests);
        // Moving the handle out leaves m_sendThread empty, so a second stop returns early and
        // startThread can run again. The join happens outside the lock, since the thread needs
        // m_lock to see that m_running is false.
        thread = std::move(m_sendThread);
    }
    m_wake.notify_all();
    if (!thread.joinable())
        return;
    // A thread cannot join itself, as join would throw, so a stop called on the send thread
    // detaches it and lets its loop end.
    if (thread.get_id() == std::this_thread::get_id()) {
        thread.detach();
        return;
    }
    thread.join();
}

bool DataDealCenter::isSendThreadRunning() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_running;
}

void DataDealCenter::updateSendThread() {
    std::unique_lock<std::mutex> lock(m_lock);
    while (m_running) {
        if (!m_requests.empty()) {
            // dealWithMessage locks m_lock itself and the mutex is not recursive, so holding it
            // here would deadlock. Releasing it also lets sendAction queue requests during the
            // send.
            lock.unlock();
            dealWithMessage();
            lock.lock();
        }
        // Everything queued while we wait goes out together in the next batch.
        m_wake.wait_for(lock, kSendInterval, [this] { return !m_running; });
    }
}

bool DataDealCenter::dealWithMessage() {
    Batch batch = takeBatch();
    if (batch.requests.empty())
        return false;
    sendMessage(batch.url, encodeBatch(batch));
    handedOver(batch);
    return true;
}

void DataDealCenter::handedOver(const Batch& batch) {
    std::lock_guard<std::mutex> guard(m_lock);
    // Undoes the addition in takeBatch, so a non-empty batch must pass here exactly once; a second
    // time would wrap the unsigned count. Empty batches added 0 and can skip it.
    m_handing -= batch.requests.size();
}

std::vector<char> DataDealCenter::packBatch() {
    Batch batch = takeBatch();
    if (batch.requests.empty())
        return {};
    std::vector<char> packed = encodeBatch(batch);
    handedOver(batch);
    return packed;
}

DataDealCenter::Batch DataDealCenter::takeBatch() {
    Batch batch;
    std::lock_guard<std::mutex> guard(m_lock);
    // Starts at 2 for the count field; each entry adds 2 bytes of action ID, 2 of length and its
    // body. Bodies of 20000 and 12757 bytes give 2 + 20004 + 12761 = 32767 and still share a
    // batch; with one byte more the second waits.
    int rest = 2;
    while (!m_requests.empty() && batch.requests.size() < kMaxRequestsPerBatch) {
        const int entry = 4 + bodyLength(*m_requests.front().body);
        // What does not fit waits for the next tick, still in order.
        if (rest + entry > kMaxRestBytes)
            break;
        rest += entry;
        batch.requests.push_back(std::move(m_requests.front()));
        m_requests.pop_front();
    }
    // Raised under the same lock as the removal, so queuedRequestCount cannot miss the batch in
    // between.
    m_handing += batch.requests.size();
    // Session and address are read at packing time, not when a request was queued, so a change
    // reaches requests still waiting but not a batch already taken.
    batch.session = m_session;
    batch.url = m_serverUrl;
    return batch;
}

std::vector<char> DataDealCenter::encodeBatch(const Batch& batch) {
    std::lock_guard<std::mutex> guard(m_packLock);
    ByteArray& rest = *m_scratch;
    rest.reset();
    const auto count = static_cast<std::int16_t>(batch.requests.size());
    rest.write_short(count);
    log("-------------------->len:%d\n", count);
    for (const Dispatching& request : batch.requests) {
        const int length = bodyLength(*request.body);
        rest.write_ushort(static_cast<std::uint16_t>(request.actionId));
        rest.write_short(static_cast<std::int16_t>(length));
        rest.write_stream(request.body->rd_ptr(), length);
        log("------------------>mActionID:%d,mLength:%d\n", request.actionId, length);
    }
    ByteArray& out = *m_outBuffer;
    out.reset();
    out.write_string(batch.session);
    // The rest is built in its own buffer first because its length precedes it here. takeBatch
    // kept it within 32767, so the cast loses nothing; one request with a 3-byte body gives 2 + 4
    // + 3 = 9.
    out.write_short(static_cast<std::int16_t>(rest.length()));
    out.copy(rest.base(), rest.length());
    // The session is a secret: only its length goes to the log.
    log("--------------handle->session:[%zu]", batch.session.size());
    log("------------有效数据包总长度检验-------->decoderByte:%d\n", rest.length());
    // Returned as a copy, since the next batch overwrites m_outBuffer once the lock is free.
    return std::vector<char>(out.base(), out.wr_ptr());
}

HttpRequest* DataDealCenter::newBatchRequest(const std::string& url, const std::vector<char>& envelope) const {
    auto* request = new BatchRequest(m_selfWeak);
    request->setRequestType(HttpRequest::Type::POST);
    request->setUrl(url);
    request->setRequestData(envelope.data(), envelope.size());
    request->setHeaders({"User-Agent=microedition.platform", "Connection=close",
                         "Content-Type=application/octet-stream;charset=utf-8"});
    request->setResponseCallback(request, httpresponse_selector(BatchRequest::onResponse));
    return request;
}

void DataDealCenter::sendMessage(const std::string& url, const std::vector<char>& envelope) {
    HttpRequest* request = newBatchRequest(url, envelope);
    HttpClient* client = HttpClient::getInstance();
    client->setTimeoutForConnect(kBatchTimeout);
    client->setTimeoutForRead(kBatchTimeout);
    client->send(request);
    request->release();
}

// ---- replies ----

void DataDealCenter::NetServiceHandle(float dt) {
    NetService::Instance()->handleLoop(dt);
}

void DataDealCenter::httpCallback(HttpClient*, HttpResponse* response) {
    // No response at all becomes -1 and takes the same path as a bad status. Only exactly 200
    // counts as success, so a 204 is a failure too.
    const int code = response ? response->getResponseCode() : -1;
    if (code != 200) {
        pushFailure(code);
        return;
    }
    // Taken out of the response, so its bytes are freed as soon as the reply's buffer holds them.
    if (!queueReplyMessages(std::move(*response->getResponseData())))
        pushFailure(kMalformedReply);
}

bool DataDealCenter::queueReplyMessages(std::vector<char> data) {
    if (data.size() > static_cast<std::size_t>(INT_MAX))
        return false;
    // No copy between the HTTP client and the reply queue: the queued messages are views into the
    // client's own buffer.
    auto body = std::make_shared<ByteArray>(std::move(data));
    std::vector<ReplyMessage> messages;
    // Nothing is pushed until the split has succeeded, so a malformed reply yields one failure and
    // none of its messages.
    if (!ReplyEnvelope::split(*body, messages))
        return false;
    for (const ReplyMessage& message : messages)
        if (message.action != kSyncAction)
            log("收到协议号-------actionID:%d", message.action);
    // Moving the shared pointer leaves the ByteArray itself in place, so the views in messages
    // stay valid.
    NetService::Instance()->pushReply(std::move(body), messages, kReplyKind, kReplyTag, kReplyFlag);
    return true;
}

void DataDealCenter::pushFailure(int code) {
    ByteArray body(4);
    body.write_int(code);
    NetService::Instance()->pushCmd(body.base(), 4, kFailureAction, kFailureKind, kFailureTag, kFailureFlag);
}

int DataDealCenter::cmdHandle(ByteArray* message) {
    if (message)
        ReplyDispatch::dispatch(*this, *message);
    // Every message counts as handled, so the reply queue delivers each one once.
    return 1;
}

int DataDealCenter::notifyResponseState(ByteArray* message) {
    if (!message) {
        log("DataDealCenter::notifyResponseState(null) ignored");
        return 1;
    }
    const int code = message->read_int();
    log("CmdType = %d , Action = %d errorcode=%d\n", message->action, message->kind, code);
    // The overlay goes down whether or not a handler is set; the handler is optional and runs
    // after it.
    dismissAnyWaitOverlay();
    if (LinkFailureHandler* handler = LinkFailureSeam::get())
        handler->onLinkFailure();
    return 1;
}
