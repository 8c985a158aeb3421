#include "app/KavoSdkCallback.h"

#include "app/SDKCenter_Android.h"
#include "app/SdkWrappers.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"

#include <nlohmann/json.hpp>

#include <initializer_list>

#ifndef KAVO_GUEST_SESSION
#error "KAVO_GUEST_SESSION (the game-account login hook's session) is a build setting"
#endif

namespace {

KavoSdkCallback::State g_state;

const char* textOf(const char* text) {
    return text ? text : "";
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
    sid = KAVO_GUEST_SESSION;
    return 0;
}

const KavoSdkCallback::State& KavoSdkCallback::state() {
    return g_state;
}

void KavoSdkCallback::resetState() {
    g_state = State();
}
