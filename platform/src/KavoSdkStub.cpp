/*
 * Answers channel SDK operations from a script held in one process-wide state: answers queued for
 * an operation go out first, then its default repeats. Callbacks do not run in the call that
 * causes them; they go through the engine scheduler to the main thread. State is read and changed
 * under `mutex`, which is let go before a callback runs. A reset restores the script and cancels
 * deliveries still waiting.
 */
#include "platform/KavoSdkStub.h"

#include "KavoSdkState.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace platform {

namespace detail {

KavoSdkState& KavoSdkState::get() {
    // Built once on first use and never deleted, so it stays valid while other statics are
    // destroyed at exit.
    static KavoSdkState* state = [] {
        auto* s = new KavoSdkState;
        s->resetDefaults();
        return s;
    }();
    return *state;
}

// Takes no lock itself: reset() already holds the mutex, which is not recursive, and get() calls
// it before the state is visible to anyone.
void KavoSdkState::resetDefaults() {
    log.clear();
    defaults = {
        {KavoSdkOp::Init, KavoSdkAnswer::withCode(0, "init succeeded")},
        {KavoSdkOp::Login, KavoSdkAnswer::loginWith(0, "test-sid", "login succeeded")},
        {KavoSdkOp::Logout, KavoSdkAnswer::withCode(0, "logout succeeded")},
        {KavoSdkOp::Pay, KavoSdkAnswer::payWith(0, "", 1, "test-pay")},
        {KavoSdkOp::UserCenter, KavoSdkAnswer::withCode(0, "user center closed")},
        {KavoSdkOp::EnterUI, KavoSdkAnswer::withCode(0, "ui closed")},
        {KavoSdkOp::PointCharge, KavoSdkAnswer::withCode(-701, "point charge closed")},
    };
    queued.clear();
    // A delivery sent at generation 1 finds 2 after a reset and returns without calling its
    // function.
    ++generation;
    initialised = false;
    loggedIn = false;
    sid.clear();
    logoutCallback = nullptr;
    floatCallback = nullptr;
    button = {};
    payCount = 0;
}

KavoSdkAnswer KavoSdkState::next(KavoSdkOp op) {
    // Indexing makes an empty list for an operation that was never queued, so the check below
    // covers that case too.
    auto& list = queued[op];
    if (list.empty())
        return defaults[op];
    // With A and B queued, three calls give A, B and then the default, which is not used up.
    KavoSdkAnswer answer = list.front();
    list.pop_front();
    return answer;
}

// Reads `generation` without locking, so the caller must hold the mutex, as the raise methods do.
void KavoSdkState::deliver(std::function<void()> fn) {
    unsigned sent = generation;
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([sent, fn = std::move(fn)] {
        {
            auto& s = KavoSdkState::get();
            // The inner block ends this lock before fn runs, because fn may lock the same mutex,
            // as the one from raiseLogout does.
            std::lock_guard lock(s.mutex);
            if (s.generation != sent)
                return;
        }
        fn();
    });
}

} // namespace detail

using detail::KavoSdkState;

KavoSdkAnswer KavoSdkAnswer::withCode(int code, std::string message) {
    KavoSdkAnswer answer;
    answer.code = code;
    answer.message = std::move(message);
    return answer;
}

KavoSdkAnswer KavoSdkAnswer::loginWith(int code, std::string sid, std::string message) {
    KavoSdkAnswer answer = withCode(code, std::move(message));
    answer.sid = std::move(sid);
    return answer;
}

KavoSdkAnswer KavoSdkAnswer::payWith(int code, std::string orderId, int payWayId, std::string payWayName) {
    KavoSdkAnswer answer = withCode(code);
    answer.orderId = std::move(orderId);
    answer.payWayId = payWayId;
    answer.payWayName = std::move(payWayName);
    return answer;
}

KavoSdkAnswer KavoSdkAnswer::none() {
    KavoSdkAnswer answer;
    answer.silent = true;
    return answer;
}

void KavoSdkStub::queueAnswer(KavoSdkOp op, const KavoSdkAnswer& answer, int times) {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    // A count of zero or less queues nothing.
    for (int i = 0; i < times; ++i)
        s.queued[op].push_back(answer);
}

void KavoSdkStub::setDefaultAnswer(KavoSdkOp op, const KavoSdkAnswer& answer) {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    s.defaults[op] = answer;
}

void KavoSdkStub::raiseFloatMenu(int code, const std::string& message) {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    // Until the button has been created the event is dropped, even with a callback set.
    KavoCallback callback = s.button.created ? s.floatCallback : nullptr;
    if (!callback)
        return;
    // The message is captured by value; the pointer given to the callback lasts only as long as
    // this function object.
    s.deliver([callback, code, message] { callback(code, message.c_str()); });
}

void KavoSdkStub::raiseLogout(int code, const std::string& message) {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    KavoCallback callback = s.logoutCallback;
    if (!callback)
        return;
    s.deliver([callback, code, message] {
        auto& state = KavoSdkState::get();
        // The login ends on delivery, not when raised, so loggedIn() stays true until then. A code
        // other than 0 leaves the login as it is.
        if (code == 0) {
            std::lock_guard inner(state.mutex);
            state.loggedIn = false;
            state.sid.clear();
        }
        callback(code, message.c_str());
    });
}

std::vector<Call> KavoSdkStub::calls() {
    return KavoSdkState::get().log.all();
}
std::vector<Call> KavoSdkStub::calls(const std::string& name) {
    return KavoSdkState::get().log.named(name);
}
std::size_t KavoSdkStub::count(const std::string& name) {
    return KavoSdkState::get().log.count(name);
}
std::vector<std::string> KavoSdkStub::callNames() {
    return KavoSdkState::get().log.names();
}

bool KavoSdkStub::initialised() {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    return s.initialised;
}

bool KavoSdkStub::loggedIn() {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    return s.loggedIn;
}

std::string KavoSdkStub::sid() {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    return s.sid;
}

KavoFloatButton KavoSdkStub::floatButton() {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    return s.button;
}

void KavoSdkStub::reset() {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    s.resetDefaults();
}

} // namespace platform
