#pragma once
// The game's side of the app's Java helper class and of the channel SDK: SDKCenter_Android's
// static operations (JNI calls, SDK calls), the free wrappers the rest of the game calls,
// request_enter (what a successful SDK login leads to) and KavoSdkCallback, the SDK's callbacks.
// Failures only log: a missing Java environment or method leaves the call undone (the getters
// answer ""), SDK failures arrive as codes in the callbacks. Main thread.

#include "platform/JniHelper.h"
#include "platform/KavoSdk.h"

#include <cstdint>
#include <string>

class SDKCenter_Android {
public:
    static const char* const kClassName;

    // "" for a null or dead string.
    static std::string jstring2str(platform::JNIEnv* env, platform::jstring text);
    // A new local reference the caller deletes; a null text becomes "".
    static platform::jstring CStr2Jstring(platform::JNIEnv* env, const char* text);

    static void finishGame();
    // Only http and https addresses go to Java; any other is logged and dropped.
    static void openURL(const std::string& url);
    static std::string getChannelID();
    static void playerEpisode();
    static void sendOrderToAlipay(const std::string& order);

    static std::string getDeviceCurTime();
    static std::string getDeviceID();
    static std::string getNetWorkID();
    static std::string getDeviceUUID();
    static std::string getDeviceSystem();
    static std::string getDeviceSystemVersion();
    static std::string getDeviceName();
    static std::string getAppVersion();
    static std::string getMemoryInfo();
    static std::string getTotalMemory();

    static void KavoSdk_Init();
    static void KavoSdk_Login();
    static void KavoSdk_LoginOut();
    static std::string KavoSdk_GetSid();
    static void KavoSdk_EnterUserCenter();
    static void KavoSdk_EnterBBS();
    static void KavoSdk_NotifyZone(const std::string& zoneName, const std::string& roleId, const std::string& roleName);
    static void KavoSdk_SubmitExtendData(const std::string& roleId, const std::string& roleName,
                                         const std::string& roleLevel, std::int64_t zoneId,
                                         const std::string& zoneName);
    static void KavoSdk_Pay(float amount, int serverId, const std::string& roleId, const std::string& roleName,
                            const std::string& orderText);
    static void KavoSdk_UPointCharge();
    // Always hides the button at (0, 0), whatever it is given.
    static void KavoSdk_SetFloatButton(float x, float y, bool visible);

    // What the SDK is initialised with; the cp id and game id come from the build.
    static platform::KavoSdkSettings settings();
    // The role data as JSON, keys in the SDK's order, zoneId a number; always valid JSON.
    static std::string extendDataJson(const std::string& roleId, const std::string& roleName,
                                      const std::string& roleLevel, std::int64_t zoneId, const std::string& zoneName);
    static bool isWebAddress(const std::string& url);
    // The localised "Version" format filled with the client version (%s) and the resource
    // version (%d); other conversions stay as they are.
    static std::string formatVersionText(const std::string& format, const std::string& clientVersion, int resVersion);
};

// The free wrappers through which the rest of the game reaches the Java side and the SDK.
void finishGame();
void openURL(const std::string& url);
void KavoSdk_Init();
bool KavoSdk_IsInit();
void KavoSdk_Login();
bool KavoSdk_IsLogin();
void KavoSdk_LoginOut();
// Asks the running scene's root layer (the start menu) to start its version request; 1.
int KavoSdk_Init_Callback();
void KavoSdk_EnterUserCenter();
void KavoSdk_EnterBBS();
void KavoSdk_NotifyZone(const std::string& zoneName, const std::string& roleId, const std::string& roleName);
void KavoSdk_SubmitExtendData(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                              std::int64_t zoneId, const std::string& zoneName);
void KavoSdk_Pay(float amount, int serverId, const std::string& roleId, const std::string& roleName,
                 const std::string& orderText);
void setChannelID();
std::string getDeviceCurTime();
std::string getDeviceID();
std::string getNetWorkID();
std::string getDeviceUUID();
std::string getDeviceSystem();
std::string getDeviceName();
std::string printMemory();
std::string getAppVersion();
void playerEpisode();
void stopNetService();

// After a successful SDK login: the wait overlay for 1001 and the login request 1001 with the
// SDK's session id in the account's place.
void request_enter(const std::string& sid);

// The SDK's callbacks (main thread). Each logs its name, code and message first.
class KavoSdkCallback {
public:
    struct State {
        bool initialised = false;
        bool loggedIn = false;
        std::string sid;
        std::string lastMessage;
        int lastCode = -1;
        int initRetries = 0;
        bool channelVip = false;
    };
    // Failed inits after which no more are tried: at most 1 + kMaxInitRetries attempts.
    static constexpr int kMaxInitRetries = 9;

    static void init_callback(int code, const char* msg);
    static void login_callback(int code, const char* msg);
    static void logout_callback(int code, const char* msg);
    static void order_callback(int code, const char* orderId, float amount, int payWayId, const char* payWayName);
    static void userCenter_callback(int code, const char* msg);
    static void enterUI_callback(int code, const char* msg);
    static void floatMenu_callback(int code, const char* msg);
    static void uPointCharge_callback(int code, const char* msg);

    // Never handed to the SDK.
    static void exit_callback(int code, const char* msg);
    static void channelVip_callback(int code, bool isVip);
    static void channelVipInfo_callback(int code, const char* json);
    // 0 with the fixed session text when the two texts are equal, else -201.
    static int gameUserLogin(const char* userName, const char* password, std::string& sid);

    static const State& state();
    // Back to the start (tests).
    static void resetState();
};
