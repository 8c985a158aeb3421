#pragma once
// Shared state of the Java side stand-in (JniHelper.cpp, JavaBridge.cpp). Guarded by `mutex`;
// objects stay allocated until reset so a stale handle is only ever a recorded fault.

#include "platform/JavaBridge.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

namespace platform::detail {

struct JavaBridgeState {
    std::recursive_mutex mutex;
    bool envAvailable = true;
    JNIEnv env;
    JavaVM vm;
    JavaVM* registeredVM = nullptr;
    std::map<std::string, std::string> deviceValues;
    std::set<std::pair<std::string, std::string>> removed;
    std::function<void(const JavaCall&)> handler;
    std::vector<JavaCall> calls;
    std::vector<JavaLookup> lookups;
    std::vector<std::unique_ptr<JObject>> objects;
    int faults = 0;

    static JavaBridgeState& get();
    // Lookup in the app's method table; null when absent or removed.
    const JMethod* find(const std::string& className, const std::string& methodName, const std::string& signature);
    bool owns(const JObject* object) const;
    void resetDefaults();
};

} // namespace platform::detail
