/*
 * Sets up and inspects the simulated Java side: a fixed table of callable methods, the values they
 * return, and the records of lookups and calls. One state object is shared with JniHelper.cpp,
 * which performs the lookups and calls and fills the records read here. Callers script the state
 * first, let the game run, then read copies of the records. A reset restores the defaults and
 * frees the objects behind earlier handles.
 */
#include "platform/JavaBridge.h"

#include "JavaBridgeState.h"

#include <algorithm>

namespace platform {

namespace detail {

namespace {

// JNI signature of a method that takes nothing and returns a String.
constexpr const char* kString = "()Ljava/lang/String;";

// The app's Java side: what the game may call and nothing else.
const JMethod kMethods[] = {
    {JavaBridge::kSdkCenterClass, "finishgame", "()V"},
    {JavaBridge::kSdkCenterClass, "openUrl", "(Ljava/lang/String;)V"},
    {JavaBridge::kSdkCenterClass, "getChannelID", kString},
    {JavaBridge::kSdkCenterClass, "playerEpisode", "()V"},
    {JavaBridge::kSdkCenterClass, "sendOrderToAlipay", "(Ljava/lang/String;)V"},
    {JavaBridge::kSdkCenterClass, "getDeviceCurTime", kString},
    {JavaBridge::kSdkCenterClass, "getAndroidId", kString},
    {JavaBridge::kSdkCenterClass, "getNetWorkId", kString},
    {JavaBridge::kSdkCenterClass, "getDeviceUUID", kString},
    {JavaBridge::kSdkCenterClass, "getDeviceSystem", kString},
    {JavaBridge::kSdkCenterClass, "getDeviceSystemVersion", kString},
    {JavaBridge::kSdkCenterClass, "getDeviceName", kString},
    {JavaBridge::kSdkCenterClass, "getAppVersion", kString},
    {JavaBridge::kSdkCenterClass, "getMemoryInfo", kString},
    {JavaBridge::kSdkCenterClass, "getTotalMemory", kString},
    {JavaBridge::kActivityClass, "showNotification", "(Ljava/lang/String;Ljava/lang/String;IIZ)V"},
    {JavaBridge::kActivityClass, "clearLocalNotification", "()V"},
    {JavaBridge::kActivityClass, "clearAllLocalNotification", "()V"},
};

// Keyed by method name alone, without the class; callStatic uses the same key to find the text a
// String method returns.
const std::map<std::string, std::string>& defaultDeviceValues() {
    static const std::map<std::string, std::string> values = {
        {"getChannelID", "kavo"},
        {"getDeviceCurTime", "2024-01-01 12:00:00"},
        {"getAndroidId", "9774d56d682e549c"},
        {"getNetWorkId", "wifi"},
        {"getDeviceUUID", "00000000-0000-4000-8000-000000000001"},
        {"getDeviceSystem", "Android"},
        {"getDeviceSystemVersion", "4.4.2"},
        {"getDeviceName", "Kestrel Desktop"},
        {"getAppVersion", "1.0.0"},
        {"getMemoryInfo", "avail=512MB"},
        {"getTotalMemory", "2048MB"},
    };
    return values;
}

} // namespace

// Allocated once and never deleted, so the state can still be used while other static objects are
// being destroyed at exit. The first call also fills the device values, which the member
// initialisers leave empty.
JavaBridgeState& JavaBridgeState::get() {
    static JavaBridgeState* state = [] {
        auto* s = new JavaBridgeState;
        s->resetDefaults();
        return s;
    }();
    return *state;
}

const JMethod* JavaBridgeState::find(const std::string& className, const std::string& methodName,
                                     const std::string& signature) {
    // Removal goes by class and name, so it hides the method whatever signature is asked for.
    if (removed.count({className, methodName}))
        return nullptr;
    // All three parts must match exactly; a right name with a wrong signature is not found. The
    // result points into the static table, so a method id outlives a reset.
    for (const JMethod& m : kMethods)
        if (className == m.className && methodName == m.name && signature == m.signature)
            return &m;
    return nullptr;
}

bool JavaBridgeState::owns(const JObject* object) const {
    // Compares addresses without dereferencing the argument, so a handle whose object was freed by
    // a reset can be checked. Callers must test this before they read the object's alive flag.
    return std::any_of(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == object; });
}

// Does not lock by itself: reset() holds the mutex around it, and the first get() runs it before
// anyone else can reach the state. The env and vm members are left alone, so their addresses stay
// the same across resets.
void JavaBridgeState::resetDefaults() {
    envAvailable = true;
    registeredVM = nullptr;
    deviceValues = defaultDeviceValues();
    removed.clear();
    handler = nullptr;
    calls.clear();
    lookups.clear();
    // Frees the strings and classes, so handles from before the reset are no longer owned and
    // count as faults when used.
    objects.clear();
    faults = 0;
}

} // namespace detail

using detail::JavaBridgeState;

std::string JavaCall::toString() const {
    return className + "." + methodName + signature + describe() + (matchesSignature ? "" : " [signature mismatch]");
}

void JavaBridge::setDeviceValue(const std::string& method, const std::string& value) {
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    s.deviceValues[method] = value;
}

void JavaBridge::clearDeviceValue(const std::string& method) {
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    // With no entry left, a String call to this method returns null, unlike a value set to "",
    // which returns an empty string.
    s.deviceValues.erase(method);
}

void JavaBridge::setEnvAvailable(bool available) {
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    // Checked when an env is fetched and when a method is looked up; an env pointer obtained
    // earlier keeps working.
    s.envAvailable = available;
}

void JavaBridge::removeStaticMethod(const std::string& className, const std::string& methodName) {
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    // Later lookups fail, while a method id already handed out can still be called. Only a reset
    // brings the method back.
    s.removed.insert({className, methodName});
}

void JavaBridge::setCallHandler(std::function<void(const JavaCall&)> handler) {
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    // Replaces the previous handler; an empty function turns it off. callStatic runs it on the
    // calling thread, after the call is recorded.
    s.handler = std::move(handler);
}

std::vector<JavaCall> JavaBridge::calls() {
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    return s.calls;
}

std::vector<JavaCall> JavaBridge::calls(const std::string& methodName) {
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    std::vector<JavaCall> out;
    for (const JavaCall& call : s.calls)
        if (call.methodName == methodName)
            out.push_back(call);
    return out;
}

std::vector<JavaLookup> JavaBridge::lookups() {
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    return s.lookups;
}

int JavaBridge::liveLocalRefs() {
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    // Counts strings and classes not yet given to DeleteLocalRef, including the class reference
    // each successful method lookup creates. A count that grows between two points shows
    // references left undeleted.
    return static_cast<int>(std::count_if(s.objects.begin(), s.objects.end(), [](const auto& o) { return o->alive; }));
}

int JavaBridge::faults() {
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    return s.faults;
}

JavaVM* JavaBridge::processVM() {
    // Needs no lock, as only the address of a member that is never moved is taken. This is not the
    // registered VM, which stays null until setJavaVM is called.
    return &JavaBridgeState::get().vm;
}

void JavaBridge::reset() {
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    s.resetDefaults();
}

} // namespace platform
