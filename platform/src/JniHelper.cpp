/*
 * Imitates the part of JNI the game uses: finding static methods, calling them, and handling local
 * references. A lookup yields a class reference and a method id, which callStatic checks, records
 * and answers from the device values. Objects belong to the shared state and are only marked dead
 * on deletion, so misuse of a handle raises the fault count instead of touching freed memory. The
 * state's mutex is held throughout, except while the call handler runs.
 */
#include "platform/JniHelper.h"

#include "JavaBridgeState.h"
#include "engine/Log.h"

namespace platform {

using detail::JavaBridgeState;

namespace {

// Kinds of a signature's parameters and of its result, in the letters toJArg uses.
struct SignatureKinds {
    // One letter per parameter, so its length is the number of arguments expected.
    std::string params;
    char result = '?';
    bool valid = false;
};

// Folds types that are passed alike: short, byte and char count as int, float as double, arrays as
// objects. Long and boolean keep their own letters.
char kindOf(char letter) {
    switch (letter) {
    case 'I':
    case 'S':
    case 'B':
    case 'C':
        return 'I';
    case 'F':
    case 'D':
        return 'D';
    case 'L':
    case '[':
        return 'L';
    default:
        return letter; // 'J', 'Z', 'V'
    }
}

// Skips one type starting at i; returns the index after it, or npos when malformed.
std::size_t skipType(const std::string& s, std::size_t i) {
    // Array brackets belong to the type that follows, so "[[I" is skipped as one parameter.
    while (i < s.size() && s[i] == '[')
        ++i;
    if (i >= s.size())
        return std::string::npos;
    if (s[i] != 'L')
        return i + 1;
    // A class name runs up to its semicolon; without one the signature is malformed.
    std::size_t end = s.find(';', i);
    return end == std::string::npos ? end : end + 1;
}

// Reduces a signature to kinds: "(Ljava/lang/String;Ljava/lang/String;IIZ)V" gives params "LLIIZ"
// and result 'V'. On any early return valid stays false, which makes argsFit refuse it.
SignatureKinds parseSignature(const std::string& s) {
    SignatureKinds kinds;
    if (s.empty() || s[0] != '(')
        return kinds;
    std::size_t i = 1;
    while (i < s.size() && s[i] != ')') {
        std::size_t next = skipType(s, i);
        if (next == std::string::npos)
            return kinds;
        kinds.params += kindOf(s[i]);
        i = next;
    }
    // Catches both a missing ')' and a ')' with no result type after it.
    if (i + 1 >= s.size())
        return kinds;
    kinds.result = kindOf(s[i + 1]);
    kinds.valid = true;
    return kinds;
}

bool argsFit(const SignatureKinds& kinds, char returnKind, const std::vector<JArg>& args) {
    if (!kinds.valid || kinds.result != returnKind || kinds.params.size() != args.size())
        return false;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (args[i].kind != kinds.params[i])
            return false;
    return true;
}

} // namespace

JArg objectArg(jobject object) {
    if (!object)
        return {'L', Arg()};
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    // Ownership is tested first, because alive may only be read on an object that still exists.
    if (!s.owns(object) || !object->alive) {
        ++s.faults;
        return {'L', Arg(std::string("<dead reference>"))};
    }
    // The argument's content is copied here, so the record stays readable after the reference is
    // deleted.
    if (auto* text = dynamic_cast<JString*>(object))
        return {'L', Arg(text->utf)};
    if (auto* cls = dynamic_cast<JClass*>(object))
        return {'L', Arg("class " + cls->name)};
    return {'L', Arg(std::string("<object>"))};
}

jstring JNIEnv::NewStringUTF(const char* utf) {
    if (!utf)
        return nullptr;
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    auto text = std::make_unique<JString>();
    text->utf = utf;
    jstring handle = text.get();
    s.objects.push_back(std::move(text));
    return handle;
}

const char* JNIEnv::GetStringUTFChars(jstring text, jboolean* isCopy) {
    if (isCopy)
        *isCopy = JNI_FALSE;
    if (!text)
        return nullptr;
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    if (!s.owns(text) || !text->alive) {
        ++s.faults;
        return nullptr;
    }
    // Points into the stored string, not at a copy. It stays valid after DeleteLocalRef, until a
    // reset frees the object, which is why releasing it has nothing to do.
    return text->utf.c_str();
}

void JNIEnv::ReleaseStringUTFChars(jstring, const char*) {}

void JNIEnv::DeleteLocalRef(jobject object) {
    if (!object)
        return;
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    if (!s.owns(object) || !object->alive) {
        ++s.faults;
        return;
    }
    // Marks the object dead but keeps it allocated, so a second delete or later use is recognised
    // as a fault.
    object->alive = false;
}

jobject JNIEnv::callStatic(jclass cls, jmethodID method, char returnKind, std::vector<JArg> args) {
    auto& s = JavaBridgeState::get();
    std::unique_lock lock(s.mutex);
    // The class must be a live reference with the name the method was found under; otherwise the
    // call is counted as a fault and not recorded.
    if (!method || !cls || !s.owns(cls) || !cls->alive || cls->name != method->className) {
        ++s.faults;
        engine::log("[java] call with a bad class or method handle ignored");
        return nullptr;
    }
    JavaCall call;
    call.className = method->className;
    call.methodName = method->name;
    call.signature = method->signature;
    // A mismatch is counted as a fault, yet the call is still recorded, answered and passed to the
    // handler.
    call.matchesSignature = argsFit(parseSignature(call.signature), returnKind, args);
    for (JArg& arg : args)
        call.args.push_back(std::move(arg.value));
    if (!call.matchesSignature)
        ++s.faults;
    s.calls.push_back(call);

    jobject result = nullptr;
    auto value = s.deviceValues.find(call.methodName);
    // Only calls made for an object result get a value; the others, and methods without a device
    // value, return null. The new string is a local reference the caller has to delete.
    if (returnKind == 'L' && value != s.deviceValues.end()) {
        auto text = std::make_unique<JString>();
        text->utf = value->second;
        result = text.get();
        s.objects.push_back(std::move(text));
    }
    // The handler is copied under the lock and run after unlocking, so it may replace itself and
    // does not block other threads using the bridge.
    auto handler = s.handler;
    lock.unlock();
    if (handler)
        handler(call);
    return result;
}

void JniHelper::setJavaVM(JavaVM* vm) {
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    s.registeredVM = vm;
}

JavaVM* JniHelper::getJavaVM() {
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    return s.registeredVM;
}

JNIEnv* JniHelper::getEnv() {
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    return s.envAvailable ? &s.env : nullptr;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    auto& s = JavaBridgeState::get();
    std::lock_guard lock(s.mutex);
    JavaLookup lookup{className ? className : "", methodName ? methodName : "", signature ? signature : "", false};
    const JMethod* method = nullptr;
    // Null names are recorded as "" but never looked up. With the env unavailable, nothing is
    // found either.
    if (s.envAvailable && className && methodName && signature)
        method = s.find(className, methodName, signature);
    lookup.found = method != nullptr;
    s.lookups.push_back(lookup);
    // On failure info is left untouched, so callers must check the result before using it.
    if (!method)
        return false;
    // Each successful lookup creates a new class reference, even for the same class, and the
    // caller has to delete it.
    auto cls = std::make_unique<JClass>();
    cls->name = method->className;
    info.env = &s.env;
    info.classID = cls.get();
    info.methodID = method;
    s.objects.push_back(std::move(cls));
    return true;
}

} // namespace platform
