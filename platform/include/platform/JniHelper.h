#pragma once
// The Java bridge as native code sees it: the JNI environment of the calling thread, a static
// method looked up by class name, method name and signature, and calls with Java values. Only
// the app's own static methods exist (see JavaBridge.h); a lookup of any other fails with false,
// a missing environment is a null JNIEnv. Misuse (a bad handle, arguments that do not match the
// signature) is recorded as a fault, never a crash.

#include "platform/CallRecord.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

using jint = std::int32_t;
using jlong = std::int64_t;
using jboolean = std::uint8_t;
using jdouble = double;

inline constexpr jboolean JNI_FALSE = 0;
inline constexpr jboolean JNI_TRUE = 1;
inline constexpr jint JNI_OK = 0;
inline constexpr jint JNI_VERSION_1_4 = 0x00010004;

// Java objects handed to native code: local references, valid until DeleteLocalRef.
struct JObject {
    virtual ~JObject() = default;
    bool alive = true;
};
struct JString final : JObject {
    std::string utf;
};
struct JClass final : JObject {
    std::string name;
};
using jobject = JObject*;
using jstring = JString*;
using jclass = JClass*;

// An entry of the Java side's method table.
struct JMethod {
    const char* className;
    const char* name;
    const char* signature;
};
using jmethodID = const JMethod*;

struct JavaVM {};

// One argument as the call passes it: its JNI kind ('I', 'J', 'Z', 'D', 'L', '?' for a value
// Java cannot take) and its value.
struct JArg {
    char kind;
    Arg value;
};
JArg objectArg(jobject object);

template <class T> JArg toJArg(T value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, jboolean>)
        return {'Z', Arg(value != 0)};
    else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4)
        return {'I', Arg(static_cast<std::int64_t>(value))};
    else if constexpr (std::is_integral_v<T>)
        return {'J', Arg(static_cast<std::int64_t>(value))};
    else if constexpr (std::is_floating_point_v<T>)
        return {'D', Arg(static_cast<double>(value))};
    else if constexpr (std::is_same_v<T, std::nullptr_t>)
        return {'L', Arg()};
    else if constexpr (std::is_convertible_v<T, jobject>)
        return objectArg(value);
    else
        return {'?', Arg(std::string("<not a Java value>"))};
}

class JNIEnv {
public:
    // Null for a null text.
    jstring NewStringUTF(const char* utf);
    // The text of a live string; null for a null or deleted one.
    const char* GetStringUTFChars(jstring text, jboolean* isCopy);
    void ReleaseStringUTFChars(jstring text, const char* chars);
    void DeleteLocalRef(jobject object);

    template <class... A> void CallStaticVoidMethod(jclass cls, jmethodID method, A... args) {
        callStatic(cls, method, 'V', {toJArg(args)...});
    }
    // A string getter answers a new local string, or null when its value is unset.
    template <class... A> jobject CallStaticObjectMethod(jclass cls, jmethodID method, A... args) {
        return callStatic(cls, method, 'L', {toJArg(args)...});
    }

private:
    jobject callStatic(jclass cls, jmethodID method, char returnKind, std::vector<JArg> args);
};

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    // A local reference the caller deletes after the call.
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment; null when the stand-in is told it is missing.
    static JNIEnv* getEnv();
    // False (info untouched) without an environment or for a method the Java side lacks.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
};

} // namespace platform
