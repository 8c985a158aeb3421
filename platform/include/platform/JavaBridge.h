#pragma once
// Control and record of the Java side that JniHelper.h reaches: the app's static methods
// (the SDK centre class and the activity's reminders), the values its string getters answer,
// and every lookup and call in order. For tests and the host; the game never includes it.

#include "platform/CallRecord.h"
#include "platform/JniHelper.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct JavaCall : ArgList {
    std::string className;
    std::string methodName;
    std::string signature;
    // False when the arguments' kinds or the return kind do not fit the signature.
    bool matchesSignature = true;

    std::string toString() const;
};

struct JavaLookup {
    std::string className;
    std::string methodName;
    std::string signature;
    bool found = false;
};

class JavaBridge {
public:
    static constexpr const char* kSdkCenterClass = "com/Velmo/Kestrelplay/kavo/SDKCenter";
    static constexpr const char* kActivityClass = "com/Velmo/Kestrelplay/kavo/Norrin";

    // What the string getter `method` (e.g. "getAndroidId") answers; cleared ones answer null.
    static void setDeviceValue(const std::string& method, const std::string& value);
    static void clearDeviceValue(const std::string& method);
    // Without an environment JniHelper::getEnv() is null and every lookup fails.
    static void setEnvAvailable(bool available);
    // Makes one of the app's methods missing (any signature) until reset.
    static void removeStaticMethod(const std::string& className, const std::string& methodName);
    // Called after each call is recorded (the host quits on "finishgame").
    static void setCallHandler(std::function<void(const JavaCall&)> handler);

    static std::vector<JavaCall> calls();
    static std::vector<JavaCall> calls(const std::string& methodName);
    static std::vector<JavaLookup> lookups();
    // Local references created and not yet deleted (strings, classes).
    static int liveLocalRefs();
    // Deleting a dead reference, calling with a null or foreign method id or class.
    static int faults();
    // The process's Java VM, for the entry point that receives it.
    static JavaVM* processVM();

    // Default device values, every method present, environment available, records empty.
    static void reset();
};

} // namespace platform
