#include "app/SDKCenter_Android.h"

#include "app/GameRes.h"
#include "app/SdkHooks.h"
#include "net/LinkHooks.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"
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

KavoSdkCallback::State g_state;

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

std::string jsonText(const nlohmann::json& value) {
    if (value.is_string())
        return value.get_ref<const std::string&>();
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Logs "key: value" for each key present in an object.
void logFields(const nlohmann::json& object, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        auto it = object.find(key);
        if (it != object.end())
            engine::log("%s: %s", key, jsonText(*it).c_str());
    }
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

// ---- free wrappers ----

void finishGame() {
    SDKCenter_Android::finishGame();
}
void openURL(const std::string& url) {
    SDKCenter_Android::openURL(url);
}
void KavoSdk_Init() {
    SDKCenter_Android::KavoSdk_Init();
}
bool KavoSdk_IsInit() {
    return KavoSdkCallback::state().initialised;
}
void KavoSdk_Login() {
    SDKCenter_Android::KavoSdk_Login();
}
bool KavoSdk_IsLogin() {
    return KavoSdkCallback::state().loggedIn;
}
void KavoSdk_LoginOut() {
    SDKCenter_Android::KavoSdk_LoginOut();
}

int KavoSdk_Init_Callback() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* root = scene ? scene->getChildByTag(0) : nullptr;
    if (root)
        SdkHooks::instance().startMenuRequest(root);
    return 1;
}

void KavoSdk_EnterUserCenter() {
    SDKCenter_Android::KavoSdk_EnterUserCenter();
}
void KavoSdk_EnterBBS() {
    SDKCenter_Android::KavoSdk_EnterBBS();
}

void KavoSdk_NotifyZone(const std::string& zoneName, const std::string& roleId, const std::string& roleName) {
    SDKCenter_Android::KavoSdk_NotifyZone(zoneName, roleId, roleName);
}

void KavoSdk_SubmitExtendData(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                              std::int64_t zoneId, const std::string& zoneName) {
    SDKCenter_Android::KavoSdk_SubmitExtendData(roleId, roleName, roleLevel, zoneId, zoneName);
}

void KavoSdk_Pay(float amount, int serverId, const std::string& roleId, const std::string& roleName,
                 const std::string& orderText) {
    SDKCenter_Android::KavoSdk_Pay(amount, serverId, roleId, roleName, orderText);
}

void setChannelID() {
    SDKCenter_Android::getChannelID();
}
std::string getDeviceCurTime() {
    return SDKCenter_Android::getDeviceCurTime();
}
std::string getDeviceID() {
    return SDKCenter_Android::getDeviceID();
}
std::string getNetWorkID() {
    return SDKCenter_Android::getNetWorkID();
}
std::string getDeviceUUID() {
    return SDKCenter_Android::getDeviceUUID();
}
std::string getDeviceSystem() {
    return SDKCenter_Android::getDeviceSystem();
}
std::string getDeviceName() {
    return SDKCenter_Android::getDeviceName();
}
std::string printMemory() {
    return SDKCenter_Android::getMemoryInfo();
}
std::string getAppVersion() {
    return SDKCenter_Android::getAppVersion();
}
void playerEpisode() {
    SDKCenter_Android::playerEpisode();
}
void stopNetService() {}

void request_enter(const std::string& sid) {
    Loginsrv record = GameRes::getInstance()->getLoginsrv("loginsrv.bin");
    std::string format = SdkHooks::instance().localizedText("Version");
    std::string version = SDKCenter_Android::formatVersionText(format, record.clientVersion, record.resVersion);
    LinkHooks::instance().showWaitOverlay(1001);
    GameApp::send_Login(sid, "", version, 6);
}

// ---- callbacks ----

void KavoSdkCallback::init_callback(int code, const char* msg) {
    msg = textOf(msg);
    engine::log("received init_callback: code=%d, msg=%s", code, msg);
    if (code == 0) {
        g_state.initialised = true;
        engine::log("init succeeded");
        KavoSdk_Init_Callback();
        return;
    }
    engine::log("Failed initing Kavo game sdk, code=%d, msg=%s", code, msg);
    engine::messageBox(msg, "回调提示");
    ++g_state.initRetries;
    if (g_state.initRetries > kMaxInitRetries)
        return;
    engine::log("retry initing sdk...");
    SDKCenter_Android::KavoSdk_Init();
}

void KavoSdkCallback::login_callback(int code, const char* msg) {
    msg = textOf(msg);
    engine::log("received login_callback: code=%d, msg=%s", code, msg);
    if (code == -600) {
        engine::log("login UI exit, back to game UI");
        return;
    }
    if (code != 0) {
        engine::log("Failed login, code=%d, msg=%s", code, msg);
        return;
    }
    g_state.loggedIn = true;
    g_state.sid = SDKCenter_Android::KavoSdk_GetSid();
    // The session id is a secret: only its length is logged.
    engine::log("login succeeded: sid=[%zu]", g_state.sid.size());
    g_state.lastMessage = msg;
    g_state.lastCode = 0;
    platform::KavoSdk::createFloatButton(floatMenu_callback);
    platform::KavoSdk::showFloatButton(70, 30, true);
    request_enter(g_state.sid);
    engine::log("SUCCESS login, code=%d, msg=%s", code, msg);
}

void KavoSdkCallback::logout_callback(int code, const char* msg) {
    msg = textOf(msg);
    engine::log("received logout_callback: code=%d, msg=%s", code, msg);
    if (code != 0) {
        engine::log("unknown error: code=%d, msg=%s", code, msg);
        return;
    }
    g_state.loggedIn = false;
    g_state.sid.clear();
}

void KavoSdkCallback::order_callback(int code, const char* orderId, float amount, int payWayId,
                                     const char* payWayName) {
    engine::log("received order_callback: code=%d", code);
    if (code != 0)
        return;
    engine::log("received order_callback order info: code=%d, orderId=%s, orderAmount=%.2f, payWayId=%d, "
                "payWayName=%s",
                code, textOf(orderId), amount, payWayId, textOf(payWayName));
}

void KavoSdkCallback::userCenter_callback(int code, const char* msg) {
    msg = textOf(msg);
    engine::log("received userCenter_callback: code=%d, msg=%s", code, msg);
    if (code == 0)
        engine::log("user closed the user center UI, backed to game UI");
    else
        engine::log("unknown error: code=%d, msg=%s", code, msg);
}

void KavoSdkCallback::enterUI_callback(int code, const char* msg) {
    engine::log("received enterUI_callback: code=%d, msg=%s", code, textOf(msg));
}

void KavoSdkCallback::floatMenu_callback(int code, const char* msg) {
    engine::log("received floatMenu_callback: code=%d, msg=%s", code, textOf(msg));
    if (code == -700)
        engine::log("user opened the SDK UI");
    else if (code == -701)
        engine::log("user closed the SDK UI, backed to game UI");
}

void KavoSdkCallback::uPointCharge_callback(int code, const char* msg) {
    msg = textOf(msg);
    engine::log("received uPointCharge_callback: code=%d, msg=%s", code, msg);
    switch (code) {
    case -701:
        engine::log("user closed the user center UI, backed to game UI");
        break;
    case -10:
        engine::log("not inited");
        break;
    case -11:
        engine::log("not logined");
        break;
    default:
        engine::log("unknown error: code=%d, msg=%s", code, msg);
    }
}

void KavoSdkCallback::exit_callback(int code, const char* msg) {
    engine::log("received exit_callback: code=%d, msg=%s", code, textOf(msg));
    if (code == -702)
        engine::Director::getInstance()->end();
}

void KavoSdkCallback::channelVip_callback(int code, bool isVip) {
    engine::log("received channelVip_callback: code=%d, isVip=%d", code, isVip ? 1 : 0);
    if (code != 0) {
        engine::log("channel VIP query failed: code=%d", code);
        return;
    }
    g_state.channelVip = isVip;
}

void KavoSdkCallback::channelVipInfo_callback(int code, const char* json) {
    engine::log("received channelVipInfo_callback: code=%d", code);
    if (code != 0 || !json)
        return;
    nlohmann::json info = nlohmann::json::parse(json, nullptr, false);
    if (!info.is_object()) {
        engine::log("channel VIP info is not a JSON object");
        return;
    }
    logFields(info, {"status", "grade", "validFrom", "validTo"});
    auto list = info.find("privilegeList");
    if (list == info.end() || !list->is_array())
        return;
    for (const nlohmann::json& entry : *list)
        if (entry.is_object())
            logFields(entry, {"enjoy", "pId"});
}

int KavoSdkCallback::gameUserLogin(const char* userName, const char* password, std::string& sid) {
    if (!userName || !password || std::string(userName) != password)
        return -201;
    sid = "7f3c2a9e-4b1d-4e8a-9c65-0d2b8e1f6a47260417";
    return 0;
}

const KavoSdkCallback::State& KavoSdkCallback::state() {
    return g_state;
}

void KavoSdkCallback::resetState() {
    g_state = State();
}
