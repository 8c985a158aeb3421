#pragma once
// The free functions through which the rest of the game reaches the Java side and the channel SDK,
// and request_enter, what a successful SDK login leads to. Failures only log. Main thread.

#include <cstdint>
#include <string>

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
