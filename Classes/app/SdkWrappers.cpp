/*
 * Gives the rest of the game plain functions in front of SDKCenter_Android, so callers need
 * neither the class nor JNI. Calls go down unchanged through that class, while the two status
 * questions are answered from the state KavoSdkCallback keeps. Two functions do more than forward:
 * one hands control to the running scene's root layer, the other builds the version text and sends
 * the login request.
 */
#include "app/SdkWrappers.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "app/GameRes.h"
#include "app/KavoSdkCallback.h"
#include "app/SDKCenter_Android.h"
#include "app/VersionRequester.h"
#include "net/GameApp.h"
#include "net/WaitOverlay.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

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
    // Reads the flag on the callback side. KavoSdk_Init does not set it here, so a call to that
    // function alone proves nothing about the outcome.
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
    // With no running scene, or a tag 0 child that is not a VersionRequester, the cast yields null
    // and the request is skipped; the answer is 1 either way.
    if (auto* menu = dynamic_cast<VersionRequester*>(scene ? scene->getChildByTag(0) : nullptr))
        menu->request();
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
    const std::string format = LocalizedString("Version");
    // The localised format shapes what the login request carries: "v%s.%d" with client "1.2" and
    // resource 34 sends "v1.2.34".
    std::string version = SDKCenter_Android::formatVersionText(format, record.clientVersion, record.resVersion);
    showWaitOverlay(1001);
    GameApp::send_Login(sid, "", version, 6);
}
