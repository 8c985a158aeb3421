#include "app/SDKCenter_Android.h"

#include "app/KavoSdkCallback.h"

#include "engine/Log.h"
#include "platform/AndroidLog.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <initializer_list>

using platform::JNIEnv;
using platform::JniHelper;
using platform::JniMethodInfo;
using platform::jstring;

#ifndef KAVO_CP_ID
#error "KAVO_CP_ID (the channel's cp id of this game) is a build setting"
#endif
#ifndef KAVO_GAME_ID
#error "KAVO_GAME_ID (the channel's game id of this game) is a build setting"
#endif

const char* const SDKCenter_Android::kClassName = "com/Velmo/Kestrelplay/kavo/SDKCenter";

namespace {

constexpr const char* kStringGetter = "()Ljava/lang/String;";

const char* textOf(const char* text) {
    return text ? text : "";
}

// Looks a static method of the helper class up; false without an environment or the method.
bool findMethod(JniMethodInfo& info, const char* method, const char* signature) {
    if (!JniHelper::getEnv())
        return false;
    return JniHelper::getStaticMethodInfo(info, SDKCenter_Android::kClassName, method, signature);
}

void callVoid(const char* method) {
    JniMethodInfo info;
    if (!findMethod(info, method, "()V"))
        return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(info.classID);
}

void callWithText(JniMethodInfo& info, const std::string& text) {
    jstring argument = SDKCenter_Android::CStr2Jstring(info.env, text.c_str());
    info.env->CallStaticVoidMethod(info.classID, info.methodID, argument);
    info.env->DeleteLocalRef(argument);
    info.env->DeleteLocalRef(info.classID);
}

std::string callStringGetter(const char* method) {
    JniMethodInfo info;
    if (!findMethod(info, method, kStringGetter))
        return {};
    auto result = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    std::string text = SDKCenter_Android::jstring2str(info.env, result);
    info.env->DeleteLocalRef(result);
    info.env->DeleteLocalRef(info.classID);
    return text;
}

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

// ---- Java side ----

std::string SDKCenter_Android::jstring2str(JNIEnv* env, jstring text) {
    if (!env || !text)
        return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars)
        return {};
    std::string out = chars;
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

jstring SDKCenter_Android::CStr2Jstring(JNIEnv* env, const char* text) {
    if (!env)
        return nullptr;
    return env->NewStringUTF(textOf(text));
}

void SDKCenter_Android::finishGame() {
    callVoid("finishgame");
}

bool SDKCenter_Android::isWebAddress(const std::string& url) {
    for (const std::string scheme : {"http://", "https://"})
        if (url.size() > scheme.size() && startsWithNoCase(url, scheme))
            return true;
    return false;
}

void SDKCenter_Android::openURL(const std::string& url) {
    if (!isWebAddress(url)) {
        engine::log("openURL: refused, not an http(s) address: %s", url.c_str());
        return;
    }
    if (!JniHelper::getEnv()) {
        platform::androidLogPrint(platform::ANDROID_LOG_DEBUG, "JNI_DEBUG", "env falil\n");
        return;
    }
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kClassName, "openUrl", "(Ljava/lang/String;)V")) {
        platform::androidLogPrint(platform::ANDROID_LOG_DEBUG, "JNI_DEBUG", "java_class falil\n");
        return;
    }
    callWithText(info, url);
}

std::string SDKCenter_Android::getChannelID() {
    return callStringGetter("getChannelID");
}

void SDKCenter_Android::playerEpisode() {
    callVoid("playerEpisode");
}

void SDKCenter_Android::sendOrderToAlipay(const std::string& order) {
    JniMethodInfo info;
    if (!findMethod(info, "sendOrderToAlipay", "(Ljava/lang/String;)V"))
        return;
    callWithText(info, order);
}

std::string SDKCenter_Android::getDeviceCurTime() {
    return callStringGetter("getDeviceCurTime");
}
std::string SDKCenter_Android::getDeviceID() {
    return callStringGetter("getAndroidId");
}
std::string SDKCenter_Android::getNetWorkID() {
    return callStringGetter("getNetWorkId");
}
std::string SDKCenter_Android::getDeviceUUID() {
    return callStringGetter("getDeviceUUID");
}
std::string SDKCenter_Android::getDeviceSystem() {
    return callStringGetter("getDeviceSystem");
}
std::string SDKCenter_Android::getDeviceSystemVersion() {
    return callStringGetter("getDeviceSystemVersion");
}
std::string SDKCenter_Android::getDeviceName() {
    return callStringGetter("getDeviceName");
}
std::string SDKCenter_Android::getAppVersion() {
    return callStringGetter("getAppVersion");
}
std::string SDKCenter_Android::getMemoryInfo() {
    return callStringGetter("getMemoryInfo");
}
std::string SDKCenter_Android::getTotalMemory() {
    return callStringGetter("getTotalMemory");
}

// ---- channel SDK ----

platform::KavoSdkSettings SDKCenter_Android::settings() {
    platform::KavoSdkSettings settings;
    settings.debugMode = false;
    settings.logLevel = 2;
    settings.cpId = KAVO_CP_ID;
    settings.gameId = KAVO_GAME_ID;
    settings.serverId = 0;
    settings.serverName = "";
    settings.enablePayHistory = true;
    settings.enableLogout = false;
    settings.orientation = 0;
    return settings;
}

void SDKCenter_Android::KavoSdk_Init() {
    platform::KavoSdkSettings s = settings();
    platform::KavoSdk::setLogLevel(s.logLevel);
    platform::KavoSdk::setOrientation(s.orientation);
    platform::KavoSdk::setLogoutCallback(KavoSdkCallback::logout_callback);
    platform::KavoSdk::initSDK(s, KavoSdkCallback::init_callback);
}

void SDKCenter_Android::KavoSdk_Login() {
    platform::KavoSdk::login(KavoSdkCallback::login_callback);
}

void SDKCenter_Android::KavoSdk_LoginOut() {
    platform::KavoSdk::logout();
}

std::string SDKCenter_Android::KavoSdk_GetSid() {
    return platform::KavoSdk::getSid();
}

void SDKCenter_Android::KavoSdk_EnterUserCenter() {
    platform::KavoSdk::enterUserCenter(KavoSdkCallback::userCenter_callback);
}

void SDKCenter_Android::KavoSdk_EnterBBS() {
    platform::KavoSdk::enterUI("bbs", KavoSdkCallback::enterUI_callback);
}

void SDKCenter_Android::KavoSdk_NotifyZone(const std::string& zoneName, const std::string& roleId,
                                           const std::string& roleName) {
    platform::KavoSdk::notifyZone(zoneName.c_str(), roleId.c_str(), roleName.c_str());
}

std::string SDKCenter_Android::extendDataJson(const std::string& roleId, const std::string& roleName,
                                              const std::string& roleLevel, std::int64_t zoneId,
                                              const std::string& zoneName) {
    nlohmann::ordered_json data;
    data["roleId"] = roleId;
    data["roleName"] = roleName;
    data["roleLevel"] = roleLevel;
    data["zoneId"] = zoneId;
    data["zoneName"] = zoneName;
    // Broken UTF-8 in a name is replaced rather than thrown on.
    return data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void SDKCenter_Android::KavoSdk_SubmitExtendData(const std::string& roleId, const std::string& roleName,
                                                 const std::string& roleLevel, std::int64_t zoneId,
                                                 const std::string& zoneName) {
    std::string data = extendDataJson(roleId, roleName, roleLevel, zoneId, zoneName);
    platform::KavoSdk::submitExtendData("loginGameRole", data.c_str());
}

void SDKCenter_Android::KavoSdk_Pay(float amount, int serverId, const std::string& roleId, const std::string& roleName,
                                    const std::string& orderText) {
    engine::log(" amount = %f ", amount);
    platform::KavoSdk::pay(false, amount, serverId, roleId.c_str(), roleName.c_str(), "", orderText.c_str(), "", "",
                           KavoSdkCallback::order_callback);
}

void SDKCenter_Android::KavoSdk_UPointCharge() {
    platform::KavoSdk::uPointCharge(settings().serverId, KavoSdkCallback::uPointCharge_callback);
}

void SDKCenter_Android::KavoSdk_SetFloatButton(float, float, bool) {
    platform::KavoSdk::showFloatButton(0, 0, false);
}

std::string SDKCenter_Android::formatVersionText(const std::string& format, const std::string& clientVersion,
                                                 int resVersion) {
    // The format comes from a strings file: only %s and %d are filled, each once, by type.
    std::string out;
    bool textUsed = false;
    bool numberUsed = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        char next = i + 1 < format.size() ? format[i + 1] : '\0';
        if (c != '%' || next == '\0') {
            out += c;
            continue;
        }
        if (next == '%') {
            out += '%';
        } else if (next == 's' && !textUsed) {
            out += clientVersion;
            textUsed = true;
        } else if ((next == 'd' || next == 'i') && !numberUsed) {
            out += std::to_string(resVersion);
            numberUsed = true;
        } else {
            out += c;
            out += next;
        }
        ++i;
    }
    return out;
}
