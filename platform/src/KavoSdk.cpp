/*
 * Plays the channel SDK: each operation records its call, and those with a result take a scripted
 * answer and queue its delivery. Session and button state live in one shared object behind a
 * mutex. Init, login and logout change that state at delivery, just before the callback, while the
 * float button calls change it at once. Code that needs the new session must therefore wait for
 * the callback.
 */
#include "platform/KavoSdk.h"

#include "KavoSdkState.h"

namespace platform {

using detail::KavoSdkState;

namespace {

std::string textOf(const char* text) {
    return text ? text : "";
}

void record(KavoSdkState& s, const char* name, std::vector<Arg> args = {}) {
    Call call;
    call.name = name;
    call.args = std::move(args);
    s.log.add(std::move(call));
}

// A given callback is recorded as true, a missing one as null.
template <class F> Arg callbackArg(F callback) {
    // Only the presence of a callback is recorded, since a function pointer has no value worth
    // comparing.
    return callback ? Arg(true) : Arg();
}

// Answers a (code, message) operation; the lock is held by the caller.
void answerPlain(KavoSdkState& s, KavoSdkOp op, KavoCallback callback) {
    // The answer is taken before the callback is checked, so a call without a callback still uses
    // up its queued answer and later calls stay in step with the script.
    KavoSdkAnswer answer = s.next(op);
    if (!callback || answer.silent)
        return;
    // The answer is captured by value, which keeps the message text alive until the callback has
    // returned.
    s.deliver([callback, answer] { callback(answer.code, answer.message.c_str()); });
}

} // namespace

void KavoSdk::setLogLevel(int level) {
    auto& s = KavoSdkState::get();
    record(s, "setLogLevel", {Arg(std::int64_t{level})});
}

void KavoSdk::setOrientation(int orientation) {
    auto& s = KavoSdkState::get();
    record(s, "setOrientation", {Arg(std::int64_t{orientation})});
}

void KavoSdk::setLogoutCallback(KavoCallback callback) {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    record(s, "setLogoutCallback", {callbackArg(callback)});
    s.logoutCallback = callback;
}

void KavoSdk::initSDK(const KavoSdkSettings& settings, KavoCallback callback) {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    record(s, "initSDK",
           {Arg(settings.debugMode), Arg(std::int64_t{settings.logLevel}), Arg(std::int64_t{settings.cpId}),
            Arg(std::int64_t{settings.gameId}), Arg(std::int64_t{settings.serverId}), Arg(settings.serverName),
            Arg(settings.enablePayHistory), Arg(settings.enableLogout), callbackArg(callback)});
    KavoSdkAnswer answer = s.next(KavoSdkOp::Init);
    // Without a delivery the initialised flag does not change either, because it is set inside the
    // delivered function.
    if (!callback || answer.silent)
        return;
    s.deliver([callback, answer] {
        if (answer.code == 0) {
            auto& state = KavoSdkState::get();
            // This runs at a later frame, when the lock of the original call is long gone, so it
            // is taken again. The block ends before the callback, which therefore runs without
            // this lock and can call the SDK.
            std::lock_guard inner(state.mutex);
            state.initialised = true;
        }
        callback(answer.code, answer.message.c_str());
    });
}

void KavoSdk::login(KavoCallback callback) {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    record(s, "login", {callbackArg(callback)});
    KavoSdkAnswer answer = s.next(KavoSdkOp::Login);
    if (!callback || answer.silent)
        return;
    s.deliver([callback, answer] {
        if (answer.code == 0) {
            auto& state = KavoSdkState::get();
            std::lock_guard inner(state.mutex);
            state.loggedIn = true;
            // Set before the callback, so getSid() called from inside it returns the new id. A
            // code other than 0 leaves the earlier session as it was.
            state.sid = answer.sid;
        }
        callback(answer.code, answer.message.c_str());
    });
}

void KavoSdk::logout() {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    record(s, "logout");
    KavoSdkAnswer answer = s.next(KavoSdkOp::Logout);
    // Fixed at the time of the call: registering another callback before delivery does not
    // redirect this answer.
    KavoCallback callback = s.logoutCallback;
    if (!callback || answer.silent)
        return;
    s.deliver([callback, answer] {
        // The session ends only when a code of 0 is delivered; until then getSid() still returns
        // the old id.
        if (answer.code == 0) {
            auto& state = KavoSdkState::get();
            std::lock_guard inner(state.mutex);
            state.loggedIn = false;
            state.sid.clear();
        }
        callback(answer.code, answer.message.c_str());
    });
}

std::string KavoSdk::getSid() {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    // Reading the id is itself recorded, so it shows up in the call list between the other
    // operations.
    record(s, "getSid");
    return s.sid;
}

void KavoSdk::createFloatButton(KavoCallback callback) {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    record(s, "createFloatButton", {callbackArg(callback)});
    // The button exists from here on but is not made visible; that takes showFloatButton. A second
    // create replaces the callback and keeps position and visibility.
    s.button.created = true;
    s.floatCallback = callback;
}

void KavoSdk::showFloatButton(float x, float y, bool visible) {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    record(s, "showFloatButton", {Arg(double{x}), Arg(double{y}), Arg(visible)});
    // Before creation the call is recorded but changes nothing, so a position given too early is
    // not remembered.
    if (!s.button.created)
        return;
    s.button.x = x;
    s.button.y = y;
    s.button.visible = visible;
}

void KavoSdk::hideFloatButton() {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    record(s, "hideFloatButton");
    // Position and callback are kept, so the button can be shown again without creating it anew.
    s.button.visible = false;
}

void KavoSdk::destroyFloatButton() {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    record(s, "destroyFloatButton");
    // Back to not created, hidden and at 0, 0. Dropping the callback as well means a new button
    // starts without the old listener.
    s.button = {};
    s.floatCallback = nullptr;
}

void KavoSdk::enterUserCenter(KavoCallback callback) {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    record(s, "enterUserCenter", {callbackArg(callback)});
    // The lock taken above covers both the record and the choice of the answer, so concurrent
    // calls get answers in the order they were recorded.
    answerPlain(s, KavoSdkOp::UserCenter, callback);
}

void KavoSdk::enterUI(const char* name, KavoCallback callback) {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    record(s, "enterUI", {Arg(textOf(name)), callbackArg(callback)});
    answerPlain(s, KavoSdkOp::EnterUI, callback);
}

void KavoSdk::notifyZone(const char* zoneName, const char* roleId, const char* roleName) {
    auto& s = KavoSdkState::get();
    // A null text is recorded as "", so the record cannot tell the two apart.
    record(s, "notifyZone", {Arg(textOf(zoneName)), Arg(textOf(roleId)), Arg(textOf(roleName))});
}

void KavoSdk::submitExtendData(const char* key, const char* data) {
    auto& s = KavoSdkState::get();
    record(s, "submitExtendData", {Arg(textOf(key)), Arg(textOf(data))});
}

void KavoSdk::pay(bool allowContinuousPay, float amount, int serverId, const char* roleId, const char* roleName,
                  const char* roleGrade, const char* customInfo, const char* notifyUrl, const char* transactionNumber,
                  KavoPayCallback callback) {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    record(s, "pay",
           {Arg(allowContinuousPay), Arg(double{amount}), Arg(std::int64_t{serverId}), Arg(textOf(roleId)),
            Arg(textOf(roleName)), Arg(textOf(roleGrade)), Arg(textOf(customInfo)), Arg(textOf(notifyUrl)),
            Arg(textOf(transactionNumber)), callbackArg(callback)});
    // Counts each payment call, including those that get no answer or a scripted order id.
    // Starting from 0, the third call gets "test-order-3" even if the first two had ids of their
    // own.
    ++s.payCount;
    KavoSdkAnswer answer = s.next(KavoSdkOp::Pay);
    if (!callback || answer.silent)
        return;
    // The generated id is filled in whatever the code is, so a failed payment also reports an
    // order id.
    if (answer.orderId.empty())
        answer.orderId = "test-order-" + std::to_string(s.payCount);
    // The amount passed on is the one asked for; an answer cannot script a different one.
    s.deliver([callback, answer, amount] {
        callback(answer.code, answer.orderId.c_str(), amount, answer.payWayId, answer.payWayName.c_str());
    });
}

void KavoSdk::uPointCharge(int serverId, KavoCallback callback) {
    auto& s = KavoSdkState::get();
    std::lock_guard lock(s.mutex);
    record(s, "uPointCharge", {Arg(std::int64_t{serverId}), callbackArg(callback)});
    answerPlain(s, KavoSdkOp::PointCharge, callback);
}

} // namespace platform
