#pragma once
// The game's side of the app's Java helper class and of the channel SDK: SDKCenter_Android's
// static operations (JNI calls, SDK calls). The free wrappers are in SdkWrappers.h, the SDK's
// callbacks in KavoSdkCallback.h.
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
