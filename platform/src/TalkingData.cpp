/*
 * Turns each analytics call into a log entry with a name, a target and arguments, and sends
 * nothing anywhere. Account calls use the account id as target, while charge and mission calls use
 * their class name. The stub's queries read that same log, so tests see calls in the form they are
 * recorded here. Accounts and the Java VM pointer live beside the log in one process-wide state
 * and are reached under its mutex.
 */
#include "platform/TalkingData.h"

#include "platform/TalkingDataStub.h"

#include <map>
#include <memory>
#include <mutex>

namespace platform {

namespace {

struct AnalyticsState {
    std::mutex mutex;
    CallLog log;
    // Never emptied: the game keeps account handles for the life of the process.
    std::map<std::string, std::unique_ptr<TDCCAccount>> accounts;
    JavaVM* vm = nullptr;
};

AnalyticsState& state() {
    // Never deleted, so account pointers held elsewhere stay valid during static destruction.
    static AnalyticsState* s = new AnalyticsState;
    return *s;
}

// Building a std::string from a null pointer is undefined, so null is recorded as empty text and
// cannot be told apart from "".
std::string textOf(const char* text) {
    return text ? text : "";
}

void recordCall(const std::string& target, const char* name, std::vector<Arg> args) {
    Call call;
    call.name = name;
    call.target = target;
    call.args = std::move(args);
    state().log.add(std::move(call));
}

} // namespace

// The same id gives back the same pointer, yet each call is logged. Null and "" both lead to the
// account with the empty id.
TDCCAccount* TDCCAccount::setAccount(const char* accountId) {
    std::string id = textOf(accountId);
    recordCall(id, "setAccount", {Arg(id)});
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Indexing adds an empty slot for a new id, which the check below fills once.
    auto& slot = s.accounts[id];
    if (!slot)
        slot = std::make_unique<TDCCAccount>(id);
    // The map keeps ownership, so callers must not delete the result. The account sits behind a
    // unique_ptr and does not move when more are added.
    return slot.get();
}

// Numbers are widened to 64 bits before they are stored; the overload below takes text, so the
// argument's type picks the form.
void TDCCAccount::record(const char* name, int value) {
    recordCall(m_id, name, {Arg(std::int64_t{value})});
}
void TDCCAccount::record(const char* name, const char* value) {
    recordCall(m_id, name, {Arg(textOf(value))});
}

void TDCCAccount::setAccountName(const char* name) {
    // The name passed here is the key that calls(name) and count(name) look up, so it must match
    // what tests ask for.
    record("setAccountName", name);
}
void TDCCAccount::setAccountType(int type) {
    record("setAccountType", type);
}
void TDCCAccount::setLevel(int level) {
    record("setLevel", level);
}
void TDCCAccount::setGender(int gender) {
    record("setGender", gender);
}
void TDCCAccount::setAge(int age) {
    record("setAge", age);
}
void TDCCAccount::setGameServer(const char* server) {
    record("setGameServer", server);
}

void TDCCVirtualCurrency::onChargeRequest(const char* orderId, const char* iapId, double currencyAmount,
                                          const char* currencyType, double virtualCurrencyAmount,
                                          const char* paymentType) {
    // Arguments are logged in parameter order, with both amounts kept as doubles; tests that read
    // them by index depend on this order.
    recordCall("TDCCVirtualCurrency", "onChargeRequest",
               {Arg(textOf(orderId)), Arg(textOf(iapId)), Arg(currencyAmount), Arg(textOf(currencyType)),
                Arg(virtualCurrencyAmount), Arg(textOf(paymentType))});
}

void TDCCVirtualCurrency::onChargeSuccess(const char* orderId) {
    recordCall("TDCCVirtualCurrency", "onChargeSuccess", {Arg(textOf(orderId))});
}

void TDCCMission::onBegin(const char* missionId) {
    recordCall("TDCCMission", "onBegin", {Arg(textOf(missionId))});
}

void TDCCMission::onCompleted(const char* missionId) {
    recordCall("TDCCMission", "onCompleted", {Arg(textOf(missionId))});
}

void TDCCMission::onFailed(const char* missionId, const char* cause) {
    recordCall("TDCCMission", "onFailed", {Arg(textOf(missionId)), Arg(textOf(cause))});
}

void TDGAJniHelper::setJavaVM(JavaVM* vm) {
    std::lock_guard lock(state().mutex);
    state().vm = vm;
}

JavaVM* TDGAJniHelper::getJavaVM() {
    std::lock_guard lock(state().mutex);
    return state().vm;
}

std::vector<Call> TalkingDataStub::calls() {
    return state().log.all();
}
std::vector<Call> TalkingDataStub::calls(const std::string& name) {
    return state().log.named(name);
}
std::size_t TalkingDataStub::count(const std::string& name) {
    return state().log.count(name);
}
std::vector<std::string> TalkingDataStub::callNames() {
    return state().log.names();
}

// Accounts are left in place, so a pointer obtained before a reset still works and the same id
// still finds it.
void TalkingDataStub::reset() {
    state().log.clear();
    std::lock_guard lock(state().mutex);
    state().vm = nullptr;
}

} // namespace platform
